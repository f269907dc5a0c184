/*
 * A test host that implements UiHost: it owns the widget list, gives fixed answers for the font,
 * textures, text and window size, and records each request a widget makes of the game, as strings
 * in calls and as entries in volumes. Tests set mouse and buttonHeld directly to control what
 * widgets read. They feed input through click, clickCentre and type, and advance time with frame,
 * which first removes the groups queued earlier and then updates every widget.
 */
#pragma once
#include "ui/UiHost.h"
#include "ui/Widget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/Font.hpp>
#include <string>
#include <utility>
#include <vector>

namespace wirl::test {

// A game stand-in: owns the widget list, removes queued groups at frame
// start as the game does, and records what the widgets asked for.
class FakeUiHost : public UiHost {
public:
    WidgetList list;
    // Group removals wait here until the next frame(), so a widget can queue its own group while
    // it is being updated or routed.
    std::vector<std::string> pending;
    // Starts far outside the window, so no widget sees the pointer until a test moves it.
    sf::Vector2i mouse{-1000, -1000};
    bool buttonHeld = false;
    bool measure = false;
    const sf::Font* font = nullptr;
    // Host requests as text, such as "option 16 1" or "rename 2 name"; tests compare the whole
    // vector.
    std::vector<std::string> calls;

    WidgetList& widgetList() override { return list; }
    const sf::Font* mainFont() const override { return font; }
    const sf::Texture* findTexture(TextureSet, std::uint32_t) const override { return nullptr; }
    // The text for an id is "text" plus the id, so 9 gives "text9" and a test can see which string
    // a widget asked for.
    std::string text(std::uint32_t id) const override { return "text" + std::to_string(id); }
    bool canMeasureText() const override { return measure; }
    sf::Vector2u window{1920, 1080};
    sf::Vector2u windowSize() const override { return window; }
    sf::Vector2i mousePixel() const override { return mouse; }
    bool leftButtonHeld() const override { return buttonHeld; }
    // Computed from the list, so adding a Popup widget makes this true at once.
    bool isPopupOpen() const override { return anyPopup(list); }
    void playSound(Sound) override {}
    void queueWidgetGroupRemoval(const std::string& group) override { pending.push_back(group); }
    void runAction(std::int32_t action, Widget&) override { log("action", action); }
    void createLevelFromInterface() override { calls.push_back("createLevel"); }
    void setOption(std::int32_t action, bool value) override {
        calls.push_back("option " + std::to_string(action) + " " + std::to_string(value));
    }
    void setVolume(std::int32_t channel, float value, bool save) override {
        volumes.push_back({channel, value, save});
    }
    void storeChallenge(std::int32_t purpose, std::uint32_t value) override {
        calls.push_back("challenge " + std::to_string(purpose) + " " + std::to_string(value));
    }
    void saveAndQuit() override { calls.push_back("quit"); }
    void quitWithoutSaving() override { calls.push_back("quitUnsaved"); }
    void answerSaveQuestion(SaveAnswer answer) override {
        // Any answer other than Save or DontSave is logged as "cancel".
        calls.push_back(answer == SaveAnswer::Save       ? "save"
                        : answer == SaveAnswer::DontSave ? "dontSave"
                                                         : "cancel");
    }
    void renameLevelFromPopup(std::uint32_t position, const std::string& name) override {
        calls.push_back("rename " + std::to_string(position) + " " + name);
    }

    // One setVolume call; save separates a value written while dragging from one meant to be
    // stored.
    struct Volume {
        std::int32_t channel;
        float value;
        bool save;
    };
    std::vector<Volume> volumes;

    // The widget part of one game frame: queued groups go first, then every
    // widget is updated in order (walked by index, as the game does).
    void frame(float dt = 0.f) {
        for (const std::string& g : pending) removeWidgetGroup(list, g);
        pending.clear();
        // The size is read again on each pass, so a widget added during an update is reached in
        // the same frame.
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->update(dt);
    }
    // A press and a release at a point, each routed like the game's.
    bool click(int x, int y) {
        mouse = {x, y};
        buttonHeld = true;
        // The press is routed with buttonHeld true and the release with it false, so a widget that
        // reads leftButtonHeld sees the matching state; only the result of the press is returned.
        const bool hit = routePointer(list, x, y, 0);
        buttonHeld = false;
        routePointer(list, x, y, 1);
        return hit;
    }
    void clickCentre(const Widget& w) {
        const sf::IntRect r = w.rect();
        // Integer halving rounds toward the top-left: a 20x20 box at 110,110 is clicked at
        // 120,120.
        click(r.left + r.width / 2, r.top + r.height / 2);
    }
    void type(const std::string& s) {
        // Characters are routed one at a time, in order.
        for (char c : s) routeText(list, c);
    }

private:
    // Appends the label and the value, for example "action 5".
    void log(const char* what, std::int32_t v) {
        calls.push_back(std::string(what) + " " + std::to_string(v));
    }
};

} // namespace wirl::test
