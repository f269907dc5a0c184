#pragma once
#include "board/LevelRoles.h"
#include "board/Segment.h"
#include "gates/TargetSegment.h"

#include <string>
#include <vector>

namespace sf {
class Font;
}

namespace wirl {

// The bombs. The explosive (trigger 0) blows up when its input carries a
// current it does not accept; the defuse bomb (trigger 1) blows up when its
// countdown runs out before it has been powered. Both start as type code 11
// so the level files them as bombs; trigger 1 turns the code into 19.
class FuseSegment : public Segment, public LevelBomb {
public:
    const sf::Font* font = nullptr;
    std::vector<std::uint32_t> acceptedCurrents{0};
    std::int32_t explosionThreshold = 0;
    bool triggered = false;
    bool defused = false;
    bool exploding = false;
    bool smokeStarted = false;
    bool blastStarted = false;
    std::int32_t explosionTrigger = 0;
    float detonationTime = 2000.f;
    float countdownLength = 2000.f;
    float elapsed = 0.f;
    // Set once the bomb has asked the level to blow the board away.
    bool blownUp = false;
    AnimationChild blastAnimation;
    AnimationChild smokeAnimation;

    FuseSegment();

    void createNodes() override;
    void appendState(std::string& out) const override;
    void onInputChanged(IONode& node) override;
    void update(float dt) override;
    void reloadTextures() override;
    void setLevel(Level* level) override;
    void setPosition(float x, float y) override;
    void drawOverlay(sf::RenderTarget& target) override;
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;

    bool isTriggered() const override { return triggered; }

    // 0 explosive (code 11, icon 15), 1 defuse bomb (code 19, icon 16); other
    // values are kept but change neither code nor icon.
    void setExplosionTrigger(std::int32_t trigger);
    // Seconds left on the countdown.
    float remaining() const { return countdownLength - elapsed; }
    // The countdown as shown: whole seconds, a point and tenths; "0.0" once
    // it has run out.
    static std::string countdownText(float remaining);

private:
    void runBlast();
    void drawAccepted(sf::RenderTarget& target);
};

} // namespace wirl
