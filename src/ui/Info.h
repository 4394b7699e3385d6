#pragma once
// The server-notice ticker of the in-game screen, one per slot: world chat lines and server
// announcements slide in along a black band at the top, hold, scroll out and make room for the
// next. Repeats are dropped and notices that differ only in their tail are merged. The band's
// height hI places the heads-up display below it.
#include <memory>
#include <string>

#include "ui/InfoItem.h"

namespace qel {

class mFont;
class mGraphics;

// The notice ticker's line and band height, one per slot (Info::st()).
struct InfoState : NoticeLine {
  int hI = 15;  // 20 while a notice runs, 0 once idle, 15 before the first update
};

// The server-notice ticker of the in-game screen.
class Info {
 public:
  static InfoState& st();
  // Posts the text (its first NoticeLine::kMaxShown characters), held `speed` updates, in the
  // font; never waits.
  static void addInfo(const std::string& text, int speed, const mFont& font);
  // One tick of the cycle (the in-game screen's update, before the notice strip's).
  static void tick();
  // The band: from y 16 while the play-time notice band is shown, else from y 0.
  static void paint(mGraphics& g);
};

}  // namespace qel
