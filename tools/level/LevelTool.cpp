#include "LevelTool.h"
#include "Solver.h"
#include "SubLevelHost.h"

#include "app/Solutions.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "board/HeadlessHost.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "res/TextTable.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

namespace wirl::leveltool {

namespace {

const char* kUsage =
    "usage: wirl-level run LEVEL.clvl [--script FILE] [--seconds S] [--dt D] [--summary]\n"
    "       wirl-level check LEVEL.clvl [--script FILE] [--seconds S] [--dt D] [--summary]\n"
    "       wirl-level solve LEVEL.clvl [--max-clicks N] [--seconds S] [--max-states N]\n"
    "                        [--max-memory MB] [--runs N] [--random-clicks N] [--write-script FILE]\n";

// Time is simulated in steps of dt: a run longer than an hour of board time
// (the script's waits and --seconds together), more updates than an hour
// takes in steps of 0.01, or a step outside these bounds, is refused rather
// than run for hours (or, for huge values, in one step whose count overflows).
constexpr double kMaxSeconds = 3600.0;
constexpr double kMinDt = 0.0001, kMaxDt = 1.0;
constexpr long long kMaxSteps = 360000;

// The updates `total` seconds take in steps of dt: whole steps, and a
// remainder shorter than a step run as one more.
long long stepsFor(float total, float dt) {
    const auto n = static_cast<long long>(std::floor(total / dt + 1e-4f));
    return n + (total - static_cast<float>(n) * dt > 1e-6f ? 1 : 0);
}

bool inRange(double v, double low, double high) {
    return std::isfinite(v) && v >= low && v <= high;
}

std::string formatRange(double low, double high) {
    return formatNumber(low) + " to " + formatNumber(high) + " seconds";
}

struct Command {
    enum Kind { Click, Press, Release, Wait, Back } kind;
    float a = 0, b = 0;
};

bool parseScript(const std::string& file, std::vector<Command>& out, std::ostream& err) {
    // A folder (or a device) is no script: refused before it is read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        err << "Script \"" << file << "\" cannot be read: not a regular file\n";
        return false;
    }
    const auto lines = readLines(file);
    if (!lines) {
        err << "Script \"" << file << "\" cannot be read\n";
        return false;
    }
    for (std::size_t i = 0; i < lines->size(); ++i) {
        std::string line = (*lines)[i];
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        line = line.substr(first);
        std::vector<std::string> words;
        std::size_t p = 0;
        while (p < line.size()) {
            const auto s = line.find_first_not_of(" \t", p);
            if (s == std::string::npos) break;
            const auto e = line.find_first_of(" \t", s);
            words.push_back(line.substr(s, e == std::string::npos ? std::string::npos : e - s));
            p = e == std::string::npos ? line.size() : e;
        }
        auto number = [&](std::size_t k, float& v) {
            if (k >= words.size()) return false;
            auto d = parseDecimal(words[k]);
            if (!d || !std::isfinite(*d) || std::fabs(*d) > 1e30) return false;
            v = static_cast<float>(*d);
            return true;
        };
        Command c{};
        bool ok = false;
        if ((words[0] == "click" || words[0] == "press" || words[0] == "release") && words.size() == 3) {
            c.kind = words[0] == "click"   ? Command::Click
                     : words[0] == "press" ? Command::Press
                                           : Command::Release;
            ok = number(1, c.a) && number(2, c.b);
        } else if (words[0] == "back" && words.size() == 1) {
            // Escape: out of a sub-level, back to the level it was opened from.
            c.kind = Command::Back;
            ok = true;
        } else if (words[0] == "wait" && words.size() == 2) {
            c.kind = Command::Wait;
            const auto d = parseDecimal(words[1]);
            if (d && !inRange(*d, 0.0, kMaxSeconds)) {
                err << "Script \"" << file << "\", line " << (i + 1) << ": \"" << line << "\" waits outside "
                    << formatRange(0.0, kMaxSeconds) << "\n";
                return false;
            }
            ok = number(1, c.a);
        }
        if (!ok) {
            err << "Script \"" << file << "\", line " << (i + 1) << ": cannot understand \"" << line
                << "\"\n";
            return false;
        }
        out.push_back(c);
    }
    return true;
}

// The outcome, and unless `summary` every segment with its nodes (a board
// of a million segments makes a report of hundreds of megabytes).
nlohmann::json describe(Level& level, bool summary) {
    nlohmann::json j;
    j["result"] = level.failed ? "lost" : (level.won ? "won" : "none");
    j["clicks"] = level.clicks;
    j["playTime"] = level.playTime();
    j["levelTime"] = level.levelTime;
    j["levelId"] = level.levelId;
    j["segmentCount"] = level.segments.size();
    j["cutOffs"] = level.propagation.cutOffs;
    if (summary) return j;
    nlohmann::json segs = nlohmann::json::array();
    for (Segment* s : level.segments) {
        if (!s->saveable) continue; // the level's own fade overlay
        nlohmann::json sj;
        sj["serial"] = s->serial;
        sj["type"] = s->typeCode;
        sj["x"] = s->position.x;
        sj["y"] = s->position.y;
        sj["rotation"] = s->rotation;
        nlohmann::json nodes = nlohmann::json::array();
        for (IONode* n : s->nodes) {
            nodes.push_back({{"index", n->localIndex},
                             {"id", n->id},
                             {"direction", n->direction},
                             {"current", n->current},
                             {"linked", n->linked},
                             {"peer", n->peer ? static_cast<long long>(n->peer->id) : -1LL}});
        }
        sj["nodes"] = std::move(nodes);
        segs.push_back(std::move(sj));
    }
    j["segments"] = std::move(segs);
    return j;
}

} // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "solve") return solve({args.begin() + 1, args.end()}, out, err);
    if (args.size() < 2 || (args[0] != "run" && args[0] != "check")) {
        err << kUsage;
        return 2;
    }
    const bool check = args[0] == "check";
    const std::string levelFile = args[1];
    std::string script;
    float seconds = 0.f, dt = 0.01f;
    bool summary = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        auto value = [&](float& v, double low, double high) {
            if (i + 1 >= args.size()) return false;
            auto d = parseDecimal(args[++i]);
            if (!d || !inRange(*d, low, high)) return false;
            v = static_cast<float>(*d);
            return true;
        };
        if (args[i] == "--script" && i + 1 < args.size())
            script = args[++i];
        else if (args[i] == "--seconds") {
            if (!value(seconds, 0.0, kMaxSeconds))
                return err << "--seconds needs a number from " << formatRange(0.0, kMaxSeconds) << "\n", 2;
        } else if (args[i] == "--dt") {
            if (!value(dt, kMinDt, kMaxDt))
                return err << "--dt needs a number from " << formatRange(kMinDt, kMaxDt) << "\n", 2;
        } else if (args[i] == "--summary") {
            summary = true;
        } else {
            err << "unknown argument \"" << args[i] << "\"\n" << kUsage;
            return 2;
        }
    }
    if (check && script.empty()) {
        // Without a script: the level's stored solution, when it still names
        // this board (a level saved since its last win is unproven).
        const std::filesystem::path level(levelFile);
        const std::filesystem::path stored =
            solutions::solutionPath(level.parent_path(), level.stem().string());
        const auto text = readWholeFile(stored);
        if (!text) {
            err << "check needs --script: \"" << levelFile << "\" has no stored solution (" << stored.string()
                << ")\n"
                << kUsage;
            return 2;
        }
        const auto levelText = readWholeFile(level);
        if (levelText && solutions::digestOf(*text) != solutions::boardDigest(*levelText)) {
            err << "The solution " << stored.string() << " wins another board: \"" << levelFile
                << "\" was changed since it was won\n";
            return 1;
        }
        script = stored.string();
    }
    std::vector<Command> commands;
    if (!script.empty() && !parseScript(script, commands, err)) return 2;
    // The whole run is bounded before it starts: its board time and its
    // number of updates.
    double boardSeconds = seconds;
    long long steps = stepsFor(seconds, dt);
    for (const Command& c : commands) {
        if (c.kind != Command::Wait) continue;
        boardSeconds += c.a;
        steps += stepsFor(c.a, dt);
    }
    if (boardSeconds > kMaxSeconds) {
        err << "The run would last " << formatNumber(boardSeconds)
            << " seconds of board time (the script's waits and --seconds); at most "
            << formatNumber(kMaxSeconds) << " seconds are run\n";
        return 2;
    }
    if (steps > kMaxSteps) {
        err << "The run would take " << steps << " updates of " << formatNumber(dt) << " seconds; at most "
            << kMaxSteps << " are run (an hour in steps of 0.01): choose a longer --dt or a shorter run\n";
        return 2;
    }

    const std::filesystem::path path(levelFile);
    // The game loads a missing level as an empty board; here it is a typing
    // error. Anything else that is no file the loader refuses by name.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        err << "Level file \"" << levelFile << "\" does not exist\n";
        return 2;
    }
    static TextTable texts;
    SubLevelHost host;
    host.texts = [](std::uint32_t id) { return texts.getText(id); };
    host.playlistFolder = path.parent_path().empty() ? "." : path.parent_path();
    Level level;
    level.attach(&host);
    host.setTop(level);
    if (auto error = level.loadFile(path, path.stem().string())) {
        err << error->message() << "\n";
        return 2;
    }
    level.start();
    host.currentMode = 1;

    auto step = [&](float total) {
        // Whole steps of dt; a remainder shorter than a step is run as one
        // (stepsFor counts them alike).
        // Time runs in the level being played (a parent waits while one of
        // its sub-levels is open, as in the game).
        const auto n = static_cast<long long>(std::floor(total / dt + 1e-4f));
        for (long long k = 0; k < n; ++k) host.active().simulate(dt);
        const float rest = total - static_cast<float>(n) * dt;
        if (rest > 1e-6f) host.active().simulate(rest);
    };
    bool hit = false;
    for (const Command& c : commands) {
        switch (c.kind) {
        case Command::Click: {
            // The press may open a sub-level: the release then goes to it,
            // as the game's next event would.
            host.active().handleClick(c.a, c.b, 0, hit, false);
            host.active().handleClick(c.a, c.b, 1, hit, false);
            break;
        }
        case Command::Press:
            host.active().handleClick(c.a, c.b, 0, hit, false);
            break;
        case Command::Release:
            host.active().handleClick(c.a, c.b, 1, hit, false);
            break;
        case Command::Wait:
            step(c.a);
            break;
        case Command::Back:
            host.back();
            break;
        }
    }
    step(seconds);
    out << describe(level, summary).dump(2) << "\n";
    if (check) return level.won && !level.failed ? 0 : 1;
    return 0;
}

} // namespace wirl::leveltool
