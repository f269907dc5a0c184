/*
 * Records each mode change as a (new, old) pair and passes it on to the attached level.
 */
#include "HeadlessHost.h"

#include "Level.h"

namespace wirl {

void HeadlessHost::setMode(std::uint32_t m) {
    const std::uint32_t old = currentMode;
    currentMode = m;
    modeChanges.emplace_back(m, old);
    if (current) current->notifyModeChange(static_cast<std::int32_t>(m), static_cast<std::int32_t>(old));
}

} // namespace wirl
