#pragma once
// Checked reads of a command's argument (Command::p): a missing argument or one of another kind
// throws GameError, so an action that needs its argument ends there.
//
//   const std::string& name = argText(p);           // a text
//   int slot = argInt(p);                           // any integer box whose value fits an int
//   auto item = argAs<std::shared_ptr<Item>>(p, "an item");
//
// An integer argument may be boxed as int8_t, int16_t, int32_t or int64_t.
#include <any>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/GameError.h"

namespace qel {

template <class T>
const T& argAs(const std::any& p, const char* kind) {
  if (const T* v = std::any_cast<T>(&p)) return *v;
  throw GameError(std::string("command argument is not ") + kind);
}

inline int64_t argInteger(const std::any& p) {
  if (const auto* v = std::any_cast<int>(&p)) return *v;
  if (const auto* v = std::any_cast<int16_t>(&p)) return *v;
  if (const auto* v = std::any_cast<int8_t>(&p)) return *v;
  if (const auto* v = std::any_cast<int64_t>(&p)) return *v;
  throw GameError("command argument is not a number");
}

inline int argInt(const std::any& p) {
  const int64_t v = argInteger(p);
  if (v < INT32_MIN || v > INT32_MAX) throw GameError("command argument is not an int");
  return static_cast<int>(v);
}

inline int argShort(const std::any& p) {
  const int64_t v = argInteger(p);
  if (v < INT16_MIN || v > INT16_MAX) throw GameError("command argument is not a short");
  return static_cast<int>(v);
}

inline const std::string& argText(const std::any& p) {
  return argAs<std::string>(p, "a text");
}

}  // namespace qel
