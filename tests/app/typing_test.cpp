// Typing as the window delivers it: every press (held keys' repeats too),
// every character whole, Backspace. A burst within one frame reaches each
// kind of text field in order, and no typed key acts as a key command.
#include "AppFixture.h"
#include "app/EventRouter.h"
#include "app/GameInstance.h"
#include "board/Level.h"
#include "gates/LevelText.h"
#include "ui/MenuIds.h"
#include "ui/MenuWidget.h"
#include "ui/SegmentSelectorWidget.h"
#include "ui/Widget.h"
#include "ui/WorkshopWidget.h"

#include <SFML/System/Utf.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using namespace wirl;
using namespace wirl::apptest;
using K = sf::Keyboard;

namespace {

// Builds a value-initialised key event, so every modifier other than shift stays false; the int
// code is cast straight to a key enumerator.
sf::Event keyEvent(sf::Event::EventType type, int code, bool shift) {
    sf::Event e{};
    e.type = type;
    e.key.code = static_cast<K::Key>(code);
    e.key.shift = shift;
    return e;
}

// Maps a typed character to the key that produces it: upper and lower case share a key, and burst
// tells them apart by the shift flag alone. For example, 'B' and 'b' both give K::A + 1, '!' gives
// Num1 (with shift in burst), and "\b" gives BackSpace.
int keyOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return K::A + static_cast<int>(c - U'a');
    if (c >= U'A' && c <= U'Z') return K::A + static_cast<int>(c - U'A');
    if (c >= U'0' && c <= U'9') return K::Num0 + static_cast<int>(c - U'0');
    if (c == U' ') return K::Space;
    if (c == U'!') return K::Num1;
    if (c == U'\b') return K::BackSpace;
    return K::Unknown; // an umlaut on a keyboard without its own key
}

// What the window hands over for fast typing, all before the next frame:
// each key's press, its character and its release, except that a release
// followed at once by a press of the same key is taken for a repeat and
// not delivered ("\b" is Backspace).
std::vector<sf::Event> burst(const std::u32string& typed) {
    std::vector<sf::Event> out;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char32_t c = typed[i];
        const int code = keyOf(c);
        // Only capitals and '!' are typed with shift; every other character, including Backspace
        // and the Unknown-key letters, arrives unshifted.
        const bool shift = (c >= U'A' && c <= U'Z') || c == U'!';
        out.push_back(keyEvent(sf::Event::KeyPressed, code, shift));
        sf::Event text{};
        text.type = sf::Event::TextEntered;
        // Backspace is delivered as character 8 as well as a BackSpace press, so fields that edit
        // on either path are both exercised.
        text.text.unicode = c == U'\b' ? 8 : static_cast<sf::Uint32>(c);
        out.push_back(text);
        // Traced on the test's words, the first 'k' of "kk" keeps no release, so the second 'k'
        // press arrives while K is still held. The same holds for the two spaces and the two
        // Backspaces. The characters mapping to Unknown are never taken for repeats, so each of
        // the three non-ASCII letters gets its own release.
        const bool repeated = i + 1 < typed.size() && code != K::Unknown && keyOf(typed[i + 1]) == code;
        if (!repeated) out.push_back(keyEvent(sf::Event::KeyReleased, code, shift));
    }
    return out;
}

// Expected texts are compared as UTF-8 bytes, which is what the fields' text and getInput values
// are compared against.
std::string utf8(const std::u32string& s) {
    std::string out;
    sf::Utf32::toUtf8(s.begin(), s.end(), std::back_inserter(out));
    return out;
}

// A game in build mode on the one level of the custom playlist "Mine".
struct TypingGame {
    // The asset set itself holds a level with id 1, while the level opened below comes from the
    // custom playlist written in the constructor, whose list line "board" names board.clvl (id
    // 50).
    Assets assets{{{"one", levelWithId(1)}}};
    std::unique_ptr<GameInstance> game;
    // One filter lives as long as the game, so a key left held by one event is still held for the
    // next, and each new TypingGame starts with nothing held.
    KeyRepeatFilter keys;
    TypingGame() {
        // The playlist files are written before the GameInstance is constructed; the calls after
        // it then open that playlist, load level 50 and switch build mode on.
        writeFile(assets.customPlaylist("Mine") / "Mine.playlist", "board\n");
        writeFile(assets.customPlaylist("Mine") / "board.clvl", levelWithId(50));
        game = std::make_unique<GameInstance>(assets.root, false);
        game->openPlaylist("Mine");
        game->loadLevel(50, true, true, false);
        game->setMode(1);
        game->buildStaticWidgets();
        game->toggleBuildMode(true, true);
    }
    void send(const std::vector<sf::Event>& events) {
        // Events go through routeEvent one by one in burst order, all before any tick, just as a
        // window would hand them over within one frame.
        for (const sf::Event& e : events) routeEvent(*game, keys, e);
    }
    // Returns the first text field with that purpose, skipping widgets of other kinds with the
    // same purpose, or null if there is none.
    Widget* withPurpose(std::int32_t purpose) const {
        for (const auto& w : game->widgets)
            if (w->purpose == purpose && w->kind == Widget::TextField) return w.get();
        return nullptr;
    }
    void focus(Widget& w) {
        const sf::IntRect r = w.rect();
        // Clicks 5 px inside the field's bottom-left corner, calling onPointer with 0 and then 1
        // at the same point.
        game->onPointer(static_cast<float>(r.left + 5), static_cast<float>(r.top + r.height - 5), 0);
        game->onPointer(static_cast<float>(r.left + 5), static_cast<float>(r.top + r.height - 5), 1);
        // A fatal failure here only leaves focus(); the loop in the test notices it through
        // HasFailure.
        ASSERT_TRUE(w.focused);
    }
};

} // namespace

TEST(Typing, ABurstWithinOneFrameReachesEveryKindOfTextFieldInOrder) {
    // The trailing "xy\b\b" must be erased by the two Backspaces, leaving exactly the expected
    // text. The letters 'i' and 'b' inside the words are the ones checked below for having
    // triggered no command.
    const std::u32string words = U"Bikke  riide! \u00e4\u00d6\u00dfxy\b\b";
    const std::string expected = utf8(U"Bikke  riide! \u00e4\u00d6\u00df");
    const struct Field {
        const char* name;
        std::u32string typed;
        std::string expected;
        // Opens the field and gives its text.
        std::function<std::function<std::string()>(TypingGame&)> open;
    } fields[] = {
        {"the text piece on the board", words, expected,
         [](TypingGame& g) -> std::function<std::string()> {
             // The text piece is reached by choosing selector category 3 and scrolling one entry.
             // The piece is then picked up and set down with two pointer calls at the same point,
             // after which it is still the target of typing.
             g.game->onRightRelease(200.f, 200.f, 1);
             g.game->selector->selectCategory(3);
             g.game->selector->scrollEntries(1);
             g.game->onPointer(200.f, 200.f, 1);
             auto* text = dynamic_cast<LevelText*>(g.game->heldSegment);
             EXPECT_NE(text, nullptr);
             g.game->onPointer(200.f, 200.f, 1); // set down, still typed into
             EXPECT_EQ(g.game->mode(), 7u);
             // The getter copes with a null piece by returning an empty string, so a failed cast
             // gives a failed comparison instead of a crash.
             return [text] { return text ? text->text : std::string(); };
         }},
        {"a playlist's name", words, expected,
         [](TypingGame& g) -> std::function<std::string()> {
             g.game->toggleMainMenu();
             g.game->mainMenu()->showPage(menupage::kPlaylists);
             Widget* f = g.withPurpose(Widget::PlaylistName);
             EXPECT_NE(f, nullptr);
             g.focus(*f);
             return [f] { return f->getInput(); };
         }},
        {"a level's name", words, expected,
         [](TypingGame& g) -> std::function<std::string()> {
             g.game->toggleMainMenu();
             g.game->mainMenu()->showPage(menupage::kLevels);
             Widget* f = g.withPurpose(Widget::LevelName);
             EXPECT_NE(f, nullptr);
             g.focus(*f);
             return [f] { return f->getInput(); };
         }},
        {"the store title", words, expected,
         [](TypingGame& g) -> std::function<std::string()> {
             g.game->showWorkshopUploadScreen();
             Widget* f = nullptr;
             for (const auto& w : g.game->widgets)
                 if (auto* form = dynamic_cast<WorkshopWidget*>(w.get())) f = form->titleField;
             EXPECT_NE(f, nullptr);
             g.focus(*f);
             return [f] { return f->getInput(); };
         }},
        {"a challenge box", U"1 2x3345\b", "12334",
         [](TypingGame& g) -> std::function<std::string()> {
             // A challenge box keeps digits only: "1 2x3345\b" loses the space and the x, and the
             // Backspace removes the final 5, giving "12334". The "33" also passes through as a
             // held-key repeat.
             g.game->showChallengeEditor();
             Widget* f = g.withPurpose(Widget::ClickChallenge);
             EXPECT_NE(f, nullptr);
             g.focus(*f);
             return [f] { return f->getInput(); };
         }},
    };
    // Each field gets a fresh game, so nothing typed or held carries over to the next field.
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        TypingGame g;
        const std::function<std::string()> typedText = field.open(g);
        // Stops the whole test once opening a field has failed, since its getter may point at
        // nothing.
        if (HasFailure()) return;
        const std::size_t levels = g.game->catalogue.size();
        g.send(burst(field.typed));
        // One 1/60 s tick lets anything queued from the burst be applied before the text is read.
        g.game->tick(1.f / 60.f);
        EXPECT_EQ(typedText(), field.expected);
        EXPECT_EQ(g.game->catalogue.size(), levels) << "the typed i made no level";
        EXPECT_TRUE(g.game->buildMode()) << "the typed b left build mode alone";
    }
}

TEST(Typing, AHeldKeyGivesOneCommandAndOnlyBackspaceRepeats) {
    KeyRepeatFilter keys;
    // press returns true only when the key is not already held, so a held key's repeats yield no
    // second command.
    EXPECT_TRUE(keys.press(K::R));
    EXPECT_FALSE(keys.press(K::R)) << "a repeat of a held key";
    EXPECT_FALSE(keys.press(K::R));
    keys.release(K::R);
    EXPECT_TRUE(keys.press(K::R)) << "pressed again after its release";
    // BackSpace is never kept as held, so every repeat of it is accepted.
    EXPECT_TRUE(keys.press(K::BackSpace));
    EXPECT_TRUE(keys.press(K::BackSpace)) << "holding Backspace erases on";
    EXPECT_TRUE(keys.press(K::Unknown)) << "keys without a code are never held";
    EXPECT_TRUE(keys.press(K::Unknown));
    // Every call counts, accepted or not: four R presses, two BackSpace and two Unknown make 8.
    EXPECT_EQ(keys.pressesSeen, 8u);
    EXPECT_EQ(keys.lastPressed, K::Unknown);
    // Released in another window: the release never arrives here.
    EXPECT_TRUE(keys.held(K::R));
    // clear forgets all held keys, so R is accepted again without a release.
    keys.clear();
    EXPECT_TRUE(keys.press(K::R));
}
