// The in-game heads-up display: the bar frame and its backing, the touch buttons with their
// pressed faces and symbols, the fire button, the analog pad, the skill slot, the selection and
// command pictures, the command-bar ends, the water splash, the plus sign and the item cell.
#include <string>

#include "Artgen.h"
#include "Canvas.h"

namespace artgen {

namespace {

const RGBA kGold = rgb(0xE8B450), kInk = rgb(0x2A1404), kWhite = rgb(0xFFF6E0);

// A round button face: dark translucent disc with a gold rim; lit when pressed.
void buttonFace(Canvas& c, float size, bool pressed) {
  const float r = size / 2;
  c.fillEllipse(r, r, r - 0.5f, r - 0.5f, pressed ? rgb(0xFFE08A, 0.95f) : rgb(0x6A3A10, 0.9f));
  c.fillEllipse(r, r, r - 2, r - 2, pressed ? rgb(0xF08A2A, 0.85f) : rgb(0x1E120A, 0.6f));
  c.fillEllipse(r, r - r * 0.35f, r * 0.55f, r * 0.25f, rgb(0xFFFFFF, pressed ? 0.35f : 0.15f));
}

void buttons(const Context& ctx, int z) {
  for (bool pressed : {false, true}) {
    Canvas c(34, 34, z);
    buttonFace(c, 34, pressed);
    save(c, zoomPath(ctx, z, pressed ? "hd/button2.png" : "hd/button.png"));
  }
  // The arrow points right; the buttons turn it.
  for (bool pressed : {false, true}) {
    Canvas c(16, 14, z);
    c.fillPolygon({{1, 1}, {15, 7}, {1, 13}}, kInk);
    c.fillPolygon({{2.5f, 3}, {12.5f, 7}, {2.5f, 11}}, pressed ? rgb(0xFFFFFF) : kGold);
    save(c, zoomPath(ctx, z, pressed ? "hd/arrow2.png" : "hd/arrow.png"));
  }
  // The fire button: a larger red disc with a crossed blade.
  for (bool pressed : {false, true}) {
    Canvas c(50, 50, z);
    c.fillEllipse(25, 25, 24.5f, 24.5f, pressed ? rgb(0xFFE08A) : kGold);
    c.fillEllipse(25, 25, 22, 22, pressed ? rgb(0xF04A2A) : rgb(0xA01E14, 0.92f));
    c.fillEllipse(25, 17, 13, 6, rgb(0xFFFFFF, 0.18f));
    c.line(15, 35, 35, 15, 3, kWhite);
    c.line(15, 15, 35, 35, 3, kWhite);
    c.fillEllipse(25, 25, 3, 3, kInk);
    save(c, zoomPath(ctx, z, pressed ? "hd/right2.png" : "hd/right.png"));
  }
}

// A potion flask of one colour.
void flask(const Context& ctx, int z, RGBA liquid, const std::string& rel) {
  Canvas c(20, 20, z);
  c.fillRect(8, 1, 4, 5, rgb(0xD8C8A8));
  c.fillRect(7, 0.5f, 6, 2, rgb(0x8A5A2A));
  c.fillEllipse(10, 12.5f, 7.5f, 7, kInk);
  c.fillEllipse(10, 12.5f, 6.2f, 5.8f, liquid);
  c.fillEllipse(7.5f, 10, 1.8f, 1.4f, rgb(0xFFFFFF, 0.6f));
  save(c, zoomPath(ctx, z, rel));
}

void symbols(const Context& ctx, int z) {
  flask(ctx, z, rgb(0xE0281E), "hd/hpp.png");
  flask(ctx, z, rgb(0x2A6AE8), "hd/mpp.png");
  {  // change target: a cross-hair
    Canvas c(22, 22, z);
    c.fill(
        0, 0, 22, 22,
        [](float x, float y) {
          const float d = std::hypot(x - 11, y - 11);
          return d >= 7.4f && d <= 9;
        },
        kWhite);
    c.fillRect(10, 0.5f, 2, 7, kWhite);
    c.fillRect(10, 14.5f, 2, 7, kWhite);
    c.fillRect(0.5f, 10, 7, 2, kWhite);
    c.fillRect(14.5f, 10, 7, 2, kWhite);
    c.fillEllipse(11, 11, 1.6f, 1.6f, rgb(0xE0281E));
    save(c, zoomPath(ctx, z, "hd/focus.png"));
  }
  {  // chat: a speech bubble on a button face
    Canvas c(34, 34, z);
    buttonFace(c, 34, false);
    c.fillRoundRect(7, 9, 20, 13, 4, kWhite);
    c.fillPolygon({{11, 21}, {16, 21}, {10, 27}}, kWhite);
    for (int i = 0; i < 3; ++i) c.fillEllipse(12 + 5.0f * i, 15.5f, 1.3f, 1.3f, kInk);
    save(c, zoomPath(ctx, z, "hd/chat.png"));
  }
  {  // menu: three bars
    Canvas c(30, 30, z);
    c.fillRoundRect(0.5f, 0.5f, 29, 29, 6, rgb(0x6A3A10, 0.9f));
    c.fillRoundRect(2, 2, 26, 26, 5, rgb(0x1E120A, 0.6f));
    for (int i = 0; i < 3; ++i) c.fillRoundRect(7, 8 + 6.0f * i, 16, 2.6f, 1.2f, kGold);
    save(c, zoomPath(ctx, z, "hd/menu.png"));
  }
  {  // the analog pad's base and knob
    Canvas base(80, 80, z);
    base.fillEllipse(40, 40, 39.5f, 39.5f, rgb(0xE8B450, 0.55f));
    base.fillEllipse(40, 40, 37, 37, rgb(0x1E120A, 0.45f));
    base.fillEllipse(40, 40, 16, 16, rgb(0x1E120A, 0.25f));
    save(base, zoomPath(ctx, z, "hd/analog1.png"));
    Canvas knob(30, 30, z);
    knob.fillEllipse(15, 15, 14.5f, 14.5f, kGold);
    knob.fillEllipse(15, 15, 12.5f, 12.5f, rgb(0x9C5420));
    knob.fillEllipse(13, 11, 6, 4, rgb(0xFFFFFF, 0.3f));
    save(knob, zoomPath(ctx, z, "hd/analog2.png"));
  }
  {  // the skill slot: a square frame with a dark well
    Canvas c(26, 26, z);
    c.fillRoundRect(0, 0, 26, 26, 3, kGold);
    c.fillRoundRect(1.5f, 1.5f, 23, 23, 2, rgb(0x1E120A, 0.8f));
    save(c, zoomPath(ctx, z, "hd/skill.png"));
  }
}

void bars(const Context& ctx, int z) {
  {  // the backing of a bar
    Canvas c(86, 11, z);
    c.fillRoundRect(0, 0, 86, 11, 2, rgb(0x000000, 0.55f));
    save(c, zoomPath(ctx, z, "hd/transparent.png"));
  }
  // The frame over the bars: the level disc on the left and open windows over the HP bar at
  // (52, 7) 82 x 9 and the MP bar at (52, 23) 57 x 7.
  Canvas c(140, 34, z);
  auto inWindow = [](float x, float y) {
    return (x >= 52 && x < 134 && y >= 7 && y < 16) || (x >= 52 && x < 109 && y >= 23 && y < 30);
  };
  c.paint(
      0, 0, 140, 34,
      [&](float x, float y) {
        const bool frame =
            (x >= 48 && x < 138 && y >= 5 && y < 18) || (x >= 48 && x < 113 && y >= 21 && y < 32);
        return frame && !inWindow(x, y);
      },
      [&](float, float y) { return mix(rgb(0x9C5420), rgb(0x4E2208), y / 34); });
  // The level and percentage plate.
  c.fillRoundRect(1, 1, 48, 32, 7, kInk);
  c.fillRoundRect(2, 2, 46, 30, 6, kGold);
  c.fillRoundRect(4, 4, 42, 26, 5, rgb(0x3A1A08, 0.92f));
  save(c, zoomPath(ctx, z, "hd/topbar.png"));
}

void pictures(const Context& ctx, int z) {
  {  // the selection frame: four gold corners
    Canvas c(24, 24, z);
    for (auto [x, y] : {std::pair{0.f, 0.f}, {17.f, 0.f}, {0.f, 17.f}, {17.f, 17.f}}) {
      c.fillRect(x, y + (y ? 5.5f : 0), 7, 1.5f, kGold);
      c.fillRect(x + (x ? 5.5f : 0), y, 1.5f, 7, kGold);
    }
    save(c, zoomPath(ctx, z, "u/select.png"));
  }
  {  // the command picture: a small target mark
    Canvas c(24, 24, z);
    c.fillEllipse(12, 12, 11, 11, kGold);
    c.fillEllipse(12, 12, 9, 9, rgb(0x7A1E10));
    c.fillEllipse(12, 12, 4, 4, kWhite);
    save(c, zoomPath(ctx, z, "u/fc.png"));
  }
  // The command bar's ends: the level socket on the left, the potion socket on the right.
  {
    Canvas c(46, 34, z);
    c.fillRoundRect(0, 0, 46, 34, 6, rgb(0x4E2208));
    c.fillEllipse(24, 17, 15, 15, kGold);
    c.fillEllipse(24, 17, 13, 13, rgb(0x2A1404));
    save(c, zoomPath(ctx, z, "u/c0.png"));
  }
  {
    Canvas c(30, 40, z);
    c.fillRoundRect(0, 0, 30, 40, 6, rgb(0x4E2208));
    c.fillRoundRect(3, 6, 24, 12, 3, rgb(0x6A0E0A));
    c.fillRoundRect(3, 20, 24, 12, 3, rgb(0x0A2A6A));
    save(c, zoomPath(ctx, z, "u/c1.png"));
  }
  // Three frames of a water splash growing.
  for (int f = 0; f < 3; ++f) {
    Canvas c(20, 14, z);
    const float s = 0.55f + 0.22f * f;
    for (int d = 0; d < 5; ++d) {
      const float x = 10 + (d - 2) * 3.6f * s, h = (4 + 5 * (1 - std::abs(d - 2) / 2.0f)) * s;
      c.fillEllipse(x, 13 - h, 1.3f, 1.3f, rgb(0xBFE6FF, 0.9f));
      c.line(x, 13, x, 13 - h + 1, 1, rgb(0x7FC4F0, 0.8f));
    }
    c.fillEllipse(10, 12.8f, 8 * s, 1.2f, rgb(0xE8F6FF, 0.7f));
    save(c, zoomPath(ctx, z, "e/sp" + std::to_string(f) + ".png"));
  }
  {  // the plus sign
    Canvas c(12, 12, z);
    c.fillRoundRect(0, 0, 12, 12, 2, rgb(0x1E7A1E));
    c.fillRect(5, 2, 2, 8, kWhite);
    c.fillRect(2, 5, 8, 2, kWhite);
    save(c, zoomPath(ctx, z, "plus12.png"));
  }
  {  // the item cell: a plain dark square with a thin rim
    Canvas c(28, 28, z);
    c.fillRect(0, 0, 28, 28, rgb(0x5A3A22));
    c.fillRect(1, 1, 26, 26, rgb(0x2A1A10));
    save(c, zoomPath(ctx, z, "Big4.png"));
  }
}

}  // namespace

void makeHud(const Context& ctx) {
  for (int z : kZooms) {
    buttons(ctx, z);
    symbols(ctx, z);
    bars(ctx, z);
    pictures(ctx, z);
  }
}

}  // namespace artgen
