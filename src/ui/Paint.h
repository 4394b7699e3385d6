#pragma once
// The shared painter of the window chrome of a slot: the standard frame (a brown panel with a
// three-line bevel and, on the touch interface, corner pictures), the bevel alone, the custom
// dialog box, two plain fills, the soft-key bar and its three commands, a message box of centred
// lines and the text-field box. Game pixels, through the slot's zoomed drawing object; each
// operation leaves the colour as its last fill set it.
//
//   Paint::paintFrame(x, y, w, h, g);
//   Paint::paintSoftKeys(g, left, center, right);                // the soft keys
//   Paint::paintTextField(g, focused, x, y, w, textX, textY, text);      // a text field, 27 high
//   Paint::paintCaption(g, caption, x, y, w, h, mFont::tahoma_7b_white());  // fitted to a key
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Command;
class Image;
class mFont;
class mGraphics;

// The soft-key bar's height, one per slot (Paint::st()).
struct PaintState {
  int hTab = 24;  // height of the soft-key bar band; 15 on screens lower than 161
};

// The shared painter of the window chrome.
class Paint {
 public:
  // Colours of the chrome.
  static constexpr int kPanel = 0x642200;
  static constexpr int kSecondFill = 0x923200;
  static constexpr int kBevelOuter = 0x000000;
  static constexpr int kBevelMiddle = 0xD4D4D4;
  static constexpr int kBevelInner = 0x574949;
  static constexpr int kBand = 0x000000;
  static constexpr int kBandLine = 0x888888;
  // The text-field strip: six tiles of kTileW x kTileH. Its rim ends kTileInnerTop rows below a
  // tile's top, focused or not: the field's dark inside begins there.
  static constexpr int kTileW = 29, kTileH = 27;
  static constexpr int kTileInnerTop = 4;
  // The room of the soft-key button's caption from the picture's corner (the picture is 70 x 24):
  // inside its rim, 2 pixels clear of it at the sides.
  static constexpr int kKeyRoomX = 3, kKeyRoomY = 1, kKeyRoomW = 64, kKeyRoomH = 22;

  static PaintState& st();

  // Panel, bevel and, on the touch interface, the border pictures.
  static void paintFrame(int x, int y, int w, int h, mGraphics& g);
  // The same with the panel not painted under the hole, which an opaque fill painted after covers.
  static void paintFrameAround(int x, int y, int w, int h, int hx, int hy, int hw, int hh,
                               mGraphics& g);
  // The bevel and border pictures of paintFrame, without the panel.
  static void paintFrameEdges(int x, int y, int w, int h, mGraphics& g);
  // Panel and a bevel one pixel wider to the right and below; no pictures.
  static void drawCustomDialog(int x, int y, int w, int h, mGraphics& g);
  // A rectangle in the panel fill, and in the second fill.
  static void fillPanelRect(int x, int y, int w, int h, mGraphics& g);
  static void fillSecondRect(int x, int y, int w, int h, mGraphics& g);
  // A fill of the colour set, in the rectangle x, y, w, h but for the part of it under the hole
  // hx, hy, hw, hh, which an opaque fill painted after covers: the same pixels, painted once.
  static void fillAround(mGraphics& g, int x, int y, int w, int h, int hx, int hy, int hw, int hh);
  // A rectangle x, y, w, h.
  struct Hole {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // The same with any number of holes (they may overlap), in bands from the top.
  static void fillAround(mGraphics& g, int x, int y, int w, int h, std::span<const Hole> holes);
  // paintFrameAround with those holes.
  static void paintFrameAround(int x, int y, int w, int h, std::span<const Hole> holes,
                               mGraphics& g);

  // A caption fitted to the room of a key: its lines, the font that draws them and the step from
  // the top of one line to the next.
  struct Caption {
    std::vector<std::string> lines;
    const mFont* font = nullptr;
    int step = 0;
  };
  // Fits a caption to a room w x h: in `font` on as few lines as its words take within w, when
  // those lines, `step` apart (0: the font's height), stand in h (two or more with a pixel to
  // spare above and below); else in the font's smaller twin (mFont::smaller), its lines as much
  // further apart than its height, whether they fit or not. Lines of a font whose marks rise
  // above a line's top (mFont::markRise) are spread, as far as h keeps the top line's marks in,
  // until a row stays clear between them. A line feed breaks a line; a word is never cut, and
  // one wider than w stands on a line of its own.
  static Caption fitCaption(std::string_view caption, int w, int h, const mFont& font,
                            int step = 0);
  // Draws it centred in the room at (x, y): each line centred on x + w / 2, the lines together
  // on y + h / 2.
  static void paintCaption(mGraphics& g, const Caption& caption, int x, int y, int w, int h);
  static void paintCaption(mGraphics& g, std::string_view caption, int x, int y, int w, int h,
                           const mFont& font, int step = 0);
  // The soft-key button (the focused picture when focused) with its top-left corner at (x, y),
  // and its caption in tahoma_7b_yellow fitted to its room.
  static void paintKey(mGraphics& g, std::string_view caption, bool focused, int x, int y);

  // The band behind the soft keys (nothing on the touch interface).
  static void paintSoftKeyBand(mGraphics& g);
  // The three soft-key commands; a missing one paints nothing in its place.
  static void paintSoftKeys(mGraphics& g, const std::shared_ptr<Command>& left,
                            const std::shared_ptr<Command>& center,
                            const std::shared_ptr<Command>& right);
  // A frame with the lines centred in it; the picture is not drawn.
  static void paintLinesFrame(mGraphics& g, int x, int y, int w, int h,
                              const std::vector<std::string>& lines,
                              const std::shared_ptr<Image>& picture);
  // The text-field box (27 high) and its text, left-aligned at (textX, textY): light on the dark
  // box (tahoma_8b_cream, measured as tahoma_8b).
  static void paintTextField(mGraphics& g, bool focused, int x, int y, int w, int textX, int textY,
                             const std::string& text);
  // The same with the text clipped to (x + 3, y + 1, w - 4, h - 4); the clip stays in force.
  static void paintTextFieldClipped(mGraphics& g, bool focused, int x, int y, int w, int h,
                                    int textX, int textY, const std::string& text);

 private:
  // The three outlines; `wider` pixels more to the right and below for the outer two.
  static void bevel(int x, int y, int w, int h, int wider, mGraphics& g);
  static void borders(int x, int y, int w, int h, mGraphics& g);
  static void fieldBox(mGraphics& g, bool focused, int x, int y, int w);
};

}  // namespace qel
