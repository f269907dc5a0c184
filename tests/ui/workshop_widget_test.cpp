/*
 * Checks WorkshopWidget against UploadHost, a fake host whose upload status each test sets by
 * hand. The widget is opened under its kGroup and driven through the host's clicks, typing and
 * frames. Results are read from the recorded uploads, the reset count, the popups and the widget
 * list. The cases cover one upload of the typed texts, the single popup and closing after an ended
 * upload, and the reset done when the screen opens.
 */
#include "FakeUiHost.h"
#include "ui/WidgetRegistry.h"
#include "ui/WorkshopWidget.h"

#include <gtest/gtest.h>

using namespace wirl;

namespace {

// A game whose upload status the test sets, recording the uploads asked for.
struct UploadHost : test::FakeUiHost {
    UploadStatus status;
    std::vector<std::pair<std::string, std::string>> uploads;
    int resets = 0;
    void capturePreview(const std::string& title, const std::string& description) override {
        uploads.emplace_back(title, description);
        // Marking the upload as running is what lets the test see that a second press starts
        // nothing.
        status.uploading = true;
    }
    UploadStatus workshopStatus() const override { return status; }
    void resetWorkshopStatus() override {
        ++resets;
        // Clearing the whole status also drops the ended-upload flags, so a widget reading it
        // afterwards sees no old result.
        status = {};
    }
    int popups(const std::string& message) const {
        int n = 0;
        for (const auto& w : list)
            if (w->kind == Widget::Popup && w->group == message) ++n;
        return n;
    }
};

struct WorkshopWidgetTest : testing::Test {
    UploadHost host;
    WorkshopWidget& open() {
        // Opening under kGroup lets the tests later find or remove the screen by that group.
        return addWidget<WorkshopWidget>(host, 500.f, 300.f, static_cast<std::int32_t>(Widget::Centre),
                                         std::string(WorkshopWidget::kGroup));
    }
};

TEST_F(WorkshopWidgetTest, UploadHandsOverTheTypedTextsOnceWhileItRuns) {
    WorkshopWidget& w = open();
    ASSERT_TRUE(w.titleField && w.descriptionField && w.uploadButton && w.openPageButton);
    EXPECT_EQ(w.titleField->maxLength, 40);
    EXPECT_EQ(w.descriptionField->maxLength, 200);
    host.clickCentre(*w.titleField);
    host.type("My list");
    host.clickCentre(*w.descriptionField);
    host.type("Ten levels");

    host.clickCentre(*w.uploadButton);
    host.clickCentre(*w.uploadButton);
    ASSERT_EQ(host.uploads.size(), 1u) << "a second press while uploading starts nothing";
    EXPECT_EQ(host.uploads[0], std::make_pair(std::string("My list"), std::string("Ten levels")));
    host.frame();
    EXPECT_EQ(w.uploadButton->label, "text48...");

    host.clickCentre(*w.openPageButton);
    EXPECT_EQ(host.calls.back(), "action 21");
}

TEST_F(WorkshopWidgetTest, EndedUploadShowsOnePopupAndClosesTheScreen) {
    const std::pair<const char*, bool> cases[] = {{"text47", true}, {"text49", false}};
    for (const auto& [message, succeeded] : cases) {
        open();
        host.status = {};
        host.status.uploadSucceeded = succeeded;
        host.status.uploadFailed = !succeeded;
        host.frame();
        host.frame();
        host.frame();
        // Three frames pass, yet exactly one popup must exist, so later frames must not show it
        // again.
        EXPECT_EQ(host.popups(message), 1) << message;
        for (const auto& w : host.list) EXPECT_NE(w->group, WorkshopWidget::kGroup) << message;
        // Removing the popup keeps it from being counted in the next case.
        removeWidgetGroup(host.list, message);
    }
}

TEST_F(WorkshopWidgetTest, OpeningTheScreenResetsAnEndedUploadButNotARunningOne) {
    host.status.uploadFailed = true;
    open();
    // The failure had already ended when the screen opened, so opening reset it once.
    EXPECT_EQ(host.resets, 1);
    host.frame();
    EXPECT_EQ(host.popups("text49"), 0) << "an old failure is not shown again";

    removeWidgetGroup(host.list, std::string(WorkshopWidget::kGroup));
    host.status = {};
    host.status.uploading = true;
    WorkshopWidget& w = open();
    // A running upload is left alone: the count stays at one from the first opening.
    EXPECT_EQ(host.resets, 1);
    host.frame();
    EXPECT_EQ(w.uploadButton->label, "text48...");
}

} // namespace
