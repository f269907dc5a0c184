#include "Common.h"
namespace ag {
void makeAudio(Ctx&) {}
} // namespace ag
