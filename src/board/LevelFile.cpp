// Reading and writing level files (".clvl").
#include "BoardHost.h"
#include "Level.h"
#include "Log.h"
#include "Segment.h"
#include "SegmentFactory.h"
#include "TextFile.h"

#include <cmath>
#include <limits>

namespace wirl {

namespace {

// Positions and sizes are whole numbers within a billion units of the
// origin: a float keeps every whole number only up to 16,777,216, so a board
// further out would not even draw, and a bound a float holds exactly means
// whatever a loaded board saves reads back.
constexpr long long kMaxCoordinate = 1000000000;

struct Reader {
    std::string file;
    std::optional<LevelLoadError> error;

    bool fail(int line, std::string reason) {
        if (!error) error = LevelLoadError{file, line, std::move(reason)};
        return false;
    }
    bool code(int i, std::string_view key, std::int32_t& out) {
        auto v = parseInt32(key);
        if (!v) return fail(i, "the code " + quoteValue(key) + " is not a number");
        out = *v;
        return true;
    }
    // A whole number by its value ("2e+07" is twenty million) within [min, max].
    bool whole(int i, std::string_view value, long long min, long long max, long long& out) {
        switch (parseWholeNumber(value, min, max, out)) {
        case NumberStatus::Ok:
            return true;
        case NumberStatus::OutOfRange:
            return fail(i, "the value " + quoteValue(value) + " is out of range (" + std::to_string(min) +
                               " to " + std::to_string(max) + ")");
        case NumberStatus::NotANumber:
            break;
        }
        return fail(i, "the value " + quoteValue(value) + " is not a number");
    }
    template <typename T> bool integer(int i, std::string_view value, T& out) {
        long long v = 0;
        if (!whole(i, value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    bool coordinate(int i, std::string_view value, float& out) {
        long long v = 0;
        if (!whole(i, value, -kMaxCoordinate, kMaxCoordinate, v)) return false;
        out = static_cast<float>(v);
        return true;
    }
    bool decimal(int i, std::string_view value, float& out) {
        double v = 0;
        const float largest = std::numeric_limits<float>::max();
        switch (parseDecimalIn(value, -largest, largest, v)) {
        case NumberStatus::Ok:
            out = static_cast<float>(v);
            return true;
        case NumberStatus::OutOfRange:
            return fail(i, "the value " + quoteValue(value) + " is out of range");
        case NumberStatus::NotANumber:
            break;
        }
        return fail(i, "the value " + quoteValue(value) + " is not a number");
    }
};

bool withinBounds(const Segment& s) {
    const auto limit = static_cast<float>(kMaxCoordinate);
    return std::fabs(s.position.x) <= limit && std::fabs(s.position.y) <= limit;
}

} // namespace

std::optional<LevelLoadError> Level::load(const std::string& name) {
    return loadFile(host ? host->levelPath(name) : std::filesystem::path(name + ".clvl"), name);
}

std::optional<LevelLoadError> Level::loadFile(const std::filesystem::path& path, const std::string& name) {
    levelTime = 0.f;
    ReadError why;
    const auto text = readWholeFile(path, &why);
    fileName = name;
    if (!text) {
        // A level not saved yet is an empty board; a folder or a file that
        // cannot be read is refused and the board that was open stays.
        if (why.missing) return std::nullopt;
        return LevelLoadError{path.string(), 0, why.reason};
    }
    return loadText(*text, path.string(), name);
}

std::optional<LevelLoadError> Level::loadText(std::string_view text, const std::string& label,
                                              const std::string& name) {
    levelTime = 0.f;
    fileName = name;
    LineCursor cursor(text);
    Reader r{label, std::nullopt};
    bool pending = false;
    Segment* cur = nullptr;
    std::optional<float> camX, camY;
    std::optional<int> zoom;
    const SegmentFactory& factory = SegmentFactory::instance();

    std::string_view line;
    while (cursor.next(line)) {
        const int i = cursor.lineNumber();
        if (line.empty() || line[0] == '#') continue;
        const KeyValue kv = splitLine(line);
        std::int32_t code = 0;
        if (!r.code(i, kv.key, code)) return r.error;
        const std::string_view v = kv.value;
        bool ok = true;
        if (code >= 0 && code <= 100) {
            std::int32_t n = 0;
            switch (code) {
            case 0:
                ok = r.integer(i, v, n), camX = static_cast<float>(n);
                break;
            case 1:
                ok = r.integer(i, v, n), camY = static_cast<float>(n);
                break;
            case 2:
                ok = r.integer(i, v, n), zoom = n;
                break;
            case 3:
                ok = r.integer(i, v, attempts);
                break;
            case 4:
                ok = r.integer(i, v, nextNodeId);
                break;
            case 5:
                ok = r.integer(i, v, n), headerFlag5 = n != 0;
                break;
            case 6:
                ok = r.integer(i, v, property6);
                break;
            case 7:
                ok = r.integer(i, v, subLevel);
                break;
            case 8:
                ok = r.integer(i, v, levelId);
                break;
            case 10:
                ok = r.integer(i, v, nextSerial);
                break;
            case 12:
                ok = r.integer(i, v, pendingRule.a);
                break;
            case 13:
                ok = r.integer(i, v, pendingRule.b);
                break;
            case 14:
                ok = r.integer(i, v, pendingRule.c);
                break;
            case 15:
                ok = r.integer(i, v, pendingRule.d);
                break;
            case 16:
                rewardRules.push_back(pendingRule);
                break;
            case 18:
                ok = r.integer(i, v, attemptLimit);
                break;
            case 19:
                ok = r.integer(i, v, clickLimit);
                break;
            case 20:
                ok = r.decimal(i, v, timeLimit);
                break;
            default:
                break; // 9 (the name comes from the caller) and unused codes
            }
            if (!ok) return r.error;
            continue;
        }
        switch (code) {
        case 101:
            pending = true;
            cur = nullptr;
            break;
        case 102: {
            if (!pending) break;
            std::uint32_t type = 0;
            if (!r.integer(i, v, type)) return r.error;
            if (!factory.knowsCode(type)) {
                r.fail(i, "there is no segment type " + std::to_string(type));
                return r.error;
            }
            // Codes that name no kind a file recreates (the tone generator)
            // leave no current segment: the record's lines are passed over.
            cur = factory.createForLoad(type, *this);
            pending = false;
            break;
        }
        case 103:
        case 104: {
            float n = 0;
            if (!r.coordinate(i, v, n)) return r.error;
            if (cur && cur->resizable) {
                if (code == 103)
                    cur->setLength(n, static_cast<float>(cur->height));
                else
                    cur->setLength(static_cast<float>(cur->width), n);
            }
            // A stretched cable moves its centre by half the stretch.
            if (cur && !withinBounds(*cur)) {
                r.fail(i, "the length " + quoteValue(v) + " moves the segment out of range");
                return r.error;
            }
            break;
        }
        case 105:
        case 106: {
            float n = 0;
            if (!r.coordinate(i, v, n)) return r.error;
            if (cur) {
                if (code == 105)
                    cur->setPosition(n, std::trunc(cur->position.y));
                else
                    cur->setPosition(std::trunc(cur->position.x), n);
            }
            break;
        }
        case 107: {
            std::int32_t n = 0;
            if (!r.integer(i, v, n)) return r.error;
            if (cur) cur->rotation = n;
            break;
        }
        case 109: {
            std::uint32_t id = 0, localIndex = 0, peerId = 0, direction = 0;
            std::int32_t linked = 0;
            std::string_view inner;
            while (cursor.next(inner) && inner != "114") {
                const int j = cursor.lineNumber();
                if (inner.empty() || inner[0] == '#') continue;
                const KeyValue ikv = splitLine(inner);
                std::int32_t icode = 0;
                if (!r.code(j, ikv.key, icode)) return r.error;
                bool iok = true;
                switch (icode) {
                case 110:
                    iok = r.integer(j, ikv.value, id);
                    break;
                case 111:
                    iok = r.integer(j, ikv.value, localIndex);
                    break;
                case 112:
                    iok = r.integer(j, ikv.value, linked);
                    break;
                case 113: {
                    // -1 is how a node without a peer is written.
                    long long peer = 0;
                    iok = r.whole(j, ikv.value, -1, std::numeric_limits<std::uint32_t>::max(), peer);
                    peerId = static_cast<std::uint32_t>(peer);
                    break;
                }
                case 115:
                    iok = r.integer(j, ikv.value, direction);
                    break;
                default:
                    break;
                }
                if (!iok) return r.error;
            }
            if (cur) cur->initNode(id, localIndex, linked != 0, peerId, direction);
            break;
        }
        case 116: {
            std::vector<std::string> block;
            std::string_view inner;
            const int first = i + 1;
            while (cursor.next(inner) && inner != "117") block.emplace_back(inner);
            if (cur) {
                cur->loadProblem.reset();
                cur->loadExtra(block);
                if (const LoadProblem* problem = cur->loadProblem.get()) {
                    // Name the line that holds the bad value when it can be found.
                    int line = first;
                    for (std::size_t k = 0; k < block.size(); ++k) {
                        const KeyValue kv = splitLine(block[k]);
                        if (kv.key == problem->key && kv.value == problem->value) {
                            line = first + static_cast<int>(k);
                            break;
                        }
                    }
                    r.fail(line, problem->reason);
                    return r.error;
                }
            }
            break;
        }
        default:
            break; // 108, 110-115 and 117 outside their blocks, and unknown codes
        }
    }
    // Nodes made from now on (build mode) must not take an id the file
    // already gave a node, whatever its counter line said.
    for (const Segment* s : segments)
        for (const IONode* n : s->nodes)
            if (n->id >= nextNodeId && n->id < std::numeric_limits<std::uint32_t>::max())
                nextNodeId = n->id + 1;
    for (std::size_t k = 0; k < segments.size(); ++k) segments[k]->reloadTextures();
    if (host) host->applySavedCamera(camX.value_or(0.f), camY.value_or(0.f), zoom);
    return std::nullopt;
}

std::string Level::serializeLevel() const {
    std::string out;
    out += "9 " + fileName + "\n8 " + std::to_string(levelId) + "\n4 " + std::to_string(nextNodeId) + "\n6 " +
           std::to_string(property6) + "\n3 " + std::to_string(attempts) + "\n7 " + std::to_string(subLevel) +
           "\n10 " + std::to_string(nextSerial) + "\n18 " + std::to_string(attemptLimit) + "\n20 " +
           formatNumber(timeLimit) + "\n19 " + std::to_string(clickLimit) + "\n";
    for (Segment* s : segments) {
        if (!s->saveable || s->typeCode == 0) continue;
        out += s->serialize();
        out += "\n";
    }
    return out;
}

namespace {

std::optional<std::int32_t> lineCode(std::string_view line) {
    const KeyValue kv = splitLine(line);
    if (!isDigits(kv.key)) return std::nullopt;
    return parseInt32(kv.key);
}

// Rewrites the header lines of a level file: `replace` gets each line's code
// and may return a new line. Lines inside a record's node block (109 to 114)
// or kind block (116 to 117) are never header lines: the sub-level gates keep
// lines "0", "1" and "2" of their own there.
template <typename Replace> std::string rewriteHeader(std::string_view text, Replace replace) {
    std::string out;
    out.reserve(text.size() + 32);
    const char* blockEnd = nullptr;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        if (blockEnd) {
            if (line == blockEnd) blockEnd = nullptr;
        } else if (line == "109") {
            blockEnd = "114";
        } else if (line == "116") {
            blockEnd = "117";
        } else if (const auto code = lineCode(line)) {
            if (auto replaced = replace(*code)) {
                out += *replaced;
                out += '\n';
                continue;
            }
        }
        out += line;
        out += '\n';
    }
    return out;
}

// The file's text with its camera lines (0, 1 and 2) set to the host's view,
// added at the end when missing.
std::string withCameraLines(std::string_view text, BoardHost& host) {
    const sf::Vector2f c = host.view().getCenter();
    const std::string x = std::to_string(static_cast<long long>(c.x));
    const std::string y = std::to_string(static_cast<long long>(c.y));
    const std::string z = std::to_string(host.zoomLevel());
    bool haveXY = false, haveZoom = false;
    std::string out = rewriteHeader(text, [&](std::int32_t code) -> std::optional<std::string> {
        if (code == 0 || code == 1) {
            haveXY = true;
            return code == 0 ? "0 " + x : "1 " + y;
        }
        if (code == 2) {
            haveZoom = true;
            return "2 " + z;
        }
        return std::nullopt;
    });
    if (!haveXY) out += "\n0 " + x + "\n1 " + y + "\n";
    if (!haveZoom) out += "\n2 " + z + "\n";
    return out;
}

bool writeLevelFile(BoardHost& host, const std::filesystem::path& path, const std::string& text) {
    std::string error;
    if (writeFileAtomic(path, text, &error)) return true;
    logLine("Could not write level file " + path.string() + ": " + error);
    host.writeFailed(path, error);
    return false;
}

} // namespace

bool Level::save() {
    if (!host || host->mode() == 4 || host->officialPlaylistOpen()) return false;
    // The records and the camera lines go to disk in one write.
    if (!writeLevelFile(*host, filePath(), withCameraLines(serializeLevel(), *host))) return false;
    unsavedChanges = false;
    return true;
}

bool Level::saveCamera() {
    // The official levels ship with the game: they are read, never written.
    if (!host || host->officialPlaylistOpen()) return false;
    const auto text = readWholeFile(filePath());
    if (!text) return false;
    return writeLevelFile(*host, filePath(), withCameraLines(*text, *host));
}

bool Level::saveChallengeLimits() {
    if (!host || host->officialPlaylistOpen()) return false;
    const auto text = readWholeFile(filePath());
    if (!text) return false;
    return writeLevelFile(*host, filePath(),
                          rewriteHeader(*text, [&](std::int32_t code) -> std::optional<std::string> {
                              if (code == 18) return "18 " + std::to_string(attemptLimit);
                              if (code == 19) return "19 " + std::to_string(clickLimit);
                              if (code == 20) return "20 " + formatNumber(timeLimit);
                              return std::nullopt;
                          }));
}

} // namespace wirl
