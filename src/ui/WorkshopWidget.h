#pragma once
#include "ui/Widget.h"

#include <string_view>

namespace wirl {

// The Workshop upload form: a title field, a description field, "Upload"
// and a button that opens the Workshop page. Upload hands the texts to the
// game; each frame the form follows the upload's status, shows "Uploading..."
// while it runs and closes itself with a pop-up when it ended.
class WorkshopWidget : public Widget {
public:
    // The group of the key-opened upload screen.
    static constexpr std::string_view kGroup = "steamWorkshopUploadUI";

    Widget* descriptionField = nullptr;
    Widget* titleField = nullptr;
    Widget* uploadButton = nullptr;
    Widget* openPageButton = nullptr;

    WorkshopWidget(UiHost* game, float x, float y, std::int32_t anchor, std::string group);

    // Makes the fields and buttons (they follow the form in the list) and
    // puts an upload that ended earlier back to idle.
    void onRegistered() override;
    void update(float dt) override;
    void onChildClicked(Widget& child) override;

private:
    bool closing_ = false;
};

} // namespace wirl
