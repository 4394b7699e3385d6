#include "Artgen.h"
namespace artgen {
void makeEffects(const Context&) {}
}  // namespace artgen
