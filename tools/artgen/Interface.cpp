#include "Artgen.h"
namespace artgen {
void makeInterface(const Context&) {}
}  // namespace artgen
