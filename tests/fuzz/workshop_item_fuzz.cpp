// Fuzzes the reader of Workshop item files, which come from the store on
// disk: whatever the bytes, reading either refuses them with a reason or
// gives a record that is written and read back unchanged.
#include "platform/Workshop.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto record = wirl::platform::parseItemFile(text, &why);
    if (!record) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (!record->previewFile.empty() &&
        (record->previewFile.find('/') != std::string::npos || record->previewFile == ".."))
        std::abort();
    const auto again = wirl::platform::parseItemFile(wirl::platform::formatItemFile(*record));
    if (!again || again->title != record->title || again->description != record->description ||
        again->visibility != record->visibility || again->owner != record->owner ||
        again->timeCreated != record->timeCreated || again->timeUpdated != record->timeUpdated ||
        again->previewFile != record->previewFile)
        std::abort();
    return 0;
}
