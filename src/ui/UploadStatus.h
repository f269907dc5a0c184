#pragma once
#include <string>

namespace wirl {

// Where the Workshop upload stands: the pending upload's texts and the three
// status flags. At most one of the flags is set.
struct UploadStatus {
    std::string title;
    std::string contentFolder;
    std::string description;
    std::string previewFile;
    // Why the preview image could not be made (the item is shared without
    // one), or empty.
    std::string previewProblem;
    bool uploading = false;
    bool uploadSucceeded = false;
    bool uploadFailed = false;
};

} // namespace wirl
