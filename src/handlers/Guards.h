#pragma once
// The cases' own catches: an ordinary failure (any std::exception but std::bad_alloc) ends the
// guarded steps, printed (ordinary) or not (quietly); std::bad_alloc and anything else go on.
#include <exception>
#include <new>
#include <utility>

#include "platform/GameError.h"

namespace qel {

template <class F>
bool ordinary(const char* boundary, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    printBoundary(boundary, e);
  }
  return false;
}

template <class F>
bool quietly(F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace qel
