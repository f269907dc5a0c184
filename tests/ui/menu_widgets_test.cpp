#include "FakeUiHost.h"
#include "ui/ColorCustomizerWidget.h"
#include "ui/LevelEntryWidget.h"
#include "ui/LevelManagerWidget.h"
#include "ui/MenuWidget.h"
#include "ui/PlaylistSelectionWidget.h"
#include "ui/PopupWidgetRenameLevel.h"
#include "ui/Popups.h"
#include "ui/SelectionBarWidget.h"
#include "ui/StatsWidget.h"
#include "ui/WidgetRegistry.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wirl::test {
namespace {

// A host with a playlist of levels a, b, c and settings colours.
struct MenuHost : FakeUiHost {
    std::vector<CatalogueEntry> catalogue{{"a", 11, 0}, {"b", 22, 1}, {"c", 33, 2}};
    int stored = 0;
    std::vector<std::uint32_t> loaded;
    std::array<sf::Color, 3> colours{sf::Color(235, 79, 51), sf::Color(178, 34, 34), sf::Color(0, 99, 71)};
    StatsView stats;
    std::vector<std::int32_t> pages;

    std::vector<CatalogueEntry> catalogueEntries() const override { return catalogue; }
    void storeCatalogue(const std::vector<CatalogueEntry>& e) override {
        catalogue = e;
        ++stored;
    }
    void loadLevelAtPosition(std::uint32_t p) override { loaded.push_back(p); }
    sf::Color interfaceColour(std::int32_t slot) const override {
        return colours[static_cast<std::size_t>(slot)];
    }
    void setInterfaceColour(std::int32_t slot, sf::Color c) override {
        colours[static_cast<std::size_t>(slot)] = c;
    }
    StatsView statsView() const override { return stats; }
    void buildMenuPage(std::int32_t page, Widget&) override { pages.push_back(page); }
};

std::vector<std::string> captions(const LevelManagerWidget& m) {
    std::vector<std::string> out;
    for (LevelEntryWidget* r : m.rows()) out.push_back(r->label);
    return out;
}

TEST(LevelManager, MovesTheSelectedLevelAndKeepsItSelectedWithinTheEnds) {
    MenuHost host;
    auto& m = addWidget<LevelManagerWidget>(host, "page", nullptr);
    ASSERT_EQ(captions(m), (std::vector<std::string>{"1.) a", "2.) b", "3.) c"}));

    // Nothing selected: buttons that need a row do nothing.
    host.clickCentre(*m.moveDownButton);
    host.clickCentre(*m.loadButton);
    host.clickCentre(*m.renameButton);
    EXPECT_EQ(host.stored, 0);
    EXPECT_TRUE(host.loaded.empty());
    EXPECT_FALSE(anyPopup(host.list));

    // The first level cannot move up; moving it down swaps it with b, and
    // the selection follows the level to its new line.
    host.clickCentre(*m.rows()[0]);
    ASSERT_NE(m.selectedRow, nullptr);
    EXPECT_EQ(m.selectedRow->getRecord().levelId, 11);
    EXPECT_TRUE(m.selectedRow->selected);
    host.clickCentre(*m.moveUpButton);
    EXPECT_EQ(host.stored, 0);
    host.clickCentre(*m.moveDownButton);
    EXPECT_EQ(captions(m), (std::vector<std::string>{"1.) b", "2.) a", "3.) c"}));
    EXPECT_EQ(host.stored, 1);
    EXPECT_EQ(host.catalogue[0].position, 1u);
    EXPECT_EQ(host.catalogue[1].position, 0u);
    EXPECT_EQ(m.selectedRow, m.rows()[1]);
    EXPECT_FALSE(m.rows()[0]->selected);

    host.clickCentre(*m.moveDownButton);
    host.clickCentre(*m.moveDownButton); // already last
    EXPECT_EQ(captions(m), (std::vector<std::string>{"1.) b", "2.) c", "3.) a"}));
    EXPECT_EQ(host.stored, 2);

    host.clickCentre(*m.loadButton);
    EXPECT_EQ(host.loaded, (std::vector<std::uint32_t>{2}));

    host.clickCentre(*m.renameButton);
    PopupWidgetRenameLevel* rename = nullptr;
    for (auto& w : host.list)
        if (auto* p = dynamic_cast<PopupWidgetRenameLevel*>(w.get())) rename = p;
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->position, 2u) << "the entry chosen, by its place";
}

// Two entries with one id (a level file listed twice, or a copied file):
// each row acts on its own entry, and only the chosen one is marked.
TEST(LevelManager, RowsWithTheSameIdActOnTheEntryChosen) {
    MenuHost host;
    host.catalogue = {{"a", 7, 0}, {"copy of a", 7, 1}, {"b", 9, 2}};
    auto& m = addWidget<LevelManagerWidget>(host, "page", nullptr);
    host.clickCentre(*m.rows()[1]);
    const auto rows = m.rows();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](auto* r) { return r->selected; }), 1);
    EXPECT_TRUE(m.rows()[1]->selected);
    host.clickCentre(*m.loadButton);
    EXPECT_EQ(host.loaded, std::vector<std::uint32_t>{1});
    host.clickCentre(*m.renameButton);
    PopupWidgetRenameLevel* rename = nullptr;
    for (auto& w : host.list)
        if (auto* p = dynamic_cast<PopupWidgetRenameLevel*>(w.get())) rename = p;
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->position, 1u);
    removeWidgetGroup(host.list, rename->group);
    host.clickCentre(*m.moveDownButton);
    EXPECT_EQ(captions(m), (std::vector<std::string>{"1.) a", "2.) b", "3.) copy of a"}));
    host.clickCentre(*m.moveUpButton);
    host.clickCentre(*m.moveUpButton);
    EXPECT_EQ(captions(m), (std::vector<std::string>{"1.) copy of a", "2.) a", "3.) b"}))
        << "the copy moved, not the first entry with its id";
}

// A playlist host that knows which levels were won and which one plays (by
// its place in the playlist).
struct MarkHost : MenuHost {
    std::vector<std::int32_t> solved;
    std::int64_t playing = -1;
    std::string playlist = "Mine";
    bool levelSolved(std::int32_t id) const override {
        return std::find(solved.begin(), solved.end(), id) != solved.end();
    }
    std::int64_t currentLevelPosition() const override { return playing; }
    std::string openPlaylistTitle() const override { return playlist; }
};

TEST(LevelManager, MarksSolvedAndCurrentLevelsNamesThePlaylistAndListsANewLevelAtOnce) {
    MarkHost host;
    host.solved = {11, 33};
    host.playing = 1;
    auto& m = addWidget<LevelManagerWidget>(host, "page", nullptr);
    ASSERT_NE(m.playlistLabel, nullptr);
    EXPECT_EQ(m.playlistLabel->label, "text106: Mine");
    const auto rows = m.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->solved && !rows[0]->current);
    EXPECT_TRUE(!rows[1]->solved && rows[1]->current);
    EXPECT_TRUE(rows[2]->solved && !rows[2]->current);

    // Another level starts: the marker moves in the next update.
    host.playing = 2;
    host.frame();
    EXPECT_TRUE(m.rows()[2]->current);
    EXPECT_FALSE(m.rows()[1]->current);

    // A level added to the playlist shows after a reload, in its place.
    host.catalogue.push_back({"d", 44, 3});
    m.reload();
    EXPECT_EQ(captions(m), (std::vector<std::string>{"1.) a", "2.) b", "3.) c", "4.) d"}));
}

TEST(LevelManager, AHugePlaylistKeepsItsRowsInsideTheBoxAndScrolls) {
    for (const sf::Vector2u window : {sf::Vector2u(1920, 1080), sf::Vector2u(1366, 768)}) {
        MarkHost host;
        host.window = window;
        host.catalogue.clear();
        for (std::uint32_t i = 0; i < 20000; ++i)
            host.catalogue.push_back({"level " + std::to_string(i), static_cast<std::int32_t>(1000 + i), i});
        host.playing = 15000;
        const std::size_t widgetsBefore = host.list.size();
        auto& m = addWidget<LevelManagerWidget>(host, "page", nullptr);
        const LevelsPageLayout& l = m.layout;
        // One row widget a line of the box, however long the playlist.
        EXPECT_EQ(m.rows().size(), l.visibleRows);
        EXPECT_LT(host.list.size() - widgetsBefore, l.visibleRows + 12);
        // The box lies inside the page's panel, above the information bar.
        const sf::FloatRect panel = MenuWidget::pagePanel(window);
        EXPECT_GE(l.list.top, panel.top);
        EXPECT_LE(l.list.top + l.list.height, panel.top + panel.height);
        EXPECT_LE(l.list.top + l.list.height, static_cast<float>(window.y) - 90.f);
        for (LevelEntryWidget* row : m.rows()) {
            const sf::IntRect r = row->rect();
            EXPECT_GE(r.top, static_cast<int>(l.list.top));
            EXPECT_LE(r.top + r.height, static_cast<int>(l.list.top + l.list.height));
        }
        // Opened at the level being played.
        bool currentShown = false;
        for (LevelEntryWidget* row : m.rows()) currentShown = currentShown || row->current;
        EXPECT_TRUE(currentShown);

        // The wheel over the list moves it three lines a notch, never past the ends.
        const std::size_t first = m.firstLine;
        ASSERT_TRUE(
            routeWheel(host.list, static_cast<int>(l.list.left) + 10, static_cast<int>(l.list.top) + 10, -1));
        EXPECT_EQ(m.firstLine, first + 3);
        m.scrollLines(-100000);
        EXPECT_EQ(m.firstLine, 0u);
        EXPECT_EQ(m.rows().front()->label, "1.) level 0");
        // A press at the bottom of the scroll bar shows the end of the list.
        host.click(static_cast<int>(l.scrollBar.left) + 2,
                   static_cast<int>(l.scrollBar.top + l.scrollBar.height));
        EXPECT_EQ(m.rows().back()->label, "20000.) level 19999");
    }
}

// A playlist row opens its playlist once per click, on the release: reading
// a long playlist twice a click doubled the wait.
TEST(PlaylistRow, OpensItsPlaylistOncePerClick) {
    struct Host : FakeUiHost {
        int opened = 0;
        void openPlaylistAndPlay(const PlaylistInfo&) override { ++opened; }
    } host;
    auto& row = addWidget<PlaylistSelectionWidget>(host, "page", nullptr);
    row.x = row.y = 100.f;
    host.clickCentre(row);
    EXPECT_EQ(host.opened, 1);
}

TEST(StatsPanel, RankFramesAndTrophiesFollowTheirThresholds) {
    const std::pair<int, int> ranks[] = {{0, 67},  {4, 67},  {5, 68},  {9, 68},
                                         {10, 69}, {20, 70}, {29, 70}, {30, 71}};
    for (auto [rank, id] : ranks) EXPECT_EQ(StatsWidget::rankFrameId(rank), id) << rank;
    for (int t = 0; t <= 4; ++t) EXPECT_EQ(StatsWidget::trophyId(t), 72 + t);

    MenuHost host;
    host.stats.rank = 12;
    host.stats.trophies = 4;
    auto& panel = addWidget<StatsWidget>(host, 1920.f, 1080.f, "staticwidgets");
    ASSERT_TRUE(panel.rankButton && panel.trophyButton);
    EXPECT_EQ(panel.rankButton->label, "12");
    EXPECT_EQ(panel.rankButton->textureId, 69);
    EXPECT_EQ(panel.trophyButton->textureId, 76);
    EXPECT_EQ(panel.rankButton->rect(), sf::IntRect(1820, 1005, 70, 70));
    EXPECT_EQ(panel.trophyButton->rect(), sf::IntRect(1730, 1005, 70, 70));
    // The panel itself lies outside the window.
    EXPECT_EQ(widgetAt(host.list, 1900, 1000), nullptr);

    // Details open on the trophy and close off it (no detail box texture
    // here, so leaving the trophy closes them).
    EXPECT_TRUE(panel.trackDetail(1730, 1075));
    EXPECT_FALSE(panel.trackDetail(1700, 900));
}

TEST(ColourCustomiser, SlidersEditTheSlotColourAtOnce) {
    MenuHost host;
    auto& c = addWidget<ColorCustomizerWidget>(host, 20.f, "page", nullptr);
    c.colourSlot = 2;
    c.loadFromSettings();
    EXPECT_FLOAT_EQ(c.greenBar->value, 99.f / 255.f);
    // A slider let go at 3 % of its width stores 0 for its channel.
    host.click(c.redBar->rect().left + 6, c.redBar->rect().top + 20);
    EXPECT_EQ(c.redBar->value, 0.f);
    host.frame();
    EXPECT_EQ(host.colours[2], sf::Color(0, 99, 71));
    host.click(c.blueBar->rect().left + 193, c.blueBar->rect().top + 20);
    host.frame();
    EXPECT_EQ(host.colours[2], sf::Color(0, 99, 255));
    EXPECT_TRUE(host.volumes.empty() || host.volumes.back().channel >= 3)
        << "colour channels write no volume";
}

TEST(Menu, TilesShowTheirPageButNotWhileAPopupIsOpen) {
    MenuHost host;
    auto& menu = addWidget<MenuWidget>(host, 0.f, 0.f, 1920, 990, "mainmenueUI");
    ASSERT_NE(menu.tileColumn, nullptr);
    menu.showPage(menupage::kLevels);
    EXPECT_EQ(menu.titleText, "text39");
    makePopup(host, "hello", 0);
    menu.showPage(menupage::kColours);
    EXPECT_EQ(host.pages, (std::vector<std::int32_t>{menupage::kLevels}));
    EXPECT_EQ(menu.titleText, "text39");
}

} // namespace
} // namespace wirl::test
