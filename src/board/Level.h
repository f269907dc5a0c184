#pragma once
#include "BoardRandom.h"
#include "ClickRecorder.h"
#include "Propagation.h"
#include "SimClock.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sf {
class RenderTarget;
}

namespace wirl {

class BoardHost;
class Segment;
class IONode;
class Background;
class LevelTarget;
class LevelBomb;

struct RewardRule {
    std::int32_t a = 0;
    std::int16_t flags = 0;
    std::int32_t b = 0, c = 0, d = 0;
};

struct CoinReward {
    bool enabled = false;
    bool paid = false;
    std::int32_t limit = 0;
    std::int32_t coins = 0;
};

struct Tip {
    std::string text;
    std::int32_t weight = 1;
};

// What went wrong while reading a level file.
struct LevelLoadError {
    std::string file;
    int line = 0; // 1-based; 0 when the file as a whole cannot be read
    std::string reason;
    std::string message() const;
};

// One loaded board.
class Level {
public:
    // Ownership and lists
    BoardHost* host = nullptr;
    std::vector<Segment*> segments;
    std::vector<Segment*> updateList;
    std::vector<Segment*> targets;
    std::vector<Segment*> bombs;
    std::vector<Segment*> cables;
    Background* fadeOverlay = nullptr;
    std::unique_ptr<Background> backdrop;
    std::unique_ptr<ClickRecorder> statsRecorder;
    Segment* textSegment = nullptr;
    Segment* entryGate = nullptr;
    Segment* exitGate = nullptr;
    std::vector<std::uint32_t> subLevelInputs, subLevelOutputs;
    std::int32_t subLevelSerial = -1;

    // Counters and identity
    std::uint32_t nextNodeId = 0;
    std::uint32_t nextSerial = 0;
    std::uint32_t updateCounter = 0;
    // The current's way through this board: depth, budget, queued deliveries.
    Propagation propagation;
    // Where the board's chance comes from (maze, code gate, blast drift,
    // tips). attach() seeds it from the host: the game from the clock, the
    // level tool and the tests with a fixed value.
    BoardRandom random;
    float levelTime = 0.f;
    std::string fileName = "example.txt";
    // The name the player knows the level by (its playlist entry); shown in
    // the level line. Empty: the line shows the number alone.
    std::string title;
    // The chapter of the playlist the level belongs to, named with it in
    // the level line. Empty: the playlist has no chapters.
    std::string chapter;
    std::int32_t levelId = -1;
    std::int32_t levelNumber = 0;
    std::int32_t subLevel = 0;
    std::int32_t attempts = 1;
    std::int32_t headerFlag5 = 0;
    std::int32_t property6 = 1300;

    // Challenge counters
    std::int32_t clicks = 0;
    SimClock playClock;
    float playAccumulated = 0.f;
    bool playPaused = true;
    float timeLimit = 50.f;
    std::int32_t clickLimit = 30;
    std::int32_t attemptLimit = 2;
    std::array<std::int32_t, 9> challengeRecord{0, 0, 0, 0, 999999, 9999, 0, 0, 0};
    // The challenges the win met (bits below), for the bar's line.
    static constexpr std::uint32_t kClickChallengeMet = 1, kTimeChallengeMet = 2, kTryChallengeMet = 4;
    std::uint32_t challengesMet = 0;
    CoinReward clickReward, timeReward;
    std::vector<RewardRule> rewardRules;
    RewardRule pendingRule;

    // Result state
    bool won = false;
    bool failed = false;
    bool resultShown = false;
    bool clickConsumed = false;
    bool unsavedChanges = false;
    // Counts build-mode edits: whoever keeps the edit history looks at the
    // board again when it moves.
    std::uint64_t edits = 0;
    // A build-mode edit: unsaved, and counted.
    void markEdited() {
        unsavedChanges = true;
        ++edits;
    }
    // The presses and releases of this attempt in play (not build mode, not
    // a replay), at the level time they came: what a won level keeps as its
    // solution.
    struct PlayStep {
        float time = 0.f;
        float x = 0.f, y = 0.f;
        bool press = false;
    };
    std::vector<PlayStep> playLog;
    // Hints shown in this attempt: a hinted win meets no challenge.
    std::int32_t hintsUsed = 0;
    bool drawEnabled = true;

    // Explosion and intro
    bool blastActive = false;
    SimClock blastClock;
    float blastDuration = 1.5f;
    SimClock introClock;
    float introDuration = 2.f;

    // Information bar
    Segment* hovered = nullptr;
    bool hovering = false;
    SimClock hoverClock;
    float hoverDelay = 0.5f;
    sf::Color barColour{235, 79, 51};
    // The same colour without rounding, so slow easing is not lost.
    std::array<float, 3> barColourExact{235.f, 79.f, 51.f};
    // The powered cables' colour marks of the frame being drawn: the cables
    // add theirs while drawn, drawBoard draws them all in one call.
    std::vector<sf::Vertex> cableMarks;
    std::array<sf::Color, 3> barTargets{};
    sf::Text barText;
    std::string barShownText, barTargetText;
    SimClock barTextClock;
    float barFade = 0.7f;
    std::vector<Tip> tips;
    bool tipShown = false;
    std::string tipText;
    std::int32_t tipIndex = -1;
    float tipInterval = 60.f;
    float tipDuration = 10.f;
    // For this long after the level starts its line (number and name) wins
    // over a tip, so the player learns which level this is.
    float nameSeconds = 4.f;
    SimClock tipIntervalClock, tipClock;
    // Text the palette shows in the bar while it is open (mode 5).
    std::string paletteText;

    Level();
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void attach(BoardHost* h);

    // Level file. load() reads host->levelPath(name); loadFile() any path.
    // A malformed number refuses the whole file and leaves this level as it
    // was before the call only in the sense that the caller must drop it.
    std::optional<LevelLoadError> load(const std::string& name);
    std::optional<LevelLoadError> loadFile(const std::filesystem::path& path, const std::string& name);
    // Reads a level from text held in memory; `label` names it in messages.
    std::optional<LevelLoadError> loadText(std::string_view text, const std::string& label,
                                           const std::string& name);
    bool save();
    bool saveCamera();
    bool saveChallengeLimits();
    // The text save() writes (header and records).
    std::string serializeLevel() const;
    std::filesystem::path filePath() const;

    void start();
    virtual void tick(float dt);
    // The per-frame work that does not draw (steps 1-10 and 12 of a frame).
    void simulate(float dt);
    void drawBoard(sf::RenderTarget& target);
    // The segments drawn after the cables, ordered by layer (file order
    // among equal layers): no cables, nothing invisible. Rebuilt on every
    // call into a buffer the level keeps; valid until the next call.
    const std::vector<Segment*>& drawList() const;

    Segment* handleClick(float x, float y, std::int32_t action, bool& hit, bool replaying);
    Segment* segmentAt(float x, float y, bool& found);
    IONode* findFreeNodeNear(float radius, bool& found, Segment* moving, IONode* node);
    void removeUnlinked();
    void notifyModeChange(std::int32_t newMode, std::int32_t oldMode);
    std::string getName() const { return fileName; }

    void addSegment(Segment* s, bool attachIt);
    void removeSegment(Segment* s);
    IONode* findNode(std::uint32_t id);
    void explode(Segment* bomb);
    void countClick();
    void checkResult();
    void onWon();

    // Radio network.
    bool anyDisruptorActive();
    void updateFixedRadios(IONode* changedNode, std::uint32_t value);
    void updateDynamicRadios();
    struct SubLevelData {
        std::vector<std::uint32_t> inputs, outputs;
        std::int32_t serial = -1;
    };
    void setSubLevelData(const SubLevelData& data);

    // Play time: accumulated, plus the clock unless paused.
    float playTime() const { return playAccumulated + (playPaused ? 0.f : playClock.seconds()); }

    // Information bar and tips.
    void setBarText(const std::string& s);
    void showTip(const std::string& text);
    void pickTip();
    void trackHover();
    void updateBar(float dt);
    void drawInfoBar(sf::RenderTarget& target);
    std::string levelLine() const;
    // The bar's line for a loss: what happened, and that the level restarts.
    std::string lossLine(bool timedBomb) const;
    // The bar's line for a win: "Level complete.", the challenges it met and,
    // until the player continues, the invitation to click.
    std::string winLine() const;

    // Loading helpers: the node-id index answers findNode in constant time
    // while a file is read; it is built by start() and dropped afterwards.
    void buildNodeIndex();
    void dropNodeIndex();

private:
    void advanceClocks(float dt);
    void markResultPath(bool win);
    void indexNode(IONode* n);
    std::unordered_map<std::uint32_t, IONode*> nodeIndex_;
    std::vector<IONode*> nodeTable_;
    bool nodeTableUsed_ = false;
    bool nodeIndexValid_ = false;
    // The draw list and the buffer it is sorted through, kept between frames.
    mutable std::vector<Segment*> drawList_, drawListSorted_;
};

} // namespace wirl
