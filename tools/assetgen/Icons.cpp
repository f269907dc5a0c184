#include "Common.h"
namespace ag {
void makeIcons(Ctx&) {}
} // namespace ag
