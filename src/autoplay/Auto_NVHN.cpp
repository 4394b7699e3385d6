#include "autoplay/Auto_NVHN.h"

#include <cctype>

#include "platform/Slot.h"

namespace qel {

namespace {
constexpr int kNoCounter = 21;
constexpr int kMaxDigits = 9;
}  // namespace

Auto_NVHNState& Auto_NVHN::st() {
  return Slot::current().state<Auto_NVHNState>();
}

void Auto_NVHN::tarnu_AA(const std::string& text) {
  const size_t slash = text.find('/');
  size_t start = slash == std::string::npos ? 0 : slash;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])) &&
         slash - start < kMaxDigits)
    --start;
  if (slash == std::string::npos || start == slash) {
    st().counter = kNoCounter;
    return;
  }
  st().counter = std::stoi(text.substr(start, slash - start));
}

}  // namespace qel
