#pragma once
#include "NetButton.h"
#include "board/Segment.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sf {
class Texture;
}

namespace wirl {

// The powered state of the lock's inputs 0, 1 and 2 (each 0 or 1).
using LockPattern = std::array<std::uint8_t, 3>;

// The combination lock (type code 17): it shows a sequence of three-light
// patterns and opens when the last patterns applied to its inputs, oldest
// first, equal that sequence. In build mode its lights edit the shown step
// and two buttons add or remove steps.
class LockSegment : public Segment, public NetButtonOwner {
public:
    enum class Light : std::uint8_t { Off, On, Blink };

    NetButton* addButton = nullptr;
    NetButton* removeButton = nullptr;
    bool buttonsCreated = false;
    bool solved = false;

    // The combination; `entered` is always as long as `solution`.
    std::vector<LockPattern> entered;
    std::vector<LockPattern> solution;
    std::uint32_t length = 0;
    // State at the start of the update, for repeated evaluations within it.
    std::vector<LockPattern> enteredSnapshot;
    std::vector<LockPattern> solutionSnapshot;
    std::uint32_t lengthSnapshot = 0;
    LockPattern current{};
    LockPattern currentSnapshot{};
    bool enteredChanged = false;

    // Shared textures and the sprites drawn with them: the lock's part of
    // its look, made with a display only.
    struct Look : KindLook {
        const sf::Texture* lightOnTexture = nullptr;
        const sf::Texture* lightOffTexture = nullptr;
        const sf::Texture* lightBlinkTexture = nullptr;
        const sf::Texture* markerTexture = nullptr;
        const sf::Texture* markerOtherTexture = nullptr;
        std::array<sf::Sprite, 3> lightSprites;
        sf::Sprite markerSprite;
    };
    // What each light shows (the demonstration's state, kept without textures).
    std::array<Light, 3> lights{Light::Off, Light::Off, Light::Off};

    // The demonstration.
    float pauseTime = 0.f;
    float stepTime = 0.f;
    float stepDuration = 1.5f;
    float pauseDuration = 2.f;
    std::uint32_t step = 0;
    bool demoRunning = false;
    bool pausing = false;
    bool editing = false;
    // Build mode began before the buttons existed: they are made in the next
    // update, never while the game walks the segment list.
    bool buttonsPending = false;

    LockSegment();
    ~LockSegment() override;

    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
    // Drawn beyond the body: never skipped for being out of view.
    bool drawnNearBody() const override { return false; }
    void storeBaseSize() override;
    void reloadTextures() override;
    void createNodes() override;
    void appendState(std::string& out) const override;
    void loadTextures() override;
    void onInputChanged(IONode& node) override;
    std::int32_t onClick(float x, float y) override;
    void onModeChanged() override;
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;
    void onButton(NetButton& button) override;
    bool usesMarks() const override { return true; }

    void forgetButton(NetButton& button) override;

    void setCombination(const std::vector<LockPattern>& patterns);
    // Length of the longest run at the end of `entered` that equals the
    // beginning of `solution`.
    int progress() const;
    void ensureEditButtons();
    // One step of the demonstration; `restart` starts it from the first step.
    void runDemonstration(float dt, bool restart);
    // Centre of light k relative to the lock, before rotation.
    static sf::Vector2f lightOffset(int k) { return {-30.f, -100.f + 100.f * static_cast<float>(k)}; }

private:
    bool inBuildMode() const;
    // The whole combination as a still strip above the lock, the next step
    // wanted framed and a repeat sign where the demonstration starts over,
    // with the patterns fed so far lined up beneath it.
    void drawStrip(sf::RenderTarget& target) const;
};

} // namespace wirl
