// Reading and writing level files (".clvl").
#include "BoardHost.h"
#include "Level.h"
#include "LevelFileCodes.h"
#include "Segment.h"
#include "SegmentFactory.h"
#include "base/Log.h"
#include "base/TextFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wirl {

namespace {

// Positions and sizes are whole numbers within a billion units of the
// origin: a float keeps every whole number only up to 16,777,216, so a board
// further out would not even draw, and a bound a float holds exactly means
// whatever a loaded board saves reads back.
constexpr long long kMaxCoordinate = 1000000000;

// The lines that open and close the node and kind blocks.
constexpr std::string_view kNodeBeginLine = "109"; // kRecNodeBegin
constexpr std::string_view kNodeEndLine = "114";   // kRecNodeEnd
constexpr std::string_view kKindBeginLine = "116"; // kRecKindBegin
constexpr std::string_view kKindEndLine = "117";   // kRecKindEnd

// The level file's reader: the shared record reader, with the level's own
// reasons for a record code and a coordinate.
struct Reader : RecordReader {
    using RecordReader::RecordReader;

    bool code(const LineRecord& r, std::int32_t& out) {
        auto v = parseInt32(r.key);
        if (!v) return fail(r.line, "the code " + quoteValue(r.key) + " is not a number");
        out = *v;
        return true;
    }
    bool coordinate(const LineRecord& r, float& out) {
        long long v = 0;
        if (!whole(r, -kMaxCoordinate, kMaxCoordinate, v)) return false;
        out = static_cast<float>(v);
        return true;
    }
    std::optional<LevelLoadError> error() const {
        if (!fault()) return std::nullopt;
        return LevelLoadError{fault()->file, fault()->line, fault()->reason};
    }
};

// A header line: its code, a blank and the value.
std::string headerLine(LevelFileCode code, const std::string& value) {
    return std::to_string(static_cast<std::int32_t>(code)) + " " + value;
}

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
    // A missing file, a folder or a file that cannot be read is refused
    // like a malformed one, and the board that was open stays. (A new level
    // is saved before it is first loaded.)
    if (!text) return LevelLoadError{path.string(), 0, why.reason};
    return loadText(*text, path.string(), name);
}

std::optional<LevelLoadError> Level::loadText(std::string_view text, const std::string& label,
                                              const std::string& name) {
    levelTime = 0.f;
    fileName = name;
    Reader r(text, label);
    bool pending = false;
    Segment* cur = nullptr;
    std::optional<float> camX, camY;
    std::optional<int> zoom;
    // The counters as the file gives them: making the segments and their
    // nodes while reading counts them on, and a text read and written again
    // is to be the same text (undo and redo read the level's own text).
    std::optional<std::uint32_t> fileNodeId, fileSerial;
    const SegmentFactory& factory = SegmentFactory::instance();

    LineRecord rec;
    while (r.next(rec)) {
        if (rec.text.empty() || rec.text[0] == '#') continue;
        std::int32_t code = 0;
        if (!r.code(rec, code)) return r.error();
        if (code >= 0 && code <= kRecLastHeader) {
            std::int32_t n = 0;
            switch (code) {
            case kRecCameraX:
                if (r.integer(rec, n)) camX = static_cast<float>(n);
                break;
            case kRecCameraY:
                if (r.integer(rec, n)) camY = static_cast<float>(n);
                break;
            case kRecZoom:
                if (r.integer(rec, n)) zoom = n;
                break;
            case kRecAttempts:
                r.integer(rec, attempts);
                break;
            case kRecNextNodeId:
                if (r.integer(rec, nextNodeId)) fileNodeId = nextNodeId;
                break;
            case kRecHeaderFlag5:
                if (r.integer(rec, n)) headerFlag5 = n != 0;
                break;
            case kRecProperty6:
                r.integer(rec, property6);
                break;
            case kRecSubLevel:
                r.integer(rec, subLevel);
                break;
            case kRecLevelId:
                r.integer(rec, levelId);
                break;
            case kRecNextSerial:
                if (r.integer(rec, nextSerial)) fileSerial = nextSerial;
                break;
            case kRecRuleA:
                r.integer(rec, pendingRule.a);
                break;
            case kRecRuleB:
                r.integer(rec, pendingRule.b);
                break;
            case kRecRuleC:
                r.integer(rec, pendingRule.c);
                break;
            case kRecRuleD:
                r.integer(rec, pendingRule.d);
                break;
            case kRecRuleEnd:
                rewardRules.push_back(pendingRule);
                break;
            case kRecAttemptLimit:
                r.integer(rec, attemptLimit);
                break;
            case kRecClickLimit:
                r.integer(rec, clickLimit);
                break;
            case kRecTimeLimit:
                r.decimal(rec, timeLimit);
                break;
            default:
                break; // the name (it comes from the caller) and unused codes
            }
            if (r.failed()) return r.error();
            continue;
        }
        switch (code) {
        case kRecSegment:
            pending = true;
            cur = nullptr;
            break;
        case kRecType: {
            if (!pending) break;
            std::uint32_t type = 0;
            if (!r.integer(rec, type)) return r.error();
            if (!factory.knowsCode(type)) {
                r.fail(rec.line, "there is no segment type " + std::to_string(type));
                return r.error();
            }
            // Codes that name no kind a file recreates (the tone generator)
            // leave no current segment: the record's lines are passed over.
            cur = factory.createForLoad(type, *this);
            pending = false;
            break;
        }
        case kRecWidth:
        case kRecHeight: {
            float n = 0;
            if (!r.coordinate(rec, n)) return r.error();
            if (cur && cur->resizable) {
                if (code == kRecWidth)
                    cur->setLength(n, static_cast<float>(cur->height));
                else
                    cur->setLength(static_cast<float>(cur->width), n);
            }
            // A stretched cable moves its centre by half the stretch.
            if (cur && !withinBounds(*cur)) {
                r.fail(rec.line, "the length " + quoteValue(rec.value) + " moves the segment out of range");
                return r.error();
            }
            break;
        }
        case kRecX:
        case kRecY: {
            float n = 0;
            if (!r.coordinate(rec, n)) return r.error();
            if (cur) {
                if (code == kRecX)
                    cur->setPosition(n, std::trunc(cur->position.y));
                else
                    cur->setPosition(std::trunc(cur->position.x), n);
            }
            break;
        }
        case kRecRotation: {
            std::int32_t n = 0;
            if (!r.integer(rec, n)) return r.error();
            if (cur) cur->rotation = n;
            break;
        }
        case kRecNodeBegin: {
            std::uint32_t id = 0, localIndex = 0, peerId = 0, direction = 0;
            std::int32_t linked = 0;
            RecordBlock node(r, kNodeEndLine);
            for (LineRecord inner; node.next(inner);) {
                if (inner.text.empty() || inner.text[0] == '#') continue;
                std::int32_t icode = 0;
                if (!r.code(inner, icode)) return r.error();
                switch (icode) {
                case kRecNodeId:
                    r.integer(inner, id);
                    break;
                case kRecNodeIndex:
                    r.integer(inner, localIndex);
                    break;
                case kRecNodeLinked:
                    r.integer(inner, linked);
                    break;
                case kRecNodePeer: {
                    // -1 is how a node without a peer is written.
                    long long peer = 0;
                    if (r.whole(inner, -1, std::numeric_limits<std::uint32_t>::max(), peer))
                        peerId = static_cast<std::uint32_t>(peer);
                    break;
                }
                case kRecNodeDirection:
                    r.integer(inner, direction);
                    break;
                default:
                    break;
                }
                if (r.failed()) return r.error();
            }
            if (cur) cur->initNode(id, localIndex, linked != 0, peerId, direction);
            break;
        }
        case kRecKindBegin: {
            // The kind reads its own lines and names the one it cannot take;
            // what it leaves unread is passed over.
            RecordBlock block(r, kKindEndLine);
            if (cur) cur->loadExtra(block);
            if (r.failed()) return r.error();
            block.skipRest();
            break;
        }
        default:
            break; // 108, 110-115 and 117 outside their blocks, and unknown codes
        }
    }
    if (fileNodeId) nextNodeId = *fileNodeId;
    if (fileSerial) {
        // Serials are handed out afresh at every load (nothing keeps them):
        // in board order, below the file's counter.
        std::uint32_t k = 0;
        for (Segment* s : segments)
            if (s->saveable) s->serial = k++;
        nextSerial = std::max(*fileSerial, k);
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
    // The header in the order it has always been written.
    for (const auto& [code, value] : {std::pair<LevelFileCode, std::string>{kRecName, fileName},
                                      {kRecLevelId, std::to_string(levelId)},
                                      {kRecNextNodeId, std::to_string(nextNodeId)},
                                      {kRecProperty6, std::to_string(property6)},
                                      {kRecAttempts, std::to_string(attempts)},
                                      {kRecSubLevel, std::to_string(subLevel)},
                                      {kRecNextSerial, std::to_string(nextSerial)},
                                      {kRecAttemptLimit, std::to_string(attemptLimit)},
                                      {kRecTimeLimit, formatNumber(timeLimit)},
                                      {kRecClickLimit, std::to_string(clickLimit)}})
        out += headerLine(code, value) + "\n";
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
    std::string_view blockEnd;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        if (!blockEnd.empty()) {
            if (line == blockEnd) blockEnd = {};
        } else if (line == kNodeBeginLine) {
            blockEnd = kNodeEndLine;
        } else if (line == kKindBeginLine) {
            blockEnd = kKindEndLine;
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
        if (code == kRecCameraX || code == kRecCameraY) {
            haveXY = true;
            return code == kRecCameraX ? headerLine(kRecCameraX, x) : headerLine(kRecCameraY, y);
        }
        if (code == kRecZoom) {
            haveZoom = true;
            return headerLine(kRecZoom, z);
        }
        return std::nullopt;
    });
    if (!haveXY) out += "\n" + headerLine(kRecCameraX, x) + "\n" + headerLine(kRecCameraY, y) + "\n";
    if (!haveZoom) out += "\n" + headerLine(kRecZoom, z) + "\n";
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
    if (!host || host->mode() == GameMode::Transition || host->officialPlaylistOpen()) return false;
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
                              if (code == kRecAttemptLimit)
                                  return headerLine(kRecAttemptLimit, std::to_string(attemptLimit));
                              if (code == kRecClickLimit)
                                  return headerLine(kRecClickLimit, std::to_string(clickLimit));
                              if (code == kRecTimeLimit)
                                  return headerLine(kRecTimeLimit, formatNumber(timeLimit));
                              return std::nullopt;
                          }));
}

} // namespace wirl
