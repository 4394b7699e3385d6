#pragma once
// The text lines of the heads-up display read over any sky, the client's white clouds included:
// each stands on a translucent dark backing one line pitch high, through which the map shows
// dimmed.
#include <string>

namespace qel {

class mFont;
class mGraphics;

namespace hud {

constexpr int kLinePitch = 12;  // the display's line pitch
constexpr int kBackingPad = 2;  // the backing's margin left and right of the text
constexpr int kBackingColor = 0x000000;
constexpr float kBackingAlpha = 0.7f;

// The backing of a text drawn at (x, y) with an alignment (0 left, 1 right, 2 centred on x).
void backing(mGraphics& g, const mFont& font, const std::string& text, int x, int y, int align);
// The backing, then the text over it with the display's grey shadow.
void backedLine(mGraphics& g, const mFont& font, const std::string& text, int x, int y,
                int align = 0);

}  // namespace hud
}  // namespace qel
