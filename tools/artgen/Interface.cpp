// Window chrome and controls: the slot-tab handle, frame corners and ornament, soft-key buttons,
// the text-field strip, menu buttons, slot tabs, the title picture and the on-screen keyboard's
// cell pictures.
#include <string>

#include "Artgen.h"
#include "Canvas.h"
#include "Glyphs.h"

namespace artgen {

namespace {

// Draws the client's window chrome and control pictures and writes each one to its own PNG.
// makeInterface loads one bold face, then runs the drawing functions once for each zoom in kZooms;
// the keyboard cells follow once, at zoom 1. Each function lays its shapes out in the same
// unscaled units, gives the zoom to its Canvas and saves through zoomPath, so one set of
// coordinates serves all zooms. Later shapes cover earlier ones, so the order of calls inside a
// function matters, while the functions share only the colours and panel.
const RGBA kGold = rgb(0xE8B450), kGoldDark = rgb(0x8A5A14), kInk = rgb(0x2A1404);

// A raised panel: vertical gradient, dark rim, light inner line at the top.
void panel(Canvas& c, float x, float y, float w, float h, float r, RGBA top, RGBA bottom,
           RGBA rim) {
  // The whole shape is filled with the rim colour first; the gradient then covers all but a 1-unit
  // border, which is what remains as the rim.
  c.fillRoundRect(x, y, w, h, r, rim);
  c.paint(
      x + 1, y + 1, x + w - 1, y + h - 1,
      [&](float sx, float sy) {
        // The nearest point of the inner rectangle serves as corner centre. It is the same centre
        // as the outer shape's, with a radius 1 less, so the rim stays 1 wide round the corners.
        // std::clamp needs its bounds in order, so w and h must be at least 2 * r.
        float cx = std::clamp(sx, x + r, x + w - r), cy = std::clamp(sy, y + r, y + h - r);
        float dx = sx - cx, dy = sy - cy, ri = r - 1;
        return sx >= x + 1 && sy >= y + 1 && sx < x + w - 1 && sy < y + h - 1 &&
               dx * dx + dy * dy <= ri * ri;
      },
      [&](float, float sy) { return mix(top, bottom, std::clamp((sy - y) / h, 0.0f, 1.0f)); });
  // Starts and ends r in from the sides, which keeps the line off the rounded corners.
  c.fillRect(x + r, y + 1.5f, w - 2 * r, 0.75f, shade(top, 1.35f));
}

void slotTabHandle(const Context& ctx, int z, const Face& bold) {
  Canvas c(18, 40, z);
  // The panel is 22 wide on a canvas of 18, so its right rim and right corners lie beyond the
  // picture and the handle ends in a straight cut there.
  panel(c, 0, 0, 22, 40, 6, rgb(0x9A4A18), rgb(0x5A2408), kGold);
  // Three stacked tabs and an arrow pointing left.
  for (int i = 0; i < 3; ++i)
    c.fillRoundRect(5 + i * 1.5f, 8 + i * 4.0f, 9, 6, 1.5f, shade(kGold, 0.8f + 0.1f * i));
  c.fillPolygon({{12, 26}, {6, 30}, {12, 34}}, rgb(0xFFF2C0));
  save(c, zoomPath(ctx, z, "hd/dt.png"));
}

void frameCorner(const Context& ctx, int z) {
  Canvas c(14, 14, z);
  c.fillPolygon({{0, 0}, {14, 0}, {14, 4}, {4, 4}, {4, 14}, {0, 14}}, kInk);
  c.fillPolygon({{0.8f, 0.8f}, {13, 0.8f}, {13, 3}, {3, 3}, {3, 13}, {0.8f, 13}}, kGold);
  c.fillRect(1, 1, 11.5f, 0.8f, rgb(0xFFF0B0));
  c.fillEllipse(3.5f, 3.5f, 3.2f, 3.2f, kInk);
  c.fillEllipse(3.5f, 3.5f, 2.4f, 2.4f, rgb(0xC8201A));
  c.fillEllipse(2.8f, 2.8f, 0.9f, 0.9f, rgb(0xFFB0A0));
  save(c, zoomPath(ctx, z, "hd/bd0.png"));
}

void frameOrnament(const Context& ctx, int z) {
  Canvas c(48, 10, z);
  // Both outlines mirror about (24, 5), the centre of the gem, so a point moved on one side needs
  // its partner moved too.
  c.fillPolygon(
      {{0, 5}, {18, 1.5f}, {24, 0}, {30, 1.5f}, {48, 5}, {30, 8.5f}, {24, 10}, {18, 8.5f}}, kInk);
  c.fillPolygon({{2, 5}, {18, 2.5f}, {24, 1}, {30, 2.5f}, {46, 5}, {30, 7.5f}, {24, 9}, {18, 7.5f}},
                kGold);
  c.fillEllipse(24, 5, 3.4f, 3.4f, kInk);
  c.fillEllipse(24, 5, 2.6f, 2.6f, rgb(0x2A8AD8));
  c.fillEllipse(23.2f, 4.2f, 0.9f, 0.9f, rgb(0xC8ECFF));
  save(c, zoomPath(ctx, z, "hd/bd1.png"));
}

void softKeys(const Context& ctx, int z) {
  Canvas n(70, 24, z), f(70, 24, z);
  panel(n, 0, 0, 70, 24, 7, rgb(0x9C5420), rgb(0x4E2208), kGold);
  panel(f, 0, 0, 70, 24, 7, rgb(0xF0902A), rgb(0x9A3E08), rgb(0xFFF08A));
  save(n, zoomPath(ctx, z, "hd/btnl.png"));
  save(f, zoomPath(ctx, z, "hd/btnlf.png"));
}

// Six 29 x 27 tiles: left end, middle, right end, then the same focused. Dark inside: the field
// texts are white, grey and light brown, each at 4.5:1 or more against the fill.
void textField(const Context& ctx, int z) {
  Canvas c(29, 162, z);
  for (int focus = 0; focus < 2; ++focus) {
    RGBA rim = focus ? rgb(0xFF9A2A) : rgb(0xB08040);
    RGBA fill = focus ? rgb(0x1E1208) : rgb(0x160D06);
    for (int part = 0; part < 3; ++part) {
      // Each tile is 27 high with the field 2 below its top. The focused right end has index 1 * 3
      // + 2 = 5, so its field runs from 137 to 160 inside the tile from 135 to 162.
      float top = 27.0f * (focus * 3 + part) + 2, h = 23;
      // The left end is rounded on its left, the right end on its right; the middle runs on.
      float x0 = part == 0 ? 1 : -8, x1 = part == 2 ? 28 : 37;
      c.fill(
          0, top, 29, top + h,
          [&](float sx, float sy) {
            float cx = std::clamp(sx, x0 + 6, x1 - 6), cy = std::clamp(sy, top + 6, top + h - 6);
            float dx = sx - cx, dy = sy - cy;
            return sx >= x0 && sx < x1 && sy >= top && sy < top + h && dx * dx + dy * dy <= 36;
          },
          rim);
      float t = focus ? 2.0f : 1.2f;
      c.fill(
          0, top, 29, top + h,
          [&](float sx, float sy) {
            // Inset by the rim's thickness t with the radius cut by the same t, so l + rr is still
            // x0 + 6 and the rim is equally thick round the corners.
            float l = x0 + t, r = x1 - t, tt = top + t, b = top + h - t, rr = 6 - t;
            float cx = std::clamp(sx, l + rr, r - rr), cy = std::clamp(sy, tt + rr, b - rr);
            float dx = sx - cx, dy = sy - cy;
            return sx >= l && sx < r && sy >= tt && sy < b && dx * dx + dy * dy <= rr * rr;
          },
          fill);
      // The inner shadow spans 5 to 29, 0 to 29 and 0 to 24 in the three parts: it stops short of
      // the rounded ends and joins up across the tiles.
      c.fillRect(part == 0 ? 5 : 0, top + t + 0.5f, part == 1 ? 29 : 24, 1.5f, shade(fill, 0.6f));
    }
  }
  save(c, zoomPath(ctx, z, "hd/tf.png"));
}

void menuButtons(const Context& ctx, int z) {
  Canvas n(57, 57, z), f(57, 57, z);
  panel(n, 1, 1, 55, 55, 9, rgb(0x8E4A1A), rgb(0x4A1E06), kGold);
  panel(f, 1, 1, 55, 55, 9, rgb(0xF2A040), rgb(0xA04A0C), rgb(0xFFF08A));
  n.strokeRoundRect(4, 4, 49, 49, 7, 0.8f, shade(kGold, 0.7f));
  f.strokeRoundRect(4, 4, 49, 49, 7, 0.8f, rgb(0xFFE0A0));
  save(n, zoomPath(ctx, z, "hd/btnlBig0.png"));
  save(f, zoomPath(ctx, z, "hd/btnlBig1.png"));
}

void slotTabs(const Context& ctx, int z, const Face& bold) {
  for (int i = 1; i <= 6; ++i) {
    for (int own = 0; own < 2; ++own) {
      Canvas c(40, 40, z);
      if (own)
        panel(c, 1, 1, 38, 38, 8, rgb(0x5AC83A), rgb(0x1E6A10), rgb(0xFFF08A));
      else
        panel(c, 1, 1, 38, 38, 8, rgb(0x8E5A2A), rgb(0x462408), kGold);
      std::string digit = std::to_string(i);
      float w = textWidth(bold, digit, 22);
      drawText(c, bold, digit, 20 - w / 2, 28, 22, rgb(0xFFFFFF), 1.2f, kInk);
      // Two pictures for each digit: 3 gives hd/t3.png, and hd/tl3.png for the green one.
      save(c, zoomPath(ctx, z, std::string(own ? "hd/tl" : "hd/t") + digit + ".png"));
    }
  }
}

void title(const Context& ctx, int z, const Face& bold) {
  Canvas c(150, 44, z);
  c.fillEllipse(75, 24, 70, 16, rgb(0x000000, 0.35f));
  const std::string word = "QEL";
  float w = textWidth(bold, word, 34);
  drawText(c, bold, word, 75 - w / 2 + 1.5f, 37.5f, 34, rgb(0x000000, 0.6f), 2.5f,
           rgb(0x000000, 0.6f));
  drawText(c, bold, word, 75 - w / 2, 36, 34, rgb(0xFFD24A), 2.0f, rgb(0x5A1E04));
  // A sheen over the top half of the letters.
  for (int py = 0; py < c.pixelHeight() * 45 / 100; ++py)
    for (int px = 0; px < c.pixelWidth(); ++px) {
      RGBA p = c.pixel(px, py);
      // The red threshold picks the gold fill (red 1.0) and passes over the brown outline (about
      // 0.35) and the black shadow. It reads finished pixels, so the sheen has to come after both
      // drawText calls.
      if (p.a > 0.5f && p.r > 0.8f) c.blendPixel(px, py, rgb(0xFFFFFF), 0.35f);
    }
  save(c, zoomPath(ctx, z, "tt.png"));
}

// Cells of the on-screen keyboard of the portrait client (zoom level 1 only).
void keyboardCells(const Context& ctx, const Face& bold) {
  const RGBA ink = rgb(0x1E4E8C);
  auto cell = [&](const char* name, auto draw) {
    Canvas c(40, 40, 1);
    c.fillEllipse(20, 20, 18, 18, rgb(0x1E4E8C, 0.18f));
    c.strokeRoundRect(2, 2, 36, 36, 18, 1.5f, rgb(0x1E4E8C, 0.6f));
    draw(c);
    save(c, ctx.out + "/x1/newbutton/" + name + ".png");
  };
  auto arrow = [&](float angle) {
    // The angle is copied because the returned closure outlives this call's parameter; ink belongs
    // to the enclosing function and can stay a reference.
    return [&, angle](Canvas& c) {
      auto rot = [&](float x, float y) {
        float ca = std::cos(angle), sa = std::sin(angle);
        // With y pointing down, the tip (-10, 0) at kPi / 2 lands on (20, 10), above the centre,
        // so the left arrow turns into the up arrow.
        return std::pair<float, float>{20 + x * ca - y * sa, 20 + x * sa + y * ca};
      };
      c.fillPolygon(
          {rot(-10, 0), rot(2, -11), rot(2, -4), rot(10, -4), rot(10, 4), rot(2, 4), rot(2, 11)},
          ink);
    };
  };
  auto label = [&](const char* text) {
    return [&, text](Canvas& c) {
      float w = textWidth(bold, text, 15);
      drawText(c, bold, text, 20 - w / 2, 25.5f, 15, ink, 0, ink);
    };
  };
  cell("left", arrow(0));
  cell("up", arrow(kPi / 2));
  cell("right", arrow(kPi));
  cell("down", arrow(-kPi / 2));
  cell("f1", label("F1"));
  cell("f2", label("F2"));
  cell("ok", label("OK"));
}

}  // namespace

void makeInterface(const Context& ctx) {
  Face bold(ctx.fontDir + "/DejaVuSans-Bold.ttf");
  for (int z : kZooms) {
    slotTabHandle(ctx, z, bold);
    frameCorner(ctx, z);
    frameOrnament(ctx, z);
    softKeys(ctx, z);
    textField(ctx, z);
    menuButtons(ctx, z);
    slotTabs(ctx, z, bold);
    title(ctx, z, bold);
  }
  // Outside the loop, since these cells have a fixed zoom and path and each pass would write the
  // same files again.
  keyboardCells(ctx, bold);
}

}  // namespace artgen
