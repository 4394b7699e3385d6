#pragma once
// The personal notice strip of the in-game screen, one per slot: short texts for the player alone
// (not enough MP, an item received, a travel refused) slide into a one-line box near the bottom,
// hold for the poster's time, scroll out to the left and make room for the next. Repeats are
// dropped and texts differing only from their amount on are merged into one line.
#include <memory>
#include <string>

#include "ui/InfoItem.h"

namespace qel {

class mFont;
class mGraphics;

// The personal notice strip's line, one per slot (InfoMe::st()).
struct InfoMeState : NoticeLine {
  // The text box's left edge from the slot's width.
  InfoMeState();
};

// The personal notice strip of the in-game screen.
class InfoMe {
 public:
  static InfoMeState& st();
  // The box's left edge on a slot w pixels wide: 132 from 450 pixels, else 82.
  static int limLeftFor(int w);

  // Posts the text (its first NoticeLine::kMaxShown characters), held `speed` updates, in the
  // font; never waits.
  static void addInfo(const std::string& text, int speed, const mFont& font);
  // Hands the text to the auto-play notice hook, then posts it in white, held 20 updates.
  static void addNotice(const std::string& text);
  // The duplicate and merge check of both posting forms: true when the text is not queued.
  static bool isNewInfo(const std::string& text);
  // One tick of the cycle (the in-game screen's update, right after the ticker's).
  static void tick();
  // The strip, unless nothing is shown or a dialog with a centre command is open.
  static void paint(mGraphics& g);
};

}  // namespace qel
