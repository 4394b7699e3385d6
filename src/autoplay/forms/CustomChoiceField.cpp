/*
 * Turns taps and keys into moves of one index over a fixed option list, which the form reads back
 * when it saves.
 */
#include "autoplay/forms/CustomChoiceField.h"

#include <algorithm>

#include "platform/GameError.h"

namespace qel {

std::string CustomChoiceField::getDisplayText() const {
  // The constructor takes any index unchecked, so the range is tested here before the lookup.
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(options.size())) return "";
  return options[static_cast<size_t>(selectedIndex)];
}

void CustomChoiceField::cycle() {
  const int n = static_cast<int>(options.size());
  if (n == 0) return;
  // Wraps at the end: with 3 options, index 2 becomes 3 and then 0.
  selectedIndex = std::clamp(imod(selectedIndex + 1, n), 0, n - 1);
}

void CustomChoiceField::handleKeyPress(int keyCode) {
  const int n = static_cast<int>(options.size());
  if (n == 0) return;
  switch (keyCode) {
    case -5:
    case 13:
    case 32: cycle(); break;
    case -4:
    // Unlike cycle, these two directions stop at the ends.
    case 39: selectedIndex = std::min(selectedIndex + 1, n - 1); break;
    case -3:
    case 37: selectedIndex = std::max(selectedIndex - 1, 0); break;
    default: break;
  }
}

}  // namespace qel
