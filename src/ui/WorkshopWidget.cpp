/*
 * Builds the playlist-sharing screen and follows the upload through the host. onRegistered adds
 * two text fields, an upload button, a page button and, when some levels are unproven, a red note,
 * all registered in this widget's group and added as its children. Clicking upload reaches
 * onChildClicked, which passes both fields' input to the host's capturePreview. update then reads
 * the host's UploadStatus each frame: it relabels the button while uploading and, once the upload
 * succeeds or fails, shows a popup and queues the whole group for removal. closing_ stops any
 * further reaction after that.
 */
#include "WorkshopWidget.h"

#include "base/TextIds.h"
#include "res/TextTable.h"
#include "ui/ButtonWidget.h"
#include "ui/LabelWidget.h"
#include "ui/Popups.h"
#include "ui/TextFieldWidget.h"
#include "ui/WidgetRegistry.h"

#include <utility>

namespace wirl {

WorkshopWidget::WorkshopWidget(UiHost* game_, float x_, float y_, std::int32_t anchor_, std::string group_)
    : Widget(game_, x_, y_, 384, 230, ScrollBox, true, anchor_, std::move(group_), 0, false, nullptr) {}

void WorkshopWidget::onRegistered() {
    if (!game) return;
    UiHost& host = *game;
    auto button = [&](float bx, float by, std::int32_t action, std::uint32_t textId, sf::Color colour) {
        // Each button is registered with this widget as parent; its clicks come back here through
        // onChildClicked.
        ButtonWidget& b = addWidget<ButtonWidget>(host, bx, by, 300, 40, false, TopLeft, group, action, this);
        b.setLabel(host.text(textId), 20, 0);
        // clickable makes the button shade and ring under the pointer although it has no action of
        // its own, and hoverFade off plus alpha 255 selects the solid button face in draw.
        b.clickable = true;
        b.fillColor = colour;
        b.maxAlpha = 255.f;
        b.hoverFade = false;
        addChild(&b);
        return &b;
    };
    auto field = [&](float fx, float fy, std::int32_t h, std::uint32_t captionId, std::uint32_t placeholderId,
                     sf::Color colour, std::int32_t limit) {
        TextFieldWidget& f = addWidget<TextFieldWidget>(host, fx, fy, 300, h, false, TopLeft, group,
                                                        Printable, NoPurpose, this);
        f.setLabel(host.text(captionId), 20, 0);
        f.placeholder = host.text(placeholderId);
        f.fillColor = colour;
        f.maxLength = limit;
        addChild(&f);
        return &f;
    };
    uploadButton = button(20.f, 300.f, menuaction::kNone, textid::kUpload, theme::teal);
    descriptionField =
        field(20.f, 110.f, 180, textid::kDescription, textid::kEnterDescription, theme::green, 200);
    titleField = field(20.f, 20.f, 80, textid::kTitle, textid::kEnterName, theme::red, 40);
    // The status is reset only when no upload is running, so reopening the screen mid-upload keeps
    // following that upload.
    if (!host.workshopStatus().uploading) host.resetWorkshopStatus();
    openPageButton =
        button(20.f, 344.f, menuaction::kOpenWorkshopPage, textid::kOpenSharedPlaylists, theme::button);
    // Only proven levels are shared: the ones still to win are named.
    const std::vector<std::string> unproven = host.unprovenLevels();
    if (!unproven.empty()) {
        std::string text = host.text(textid::kWinTheseFirst);
        // At most five names are listed; with 8 unproven levels the note shows five names and the
        // more-levels line filled with 3.
        for (std::size_t i = 0; i < unproven.size() && i < 5; ++i) text += "\n" + unproven[i];
        if (unproven.size() > 5)
            text += "\n" + fillText(host.text(textid::kMoreLevels), {std::to_string(unproven.size() - 5)});
        auto& note = addWidget<LabelWidget>(host, 20.f, 392.f, 340, 0, false, TopLeft, group, text, 18, this);
        note.fillColor = theme::red;
        addChild(&note);
    }
}

void WorkshopWidget::update(float dt) {
    Widget::update(dt);
    // Once closing, nothing is re-read, so the popup is made only once while the removal waits in
    // the queue.
    if (!game || closing_) return;
    // A copy of the host's status is read each frame.
    const UploadStatus status = game->workshopStatus();
    if (status.uploadSucceeded || status.uploadFailed) {
        std::string message =
            game->text(status.uploadSucceeded ? textid::kPlaylistShared : textid::kShareFailed);
        // Shared without its preview image: say what failed.
        if (status.uploadSucceeded && !status.previewProblem.empty())
            message += "\n" + game->text(textid::kNotSaved) + "\n" + status.previewProblem +
                       "\nThe playlist was shared without a preview image.";
        makePopup(*game, message, 0);
        // The group is queued with the host rather than destroyed here, since this widget and its
        // parts belong to it.
        game->queueWidgetGroupRemoval(group);
        closing_ = true;
    } else if (status.uploading && uploadButton) {
        // The label changes only while the upload runs; the screen is removed once it ends, so the
        // label is never set back.
        uploadButton->label = game->text(textid::kUploading) + "...";
    }
}

void WorkshopWidget::onChildClicked(Widget& child) {
    // Only the upload button acts here; the page button's click is handled by its action through
    // the host.
    if (&child != uploadButton || !game || closing_) return;
    // A click during a running upload is ignored, so a second capture cannot start.
    if (game->workshopStatus().uploading) return;
    game->capturePreview(titleField ? titleField->getInput() : std::string(),
                         descriptionField ? descriptionField->getInput() : std::string());
}

} // namespace wirl
