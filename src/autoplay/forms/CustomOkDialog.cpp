/*
 * Draws the box from its text at every paint, keeping no layout between frames.
 */
#include "autoplay/forms/CustomOkDialog.h"

#include <vector>

#include "host/GameCanvas.h"
#include "platform/Text.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/Paint.h"

namespace qel {

void CustomOkDialog::paint(mGraphics& g) const {
  // Trailing empty lines are dropped so that "a\n" counts as one line and takes the single-line
  // position. Empty lines before or between others stay and count; a text with nothing else leaves
  // the box blank.
  std::vector<std::string> lines = splitKeepEmpty(str, "\n");
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  const auto& c = GameCanvas::st();
  Paint::drawCustomDialog(30, c.h - 65, c.w - 60, 35, g);
  const mFont& font = mFont::tahoma_7b_white();
  if (lines.size() == 1) {
    font.drawString(g, lines[0], c.hw, c.h - 48, mFont::kAlignCentre);
  } else if (lines.size() >= 2) {
    font.drawString(g, lines[0], c.hw, c.h - 60, mFont::kAlignCentre);
    font.drawString(g, lines[1], c.hw, c.h - 48, mFont::kAlignCentre);
  }
}

}  // namespace qel
