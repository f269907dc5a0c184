#include "Common.h"
namespace ag {
void makeMisc(Ctx&) {}
} // namespace ag
