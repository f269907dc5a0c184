#include "Common.h"
namespace ag {
void makeAnims(Ctx&) {}
} // namespace ag
