// Fuzzes the settings reader: any text applies without a fault, every
// value it keeps is in range, and what the game writes for it reads back
// to the same settings.
#include "FuzzSupport.h"
#include "app/Settings.h"

#include <cmath>

using namespace wirl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    Settings settings;
    for (const SkippedLine& skipped : applySettingsLines(settings, fuzz::asText(data, size)))
        if (skipped.line < 1 || skipped.reason.empty())
            fuzz::fail("a skipped line without a number or reason");
    for (float volume : {settings.masterVolume, settings.musicVolume, settings.sfxVolume})
        if (!(volume >= 0.f && volume <= 1.f)) fuzz::fail("a volume outside 0..1");

    const std::string text = formatSettings(settings);
    Settings back;
    if (!applySettingsLines(back, text).empty()) fuzz::fail("the written settings skip a line");
    if (formatSettings(back) != text) fuzz::fail("the written settings read back differently");
    return 0;
}
