#pragma once
// The personal notice strip of the in-game screen, one per slot.
//
// Minimal form for the dialog answers, the item results and the dispatcher: posting a notice
// puts it in the waiting list.
#include <memory>
#include <string>

#include "platform/MyVector.h"
#include "ui/InfoItem.h"

namespace qel {

class mFont;

struct InfoMeState {
  MyVector<std::shared_ptr<InfoItem>> infoWaitToShow;  // oldest first
};

class InfoMe {
 public:
  static InfoMeState& st();
  // Posts the text, held `speed` updates, in the font.
  static void addInfo(const std::string& text, int speed, const mFont& font);
  // Hands the text to the auto-play notice hook, then posts it in white, held 20 updates.
  static void gameAA(const std::string& text);
  // Per frame: the strip's step (nothing moves until the strip lands).
  static void gameAA() {}
};

}  // namespace qel
