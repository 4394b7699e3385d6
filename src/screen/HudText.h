#pragma once
// The text lines of the heads-up display read over any sky, the client's white clouds included:
// each stands on a translucent dark backing one line pitch high, grown upwards by the rise of the
// marks over its letters, through which the map shows dimmed.
#include <string>
#include <vector>

#include "render/mFont.h"
#include "ui/Paint.h"

namespace qel {

class mGraphics;

namespace hud {

constexpr int kLinePitch = 12;  // the display's line pitch
constexpr int kBackingPad = 2;  // the backing's margin left and right of the text
constexpr int kBackingColor = 0x000000;
constexpr float kBackingAlpha = 0.7f;

// The backing of a text drawn at (x, y) with one of mFont's alignments: a row above the
// text's top, or above its marks where they rise higher (mFont::riseOf), down to a line pitch
// below that top.
Paint::Hole backingOf(const mFont& font, const std::string& text, int x, int y, int align);

// The backings of lines painted one after another: each is filled around those painted before
// it, so that one grown over the line above dims no pixel twice nor that line's text.
class Backings {
 public:
  void add(mGraphics& g, const mFont& font, const std::string& text, int x, int y,
           int align = mFont::kAlignLeft);
  // The backing, then the text over it with the display's grey shadow.
  void line(mGraphics& g, const mFont& font, const std::string& text, int x, int y,
            int align = mFont::kAlignLeft);

 private:
  std::vector<Paint::Hole> painted_;
};

}  // namespace hud
}  // namespace qel
