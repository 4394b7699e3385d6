#pragma once
// Which GL context is current on the running thread. A context is named by a generation number
// that is never reused, so a texture of a destroyed context is never deleted in another.
#include <cstdint>

namespace qel::glcontext {

// The generation of the context current on this thread, 0 when none.
uint64_t current();
void setCurrent(uint64_t generation);
uint64_t newGeneration();
// Whether a context of this generation still exists.
bool alive(uint64_t generation);
void destroyed(uint64_t generation);

}  // namespace qel::glcontext
