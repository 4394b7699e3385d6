#include "Artgen.h"
namespace artgen {
void makeBackgrounds(const Context&) {}
}  // namespace artgen
