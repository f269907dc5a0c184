// The game instance's side of the Workshop upload: the upload screen, the
// preview picture of the current level and the status the screen shows.
#include "app/GameInstance.h"
#include "app/SteamIF.h"
#include "app/UserFolders.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "base/TextIds.h"
#include "platform/Paths.h"
#include "ui/Theme.h"
#include "ui/WidgetRegistry.h"
#include "ui/WorkshopWidget.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <system_error>

namespace wirl {

namespace fs = std::filesystem;

void GameInstance::showWorkshopUploadScreen() {
    // Opening it again rebuilds it rather than stacking a second form.
    removeWidgetGroup(std::string(WorkshopWidget::kGroup));
    const sf::Vector2u size = windowSize();
    // The form's buttons reach 380 px below its corner: it stands above the
    // information bar (90 px) so that all of it is on screen.
    WorkshopWidget& screen = addWidget<WorkshopWidget>(
        *this, static_cast<float>(size.x) - 384.f, static_cast<float>(size.y) - 90.f - 390.f,
        static_cast<std::int32_t>(Widget::TopLeft), std::string(WorkshopWidget::kGroup));
    // A solid card behind the whole form: the board may be busy under it.
    screen.height = 390;
    screen.fillColor = theme::panel;
    screen.maxAlpha = 255.f;
    screen.hoverFade = false;
}

void GameInstance::capturePreview(const std::string& title, const std::string& description) {
    // Only a playlist whose every level its author has won since the last
    // edit is shared.
    if (const std::vector<std::string> unproven = unprovenLevels(); !unproven.empty()) {
        std::string list;
        for (const std::string& name : unproven) list += (list.empty() ? "" : ", ") + quoteValue(name);
        openPopup(text(textid::kNotSharedUnproven) + " " + list, 0);
        return;
    }
    // The title names the preview file: it must be a plain name.
    std::string why;
    if (!platform::isSafeName(title, &why)) {
        openPopup("This title cannot be used. " + why, 0);
        return;
    }
    // 1-2. The board alone, without widgets or cursor, as the next frame shows it.
    capturedFrame = sf::Image();
    hideInterface = true;
    captureRequested = true;
    tick(0.f);
    captureRequested = false;
    hideInterface = false;
    // 3. The picture goes to the images folder, written whole or not at all.
    // When it cannot be made the playlist is still shared, and the player is
    // told what failed.
    std::string previewPath, previewProblem;
    const fs::path folder = userdata::imagesFolder();
    if (capturedFrame.getSize().x == 0) {
        previewProblem = "no picture of the board could be taken (no window)";
    } else if (!platform::ensureFolder(folder)) {
        previewProblem = "the folder " + folder.string() + " cannot be created";
    } else {
        const std::string levelName = level ? level->getName() : std::string();
        const fs::path image = folder / (title + "_" + levelName + ".jpg");
        const fs::path partial = folder / ("." + title + "_" + levelName + ".part.jpg");
        std::error_code ec;
        if (!capturedFrame.saveToFile(partial.string())) {
            previewProblem = image.string() + " cannot be written";
        } else {
            fs::rename(partial, image, ec);
            if (ec)
                previewProblem = image.string() + " cannot be written: " + ec.message();
            else
                previewPath = image.string();
        }
        if (previewPath.empty()) fs::remove(partial, ec);
    }
    if (!previewProblem.empty()) logLine("Workshop preview: " + previewProblem);
    // 4.
    if (steam)
        steam->uploadPlaylist(title, currentPlaylistFolder.string(), description, previewPath,
                              previewProblem);
}

UploadStatus GameInstance::workshopStatus() const {
    return steam ? steam->getStatus() : UploadStatus{};
}

void GameInstance::resetWorkshopStatus() {
    if (steam) steam->resetStatus();
}

} // namespace wirl
