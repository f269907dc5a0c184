#include "Solver.h"
#include "SubLevelHost.h"

#include "base/Log.h"
#include "base/TextFile.h"
#include "board/HeadlessHost.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "res/TextTable.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <unordered_map>

namespace wirl::leveltool {

namespace {

const char* kUsage = "usage: wirl-level solve LEVEL.clvl [--max-clicks N] [--seconds S] [--max-states N] "
                     "[--max-memory MB] [--runs N] [--random-clicks N] [--write-script FILE]\n";

// Time runs in the updates `check` makes by default.
constexpr float kDt = 0.01f;
// After every click the board runs one update before the next click, so
// each click falls in an update of its own, as a player's clicks do.
constexpr std::uint32_t kSettleSteps = 1;
// A wait lasts until a current on the board changes, at most half a second
// (a timer changes every quarter second).
constexpr std::uint32_t kWaitLimitSteps = 50;
// Random play: a pause of up to half a second before each click, a plate
// held between 0.05 and 0.5 seconds, and a second at the end.
constexpr std::uint32_t kRandomPauseSteps = 50;
constexpr std::uint32_t kRandomHoldMin = 5, kRandomHoldMax = 50;
constexpr std::uint32_t kRandomTailSteps = 100;

struct Options {
    int maxClicks = 40;
    double seconds = 30.0;
    std::size_t maxStates = 200000;
    // What the boards seen may take, in megabytes: a board's record holds
    // every segment's state, tens of kilobytes on a wide board.
    std::size_t maxMemoryMb = 1024;
    int runs = 1000;
    // Random play of this many clicks when no win is found (a level the
    // search cannot settle still gets its chance measured).
    int randomClicks = -1;
    std::string scriptFile;
};

using Clock = std::chrono::steady_clock;

// A place the player works: the centre of a segment's body, as the script
// will name it (so a replay clicks the very same point).
struct Place {
    std::string x, y;
    float fx = 0.f, fy = 0.f;
    bool hold = false;
    // The level it lies on: 0 the level searched, otherwise the id of the
    // sub-level it lies in.
    std::int32_t inside = 0;
};

// Back leaves a sub-level (Escape in the game); it costs no click.
enum class Op : std::uint8_t { Click, Press, Release, Wait, Back };
struct Prim {
    Op op = Op::Wait;
    std::uint32_t value = 0; // the place, or the number of updates to wait
};

// A number as a script line writes it: whole numbers without a point, others
// with up to three decimals.
std::string number(float v) {
    char buf[64];
    if (std::nearbyint(v) == v && std::fabs(v) < 1e9f) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Updates as the seconds of a `wait` line (two decimals, exact for `check`).
std::string waitLine(std::uint32_t steps) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "wait %u.%02u", steps / 100, steps % 100);
    return buf;
}

// One board made afresh from the level's text, as a new run of the level tool
// would make it.
class Board {
public:
    Board(const std::string& text, const std::filesystem::path& path) {
        static TextTable texts;
        // The maze and the code gate draw from the level's random numbers
        // while it loads; the headless host seeds every board alike, so each
        // board is the one `check` plays.
        host_.texts = [](std::uint32_t id) { return texts.getText(id); };
        host_.playlistFolder = path.parent_path().empty() ? "." : path.parent_path();
        level_.attach(&host_);
        host_.setTop(level_);
        error_ = level_.loadText(text, path.string(), path.stem().string());
        if (error_) return;
        level_.start();
        host_.currentMode = 1;
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    const std::optional<LevelLoadError>& error() const { return error_; }
    Level& level() { return level_; }
    // The level being played: the searched one, or a sub-level opened from it.
    Level& active() { return host_.active(); }
    // Which level is played: 0 the searched one, else the open sub-level's
    // id (-1 for a sub-level of id 0).
    std::int32_t inside() const {
        if (host_.depth() == 0) return 0;
        const std::int32_t id = host_.active().levelId;
        return id != 0 ? id : -1;
    }

    void apply(const Prim& p, const std::vector<Place>& places) {
        bool hit = false;
        switch (p.op) {
        case Op::Click: {
            const Place& at = places[p.value];
            // A click that opens a sub-level ends its release there, as the
            // game's next event would.
            host_.active().handleClick(at.fx, at.fy, 0, hit, false);
            host_.active().handleClick(at.fx, at.fy, 1, hit, false);
            break;
        }
        case Op::Press:
            host_.active().handleClick(places[p.value].fx, places[p.value].fy, 0, hit, false);
            break;
        case Op::Release:
            host_.active().handleClick(places[p.value].fx, places[p.value].fy, 1, hit, false);
            break;
        case Op::Wait:
            for (std::uint32_t k = 0; k < p.value; ++k) host_.active().simulate(kDt);
            break;
        case Op::Back:
            host_.back();
            break;
        }
    }

    // Runs updates until a current on the board (or the result) changes, at
    // most `limit` of them; returns how many ran.
    std::uint32_t waitForChange(std::uint32_t limit) {
        const std::string before = currents();
        for (std::uint32_t k = 1; k <= limit; ++k) {
            host_.active().simulate(kDt);
            if (currents() != before) return k;
        }
        return limit;
    }

    bool won() const { return level_.won && !level_.failed; }
    // A lost sub-level ends the search there too: the game starts it again,
    // as leaving it and opening it anew would.
    bool lost() const {
        if (level_.failed) return true;
        for (std::size_t k = 0; k < host_.depth(); ++k)
            if (host_.opened(k).failed) return true;
        return false;
    }

    // Everything that decides how the board plays on: the level searched
    // and every sub-level open in it.
    std::string state() const {
        std::string s;
        s.reserve(256);
        appendLevel(s, level_, false);
        for (std::size_t k = 0; k < host_.depth(); ++k) appendLevel(s, host_.opened(k), false);
        return s;
    }

private:
    std::string currents() const {
        std::string s;
        appendLevel(s, level_, true);
        for (std::size_t k = 0; k < host_.depth(); ++k) appendLevel(s, host_.opened(k), true);
        return s;
    }

    // A level's result and its segments' states (or only their currents);
    // a sub-level's own mark keeps it apart from the level around it.
    static void appendLevel(std::string& s, const Level& level, bool currentsOnly) {
        if (!s.empty()) {
            s.push_back('\x7f');
            s.append(std::to_string(level.levelId));
        }
        s.push_back(static_cast<char>(level.won ? 1 : 0));
        s.push_back(static_cast<char>(level.failed ? 1 : 0));
        for (const Segment* seg : level.segments) {
            if (!currentsOnly) {
                seg->appendState(s);
                continue;
            }
            for (const IONode* n : seg->nodes) s.push_back(static_cast<char>(n->current));
        }
    }

    SubLevelHost host_;
    Level level_;
    std::optional<LevelLoadError> error_;
};

// One board of the search: how it was reached from its parent.
struct Node {
    std::int32_t parent = -1;
    std::vector<Prim> prims;
    int clicks = 0;
    std::int32_t held = -1;  // the place held down, if any
    std::int32_t inside = 0; // the level played: 0 the one searched, else a sub-level's id
};

// Where a move from an expanded board led: the board reached, and whether
// the move was a click (or a press) rather than a wait or a release.
struct Edge {
    std::int32_t to = -1;
    bool click = false;
};

// Bytes a container node of the board table takes besides its key (the
// hash table's node and bucket, the allocator's own words).
constexpr std::size_t kTableEntryBytes = 64;

class Search {
public:
    Search(const std::string& text, std::filesystem::path path, const Options& options)
        : text_(text), path_(std::move(path)), options_(options), started_(Clock::now()) {}

    std::unique_ptr<Board> fresh() const { return std::make_unique<Board>(text_, path_); }

    double elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
    bool timeUp() const { return elapsed() >= options_.seconds; }

    // The places of a level as it opens; `inside` names the level (0 the
    // one searched, else the sub-level's id).
    void findPlaces(Level& level, std::int32_t inside) {
        if (!placesOf_.insert(inside).second) return;
        for (Segment* s : level.segments) {
            if (!s->visible) continue;
            const Segment::PlayerInput input = s->playerInput();
            if (input == Segment::PlayerInput::None) continue;
            const sf::FloatRect b = s->getBodyBounds();
            if (b.width <= 0.f || b.height <= 0.f) continue;
            Place p;
            p.x = number(b.left + b.width / 2.f);
            p.y = number(b.top + b.height / 2.f);
            // Clicked where the script's numbers say, to the last bit.
            p.fx = static_cast<float>(parseDecimal(p.x).value_or(0.0));
            p.fy = static_cast<float>(parseDecimal(p.y).value_or(0.0));
            p.hold = input == Segment::PlayerInput::Hold;
            p.inside = inside;
            places_.push_back(std::move(p));
        }
    }

    const std::vector<Place>& places() const { return places_; }

    std::vector<Prim> path(std::int32_t node) const {
        std::vector<std::int32_t> chain;
        for (std::int32_t n = node; n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent)
            chain.push_back(n);
        std::vector<Prim> out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const auto& own = nodes_[static_cast<std::size_t>(*it)].prims;
            out.insert(out.end(), own.begin(), own.end());
        }
        return out;
    }

    std::vector<std::string> script(std::int32_t node) const {
        std::vector<std::string> lines;
        for (const Prim& p : path(node)) {
            switch (p.op) {
            case Op::Click:
                lines.push_back("click " + places_[p.value].x + " " + places_[p.value].y);
                break;
            case Op::Press:
                lines.push_back("press " + places_[p.value].x + " " + places_[p.value].y);
                break;
            case Op::Release:
                lines.push_back("release " + places_[p.value].x + " " + places_[p.value].y);
                break;
            case Op::Wait:
                lines.push_back(waitLine(p.value));
                break;
            case Op::Back:
                lines.push_back("back");
                break;
            }
        }
        return lines;
    }

    void run() {
        {
            auto board = fresh();
            findPlaces(board->level(), 0);
            std::string key = board->state();
            addBoard(Node{}, std::move(key), board->won(), board->lost());
            if (board->won()) best_ = 0;
        }
        // Fewest clicks first: waits and releases cost none, so they go to
        // the front of the queue, clicks to the back.
        std::deque<std::pair<std::int32_t, int>> queue;
        if (best_ < 0 && losing_ == 0) queue.emplace_back(0, 0);
        while (!queue.empty() && !bound_) {
            const auto [index, clicks] = queue.front();
            const Node here = nodes_[static_cast<std::size_t>(index)];
            if (here.clicks < clicks) { // reached again with fewer clicks since
                queue.pop_front();
                continue;
            }
            frontClicks_ = clicks;
            if (best_ >= 0 && clicks >= nodes_[static_cast<std::size_t>(best_)].clicks) {
                // Nothing left in the queue can win with fewer clicks; go on
                // only to count the boards.
                proven_ = true;
            }
            if (!roomLeft()) break;
            queue.pop_front();
            // The board's moves, each tried on a board made afresh; the
            // bounds are checked before every one, so a wide board stops
            // within one move of them, not after all of its moves.
            const std::vector<Prim> before = path(index);
            const std::vector<Node> moves = this->moves(here, index);
            std::vector<Edge> edges;
            edges.reserve(moves.size());
            bool whole = true, stopped = false;
            for (const Node& move : moves) {
                if (move.clicks > options_.maxClicks) {
                    cutByClicks_ = true;
                    whole = false;
                    continue;
                }
                if (!roomLeft()) {
                    whole = false;
                    stopped = true;
                    break;
                }
                auto board = fresh();
                for (const Prim& p : before) board->apply(p, places_);
                Node child = move;
                if (child.prims.front().op == Op::Wait) {
                    child.prims.front().value = board->waitForChange(kWaitLimitSteps);
                } else {
                    for (const Prim& p : child.prims) board->apply(p, places_);
                }
                // A click may have opened a sub-level, and back closed one.
                child.inside = board->inside();
                findPlaces(board->active(), child.inside);
                const bool click = child.prims.front().op == Op::Click || child.prims.front().op == Op::Press;
                std::string key = board->state();
                const bool won = board->won(), lost = board->lost();
                auto found = seen_.find(key);
                std::int32_t at = -1;
                if (found == seen_.end()) {
                    at = addBoard(std::move(child), std::move(key), won, lost);
                } else if (nodes_[static_cast<std::size_t>(found->second)].clicks > child.clicks) {
                    at = found->second;
                    nodes_[static_cast<std::size_t>(at)] = std::move(child);
                } else {
                    edges.push_back({found->second, click});
                    continue;
                }
                edges.push_back({at, click});
                const Node& placed = nodes_[static_cast<std::size_t>(at)];
                if (won) {
                    if (best_ < 0 || placed.clicks < nodes_[static_cast<std::size_t>(best_)].clicks)
                        best_ = at;
                    continue;
                }
                if (lost) continue;
                if (placed.clicks == clicks)
                    queue.emplace_front(at, placed.clicks);
                else
                    queue.emplace_back(at, placed.clicks);
            }
            memory_ += edges.capacity() * sizeof(Edge);
            edges_[static_cast<std::size_t>(index)] = std::move(edges);
            expanded_[static_cast<std::size_t>(index)] = whole;
            if (stopped) {
                // A bound ran out within the moves: the board stays to open.
                queue.emplace_front(index, clicks);
                break;
            }
        }
        complete_ = queue.empty() && !bound_;
        if (complete_) proven_ = true;
        seconds_ = elapsed();
        measureOrder();
    }

    // The moves from a board: with a plate held, letting it go or waiting;
    // otherwise a click (or a press) on every place, or waiting.
    std::vector<Node> moves(const Node& from, std::int32_t index) const {
        std::vector<Node> out;
        auto add = [&](std::vector<Prim> prims, int cost, std::int32_t held) {
            Node n;
            n.parent = index;
            n.prims = std::move(prims);
            n.clicks = from.clicks + cost;
            n.held = held;
            n.inside = from.inside;
            out.push_back(std::move(n));
        };
        if (from.held >= 0) {
            const auto p = static_cast<std::uint32_t>(from.held);
            add({{Op::Release, p}, {Op::Wait, kSettleSteps}}, 0, -1);
        } else {
            if (from.inside != 0) add({{Op::Back, 0}, {Op::Wait, kSettleSteps}}, 0, -1);
            for (std::uint32_t p = 0; p < places_.size(); ++p) {
                if (places_[p].inside != from.inside) continue;
                if (places_[p].hold)
                    add({{Op::Press, p}, {Op::Wait, kSettleSteps}}, 1, static_cast<std::int32_t>(p));
                else
                    add({{Op::Click, p}, {Op::Wait, kSettleSteps}}, 1, -1);
            }
        }
        add({{Op::Wait, 0}}, 0, from.held);
        return out;
    }

    struct RandomPlay {
        int played = 0;
        int wins = 0;
    };

    // Random runs of `clicks` clicks, at most `runs` of them and only while
    // the time lasts (the search's seconds count them too).
    RandomPlay randomPlay(int clicks, int runs) {
        RandomPlay result;
        for (int r = 0; r < runs; ++r) {
            if (timeUp()) {
                randomCut_ = true;
                break;
            }
            std::mt19937 rng(static_cast<std::uint32_t>(r) + 1u);
            auto board = fresh();
            auto below = [&](std::uint32_t n) {
                return std::uniform_int_distribution<std::uint32_t>(0, n)(rng);
            };
            for (int c = 0; c < clicks && !board->lost(); ++c) {
                // The places of the level being played, and in a sub-level
                // leaving it as one more choice.
                const std::int32_t inside = board->inside();
                findPlaces(board->active(), inside);
                std::vector<std::uint32_t> choices;
                for (std::uint32_t k = 0; k < places_.size(); ++k)
                    if (places_[k].inside == inside) choices.push_back(k);
                const std::size_t options = choices.size() + (inside != 0 ? 1 : 0);
                if (options == 0) break;
                board->apply({Op::Wait, below(kRandomPauseSteps)}, places_);
                const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, options - 1)(rng);
                if (pick == choices.size()) {
                    board->apply({Op::Back, 0}, places_);
                    board->apply({Op::Wait, kSettleSteps}, places_);
                    continue;
                }
                const std::uint32_t p = choices[pick];
                if (places_[p].hold) {
                    board->apply({Op::Press, p}, places_);
                    board->apply({Op::Wait, kRandomHoldMin + below(kRandomHoldMax - kRandomHoldMin)},
                                 places_);
                    board->apply({Op::Release, p}, places_);
                } else {
                    board->apply({Op::Click, p}, places_);
                }
                board->apply({Op::Wait, kSettleSteps}, places_);
            }
            if (!board->lost()) board->apply({Op::Wait, kRandomTailSteps}, places_);
            if (board->won()) ++result.wins;
            ++result.played;
        }
        return result;
    }

    // The clicks and presses on the way to a board.
    int clicksOf(std::int32_t node) const {
        int n = 0;
        for (const Prim& p : path(node)) n += p.op == Op::Click || p.op == Op::Press ? 1 : 0;
        return n;
    }

    std::int32_t best() const { return best_; }
    // Every board reached with fewer clicks was opened: a win not found
    // takes at least this many.
    int clicksAtLeast() const { return frontClicks_; }
    std::size_t states() const { return nodes_.size(); }
    std::size_t losing() const { return losing_; }
    bool complete() const { return complete_; }
    bool proven() const { return proven_; }
    bool cutByClicks() const { return cutByClicks_; }
    bool randomCut() const { return randomCut_; }
    const char* bound() const { return bound_; }
    double seconds() const { return seconds_; }
    std::size_t memoryMb() const { return (memory_ + (1u << 20) - 1) >> 20; }
    // How forced the order is: over the winnable boards the search opened,
    // the average share of their clicks that leave the level winnable
    // (clicks whose outcome the search did not settle are left out); and
    // the number of boards averaged.
    std::optional<double> keepShare() const { return keepShare_; }
    std::size_t keepBoards() const { return keepBoards_; }

private:
    std::int32_t addBoard(Node node, std::string key, bool won, bool lost) {
        const auto at = static_cast<std::int32_t>(nodes_.size());
        memory_ += key.capacity() + sizeof(std::string) + kTableEntryBytes + sizeof(Node) +
                   node.prims.capacity() * sizeof(Prim) + sizeof(std::vector<Edge>) + 1;
        nodes_.push_back(std::move(node));
        edges_.emplace_back();
        expanded_.push_back(false);
        won_.push_back(won);
        lost_.push_back(lost && !won);
        seen_.emplace(std::move(key), at);
        if (lost && !won) ++losing_;
        return at;
    }

    // Whether another board may be made: the time, the boards and the
    // memory allowed.
    bool roomLeft() {
        if (bound_) return false;
        if (nodes_.size() >= options_.maxStates)
            bound_ = "states";
        else if (memory_ >= options_.maxMemoryMb << 20)
            bound_ = "memory";
        else if (timeUp())
            bound_ = "seconds";
        return bound_ == nullptr;
    }

    // Which boards can still win (a won board is reached from them along
    // the moves seen), which cannot (every board after them was opened and
    // none wins), and the share of clicks from the winnable ones that keep
    // the level winnable.
    void measureOrder() {
        const std::size_t n = nodes_.size();
        std::vector<std::vector<std::int32_t>> back(n);
        for (std::size_t i = 0; i < n; ++i)
            for (const Edge& e : edges_[i])
                back[static_cast<std::size_t>(e.to)].push_back(static_cast<std::int32_t>(i));
        auto spread = [&](std::vector<char>& mark) {
            std::vector<std::int32_t> todo;
            for (std::size_t i = 0; i < n; ++i)
                if (mark[i]) todo.push_back(static_cast<std::int32_t>(i));
            while (!todo.empty()) {
                const auto at = static_cast<std::size_t>(todo.back());
                todo.pop_back();
                for (std::int32_t from : back[at])
                    if (!mark[static_cast<std::size_t>(from)]) {
                        mark[static_cast<std::size_t>(from)] = 1;
                        todo.push_back(from);
                    }
            }
        };
        // Winnable: a won board lies ahead. Unsettled: a board not (wholly)
        // opened lies ahead, which might win.
        std::vector<char> winnable(n, 0), unsettled(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            winnable[i] = won_[i];
            // Won and lost boards end the game; any other board not wholly
            // opened leaves its future unknown.
            unsettled[i] = !won_[i] && !lost_[i] && !expanded_[i];
        }
        spread(winnable);
        spread(unsettled);
        double sum = 0.0;
        std::size_t boards = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!expanded_[i] || !winnable[i] || won_[i]) continue;
            int keep = 0, known = 0;
            for (const Edge& e : edges_[i]) {
                if (!e.click) continue;
                const auto to = static_cast<std::size_t>(e.to);
                if (winnable[to]) {
                    ++keep;
                    ++known;
                } else if (!unsettled[to]) {
                    ++known;
                }
            }
            if (known == 0) continue;
            sum += static_cast<double>(keep) / static_cast<double>(known);
            ++boards;
        }
        keepBoards_ = boards;
        if (boards > 0) keepShare_ = sum / static_cast<double>(boards);
    }

    std::string text_;
    std::filesystem::path path_;
    Options options_;
    Clock::time_point started_;
    std::vector<Place> places_;
    std::set<std::int32_t> placesOf_; // the levels whose places are known
    std::vector<Node> nodes_;
    std::vector<std::vector<Edge>> edges_;
    std::vector<char> expanded_, won_, lost_;
    std::unordered_map<std::string, std::int32_t> seen_;
    std::int32_t best_ = -1;
    int frontClicks_ = 0;
    std::size_t losing_ = 0;
    std::size_t memory_ = 0;
    bool complete_ = false, proven_ = false, cutByClicks_ = false, randomCut_ = false;
    const char* bound_ = nullptr;
    double seconds_ = 0.0;
    std::optional<double> keepShare_;
    std::size_t keepBoards_ = 0;
};

// Sends the game's log nowhere while it lives.
class QuietLog {
public:
    QuietLog() : previous_(&logStream()) { setLogStream(&quiet_); }
    ~QuietLog() { setLogStream(previous_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    std::ostream* previous_;
    std::ostream quiet_{nullptr};
};

} // namespace

int solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        err << kUsage;
        return 2;
    }
    const std::string levelFile = args[0];
    Options options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        auto count = [&](long long low, long long high, long long& v) {
            if (i + 1 >= args.size()) return false;
            auto n = parseInteger(args[++i]);
            if (!n || *n < low || *n > high) return false;
            v = *n;
            return true;
        };
        long long v = 0;
        if (args[i] == "--max-clicks") {
            if (!count(0, 100000, v)) return err << "--max-clicks needs a whole number from 0 to 100000\n", 2;
            options.maxClicks = static_cast<int>(v);
        } else if (args[i] == "--max-states") {
            if (!count(1, 100000000, v))
                return err << "--max-states needs a whole number from 1 to 100000000\n", 2;
            options.maxStates = static_cast<std::size_t>(v);
        } else if (args[i] == "--max-memory") {
            if (!count(1, 1000000, v))
                return err << "--max-memory needs a whole number of megabytes from 1 to 1000000\n", 2;
            options.maxMemoryMb = static_cast<std::size_t>(v);
        } else if (args[i] == "--random-clicks") {
            if (!count(0, 100000, v))
                return err << "--random-clicks needs a whole number from 0 to 100000\n", 2;
            options.randomClicks = static_cast<int>(v);
        } else if (args[i] == "--runs") {
            if (!count(0, 10000000, v)) return err << "--runs needs a whole number from 0 to 10000000\n", 2;
            options.runs = static_cast<int>(v);
        } else if (args[i] == "--seconds") {
            auto d = i + 1 < args.size() ? parseDecimal(args[++i]) : std::nullopt;
            if (!d || !std::isfinite(*d) || *d <= 0 || *d > 1e6)
                return err << "--seconds needs a positive number of seconds\n", 2;
            options.seconds = *d;
        } else if (args[i] == "--write-script" && i + 1 < args.size()) {
            options.scriptFile = args[++i];
        } else {
            err << "unknown argument \"" << args[i] << "\"\n" << kUsage;
            return 2;
        }
    }

    const std::filesystem::path path(levelFile);
    const auto text = std::filesystem::is_regular_file(path) ? readWholeFile(path) : std::nullopt;
    if (!text) {
        err << "Level file \"" << levelFile << "\" cannot be read\n";
        return 2;
    }
    Search search(*text, path, options);
    if (const auto board = search.fresh(); board->error()) {
        err << board->error()->message() << "\n";
        return 2;
    }
    // Every board made afresh logs its loading: once is enough.
    QuietLog quiet;
    search.run();

    nlohmann::json j;
    j["level"] = path.stem().string();
    const std::int32_t best = search.best();
    const bool solved = best >= 0;
    // Settled: a winning script was found, or every board within the
    // click bound was seen and none wins.
    j["result"] = solved ? "solved" : (search.complete() ? "unsolvable" : "unsettled");
    j["places"] = search.places().size();
    Search::RandomPlay random;
    if (solved) {
        const int clicks = search.clicksOf(best);
        j["clicks"] = clicks;
        j["shortest"] = search.proven();
        j["script"] = search.script(best);
        // The random runs count against the same seconds as the search.
        random = search.randomPlay(clicks, options.runs);
    } else {
        j["clicks"] = nullptr;
        j["shortest"] = false;
        j["script"] = nullptr;
        if (!search.complete()) j["clicksAtLeast"] = search.clicksAtLeast();
        if (options.randomClicks >= 0) random = search.randomPlay(options.randomClicks, options.runs);
    }
    // No run played (none asked for, or no time left): no chance to tell.
    j["randomWinChance"] = random.played > 0
                               ? nlohmann::json(static_cast<double>(random.wins) / random.played)
                               : nlohmann::json(nullptr);
    j["randomRuns"] = random.played;
    j["randomRunsCut"] = search.randomCut();
    if (const auto share = search.keepShare())
        j["keepWinnable"] = std::round(*share * 10000.0) / 10000.0;
    else
        j["keepWinnable"] = nullptr;
    j["keepBoards"] = search.keepBoards();
    j["states"] = search.states();
    j["losingStates"] = search.losing();
    j["complete"] = search.complete();
    j["maxClicks"] = options.maxClicks;
    j["clicksCut"] = search.cutByClicks();
    j["bound"] = search.bound() ? nlohmann::json(search.bound()) : nlohmann::json(nullptr);
    j["memoryMb"] = search.memoryMb();
    j["searchSeconds"] = std::round(search.seconds() * 1000.0) / 1000.0;
    out << j.dump(2) << "\n";

    if (!options.scriptFile.empty() && solved) {
        std::string body = "# " + path.stem().string() + ": found by wirl-level solve\n";
        for (const std::string& line : search.script(best)) body += line + "\n";
        std::string why;
        if (!writeFileAtomic(options.scriptFile, body, &why)) {
            err << "Script \"" << options.scriptFile << "\" cannot be written: " << why << "\n";
            return 2;
        }
    }
    return solved ? 0 : 1;
}

} // namespace wirl::leveltool
