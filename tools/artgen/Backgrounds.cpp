// Scene backgrounds: the layer pictures "/bg/bg<row><index>.png" (they repeat side by side, so
// every shape wraps at the picture's width), clouds and suns.
//
// The painter stacks the layers without gaps: the ground bands (rows 0 and 1) are opaque from
// their top row, except by the amount a type lays them over the band behind; the mid layer
// (row 2) and the far layer (row 3) are shapes over the sky with an opaque foot.
#include <array>
#include <functional>
#include <string>

#include "Artgen.h"
#include "Canvas.h"

namespace artgen {

namespace {

// A height profile that repeats every W game pixels: a sum of sines of whole periods.
struct Profile {
  // The wrap works only if this equals the width of the picture it is drawn into. It is also a
  // divisor in at(), so it must not be 0.
  float W;
  // The first number must be whole. With 2.5 periods the curve would end half a wave away from
  // where it began, and a step would show at the seam.
  std::vector<std::array<float, 3>> waves;  // periods per width, amplitude, phase
  // The value is added to a row number and rows count downwards, so a positive value lowers the
  // surface and a negative one raises it. at(x) and at(x + W) agree, because the extra W adds a
  // whole number of turns to each sine.
  float at(float x) const {
    float y = 0;
    for (auto& w : waves) y += w[1] * std::sin(2 * kPi * w[0] * x / W + w[2]);
    return y;
  }
};

// Adds one wave for each k from kMin to kMax, both included; with kMin above kMax the profile is
// flat. Higher k gives finer and weaker waves: with amp 6 and k from 2 to 4 the amplitudes start
// at 6, 3.2 and 2.1 before the hash scales them. The waves add up, so amp is not a limit on the
// height. The random parts come from seed and k alone, which gives the same seed the same outline
// at both zooms.
Profile profile(float W, int seed, int kMin, int kMax, float amp) {
  Profile p{W, {}};
  for (int k = kMin; k <= kMax; ++k)
    p.waves.push_back({static_cast<float>(k),
                       amp / (1 + (k - kMin) * 0.9f) * (0.6f + 0.8f * hash01(seed, k)),
                       2 * kPi * hash01(seed, k, 7)});
  return p;
}

// Fills below the profile (surface at base + profile), shaded from top to bottom colour.
void ground(Canvas& c, const Profile& p, float base, RGBA top, RGBA bottom) {
  // base must stay below H, since H - base is the divisor of the shading.
  const float H = static_cast<float>(c.height());
  // Everything from the surface down to the bottom edge is painted over, so calling this after
  // trees or houses buries their feet, while calling it first leaves later shapes standing in
  // front.
  c.paint(
      0, 0, static_cast<float>(c.width()), H, [&](float x, float y) { return y >= base + p.at(x); },
      [&](float, float y) {
        // The shade is measured from base and not from the wavy surface. Crests above base are
        // clamped to the top colour. With base 60 and height 70, row 65 is an even mix of both.
        return mix(top, bottom, std::clamp((y - base) / (H - base), 0.0f, 1.0f));
      });
}

// Runs draw at x and, when the shape crosses an edge, once more a width further.
template <class F>
void wrap(const Canvas& c, float x, float half, F draw) {
  // x is expected within the picture and half must cover the widest reach of the shape from x, as
  // a smaller value leaves a cut edge at the seam. In a picture 128 wide, x = 2 with half = 10
  // draws at 2 and again at 130, whose left part fills the right edge.
  float W = static_cast<float>(c.width());
  draw(x);
  if (x - half < 0) draw(x + W);
  // Tested apart from the left edge, because a shape wider than the picture can cross both and
  // then needs three draws.
  if (x + half > W) draw(x - W);
}

// Speckles and tufts over a band, wrapped.
void speckle(Canvas& c, int seed, int count, float y0, float y1, RGBA col, float r) {
  // The dot number i picks the hash values, and the extra arguments 3 and 5 give height and size
  // their own values, so they do not follow x. Raising count keeps the dots already there and adds
  // more.
  for (int i = 0; i < count; ++i) {
    float x = hash01(seed, i) * c.width(), y = y0 + hash01(seed, i, 3) * (y1 - y0);
    float rr = r * (0.6f + 0.8f * hash01(seed, i, 5));
    // Only x is wrapped. A dot that crosses the upper or lower edge is simply cut, so callers
    // choose y0 and y1 with that in mind.
    wrap(c, x, rr, [&](float px) { c.fillEllipse(px, y, rr, rr * 0.7f, col); });
  }
}

// y is the foot of a tuft and the blades rise up to 1.2 h above it. With y0 = 8 and h = 3 the
// highest tip is at row 4.4, so y0 has to leave that much room below the surface.
void tufts(Canvas& c, int seed, int count, float y0, float y1, RGBA col, float h) {
  for (int i = 0; i < count; ++i) {
    float x = hash01(seed, i) * c.width(), y = y0 + hash01(seed, i, 3) * (y1 - y0);
    // The reach of 3 covers the blade that leans furthest, 1.8 to the right, and its stroke.
    wrap(c, x, 3, [&](float px) {
      c.line(px, y, px - 1.5f, y - h, 0.8f, col);
      c.line(px, y, px + 0.3f, y - h * 1.2f, 0.8f, col);
      c.line(px, y, px + 1.8f, y - h * 0.9f, 0.8f, col);
    });
  }
}

// An opaque band: base colour, a lighter top edge, speckles.
void band(Canvas& c, int seed, RGBA top, RGBA bottom, RGBA edge, RGBA dots) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // Covers the whole canvas, so band has to be the first call of a picture; whatever was drawn
  // before it is lost.
  c.gradientRect(0, 0, W, H, top, bottom);
  Profile p = profile(W, seed, 1, 3, 1.2f);
  // The box ends at row 5, which limits how far a deep wave can pull the edge colour down.
  c.fill(
      0, 0, W, 5, [&](float x, float y) { return y < 2.5f + p.at(x); }, edge);
  // The count follows the area to keep the density alike between sizes: 24 by 40 gets 16 dots and
  // 128 by 44 gets 93. They start at row 4 to leave most of the edge clear.
  speckle(c, seed + 1, static_cast<int>(W * H / 60), 4, H - 1, dots, 0.9f);
}

// h is the full height from foot to crown top, as the upper ellipse has its centre r below base -
// h. The parts are painted back to front: trunk, crown, side lobes and last the highlight.
void roundTree(Canvas& c, float x, float base, float h, RGBA leaf, RGBA trunk) {
  float r = h * 0.32f;
  // The side lobes sit 0.6 r off the trunk and are 0.8 r wide, which makes the reach 1.4 r. For h
  // = 40, r is 12.8 and the reach 17.9.
  wrap(c, x, r * 1.4f, [&](float px) {
    c.fillRect(px - h * 0.05f, base - h * 0.45f, h * 0.1f, h * 0.45f, trunk);
    c.fillEllipse(px, base - h + r, r, r, shade(leaf, 0.8f));
    c.fillEllipse(px - r * 0.6f, base - h * 0.55f, r * 0.8f, r * 0.75f, shade(leaf, 0.85f));
    c.fillEllipse(px + r * 0.6f, base - h * 0.55f, r * 0.8f, r * 0.75f, leaf);
    c.fillEllipse(px - r * 0.25f, base - h + r * 0.8f, r * 0.45f, r * 0.4f, shade(leaf, 1.25f));
  });
}

// Three triangles stacked from the tip down, each wider than the one above. The widest has a half
// width of 0.99 w, so w is enough as the reach for wrap.
void pine(Canvas& c, float x, float base, float h, RGBA leaf, RGBA trunk, bool snow) {
  float w = h * 0.45f;
  wrap(c, x, w, [&](float px) {
    c.fillRect(px - h * 0.04f, base - h * 0.2f, h * 0.08f, h * 0.2f, trunk);
    for (int k = 0; k < 3; ++k) {
      // Measured upwards from base in parts of h, the tiers span 1.00 to 0.51, 0.75 to 0.33 and
      // 0.50 to 0.15. They overlap, so no sky shows between them, and the last leaves 0.15 h of
      // the trunk in view.
      float top = base - h + k * h * 0.25f, bot = base - h * 0.15f - (2 - k) * h * 0.18f;
      float hw = w * (0.55f + 0.22f * k);
      c.fillPolygon({{px, top}, {px + hw, bot}, {px - hw, bot}}, shade(leaf, 0.85f + 0.08f * k));
      // The cap goes 35% down the tier and is 35% as wide, so its corners lie exactly on the
      // sloping sides. Change both factors together.
      if (snow)
        c.fillPolygon({{px, top},
                       {px + hw * 0.35f, top + (bot - top) * 0.35f},
                       {px - hw * 0.35f, top + (bot - top) * 0.35f}},
                      rgb(0xF4FAFF));
    }
  });
}

// h is the height of the wall alone. The roof adds 0.6 h, so a house of h = 24 on row 62 peaks at
// row 23.6. The eaves reach 0.65 w to each side, which the wrap reach of 0.7 w covers.
void house(Canvas& c, float x, float base, float w, float h, RGBA wall, RGBA roof) {
  wrap(c, x, w * 0.7f, [&](float px) {
    c.fillRect(px - w / 2, base - h, w, h, wall);
    c.fillRect(px - w / 2, base - h, w, 1.2f, shade(wall, 0.75f));
    // The eaves lie one pixel below the wall's top, so roof and wall overlap and leave no gap.
    c.fillPolygon(
        {{px - w * 0.65f, base - h + 1}, {px, base - h - h * 0.6f}, {px + w * 0.65f, base - h + 1}},
        roof);
    c.fillPolygon(
        {{px - w * 0.65f, base - h + 1}, {px, base - h - h * 0.6f}, {px - w * 0.1f, base - h + 1}},
        shade(roof, 1.2f));
    c.fillRect(px - w * 0.12f, base - h * 0.5f, w * 0.24f, h * 0.5f, shade(wall, 0.45f));
    c.fillRect(px + w * 0.22f, base - h * 0.75f, w * 0.18f, h * 0.22f, rgb(0xFFE08A));
    c.fillRect(px - w * 0.4f, base - h * 0.75f, w * 0.18f, h * 0.22f, rgb(0xFFE08A));
  });
}

// h is shared by three storeys and a bit of roof. For h = 60 a storey is 16.7 high, the top roof
// ends 55 above the foot and the spire 63, so the whole is slightly taller than h.
void pagoda(Canvas& c, float x, float base, float w, float h, RGBA wall, RGBA roof, RGBA light) {
  wrap(c, x, w, [&](float px) {
    int floors = 3;
    // Storeys go from the ground up, so the wall of the next one covers the middle of the roof
    // below it. Its half width of 0.28 w just fits on that roof's flat top of 0.3 w.
    for (int k = 0; k < floors; ++k) {
      float fw = w * (1 - 0.2f * k), fh = h / (floors + 0.6f);
      float fb = base - k * fh;
      c.fillRect(px - fw * 0.35f, fb - fh, fw * 0.7f, fh, wall);
      c.fillRect(px - fw * 0.1f, fb - fh * 0.7f, fw * 0.2f, fh * 0.35f, light);
      c.fillPolygon({{px - fw * 0.62f, fb - fh},
                     {px - fw * 0.3f, fb - fh * 1.3f},
                     {px + fw * 0.3f, fb - fh * 1.3f},
                     {px + fw * 0.62f, fb - fh}},
                    roof);
    }
    c.line(px, base - h * 1.05f, px, base - h * 0.85f, 1.0f, roof);
  });
}

// All parts scale with h. Both arms end 2 w from the middle, which is 0.32 h and within the reach
// of 0.4 h. The two plain rectangles join the arms to the stem and run 0.1 w into it, so that no
// gap shows.
void cactus(Canvas& c, float x, float base, float h, RGBA col) {
  wrap(c, x, h * 0.4f, [&](float px) {
    float w = h * 0.16f;
    c.fillRoundRect(px - w / 2, base - h, w, h, w / 2, col);
    c.fillRoundRect(px - w * 2, base - h * 0.62f, w * 0.8f, h * 0.32f, w * 0.4f, col);
    c.fillRect(px - w * 2, base - h * 0.36f, w * 1.6f, w * 0.7f, col);
    c.fillRoundRect(px + w * 1.2f, base - h * 0.78f, w * 0.8f, h * 0.36f, w * 0.4f, col);
    c.fillRect(px + w * 0.4f, base - h * 0.48f, w * 1.6f, w * 0.7f, col);
    c.line(px, base - h + 2, px, base - 2, 0.6f, shade(col, 1.3f));
  });
}

// The reach is a fixed 8 because the leaves have a fixed size; only the length of the stem follows
// h.
void bamboo(Canvas& c, float x, float base, float h, RGBA col) {
  wrap(c, x, 8, [&](float px) {
    float w = 2.6f;
    c.fillRect(px - w / 2, base - h, w, h, col);
    for (float y = base - h + 8; y < base; y += 9) {
      c.fillRect(px - w / 2 - 0.3f, y, w + 0.6f, 0.9f, shade(col, 0.6f));
      // The joints are 9 rows apart, an odd step, so the parity of y flips at each joint and the
      // leaves change sides. It depends on y alone, which gives a wrapped copy the same leaves as
      // the first draw.
      if (static_cast<int>(y) % 2 == 0)
        c.fillPolygon({{px + 1, y}, {px + 8, y - 3}, {px + 1, y + 1.5f}}, shade(col, 1.1f));
      else
        c.fillPolygon({{px - 1, y}, {px - 8, y - 2}, {px - 1, y + 1.5f}}, shade(col, 1.1f));
    }
  });
}

// The ridge lies between base - 0.15 amp in the valleys and base - amp at the highest peak. For
// base 44 and amp 34 that is row 38.9 to row 10, so all below row 38.9 is covered.
void peaks(Canvas& c, int seed, float base, float amp, int kMin, int kMax, RGBA top, RGBA bottom,
           float snowDepth = 0) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // The amplitude of 1 does not matter, since the profile is stretched to 0..1 below. kMin must
  // not exceed kMax: a flat profile would make hi - lo zero, and ridge divides by it.
  Profile p = profile(W, seed, kMin, kMax, 1);
  float lo = 1e9f, hi = -1e9f;
  // 512 samples over one period find the range. The true extremes may lie between two samples,
  // which is why ridge clamps its result.
  for (int i = 0; i < 512; ++i) {
    float v = p.at(W * i / 512);
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  // Pointed tops and wide valleys: the normalised profile raised to a power.
  auto ridge = [&](float x) {
    float t = std::clamp((p.at(x) - lo) / (hi - lo), 0.0f, 1.0f);
    // The power pushes middle heights down: t = 0.5 becomes 0.33, so with base 44 and amp 34 the
    // ridge is at row 29.4 and not at 24.6.
    return base - amp * (0.15f + 0.85f * std::pow(t, 1.6f));
  };
  c.paint(
      0, 0, W, H, [&](float x, float y) { return y >= ridge(x); },
      [&](float x, float y) {
        float r = ridge(x);
        // The added 1 keeps the divisor above zero when the ridge comes down to the bottom edge.
        RGBA col = mix(top, bottom, std::clamp((y - r) / (H - r + 1), 0.0f, 1.0f));
        // Snow lies where the ridge has climbed more than 0.55 amp, with its lower rim waving
        // between 0.4 and 1.0 of snowDepth. For base 106, amp 48 and depth 10 that is above row
        // 79.6, in a layer 4 to 10 deep. The default depth of 0 gives no snow.
        bool high = r < base - amp * 0.55f;
        if (snowDepth > 0 && high && y < r + snowDepth * (0.7f + 0.3f * std::sin(x * 0.9f)))
          col = rgb(0xF2F6FF);
        return col;
      });
}

struct Pic {
  // row and index form the file name, and the size is in game pixels before zoom. The index is a
  // number within its row and need not match a scene type: the list headed types 3 to 7 holds
  // indexes 2 to 6.
  int row, index, w, h;
  // Runs once for each zoom, long after the function that listed it has returned. It must capture
  // by value and draw the same thing at each call.
  std::function<void(Canvas&)> draw;
};

// Meadow, village and hills (type 0); autumn (type 1).
void typesZeroOne(std::vector<Pic>& v) {
  v.push_back({0, 0, 24, 40, [](Canvas& c) {
                 band(c, 11, rgb(0x62C23E), rgb(0x3C8A22), rgb(0x8EE05A), rgb(0x2E7A1A, 0.6f));
                 tufts(c, 12, 6, 8, 38, rgb(0x2F7A1A), 3);
                 speckle(c, 13, 3, 12, 34, rgb(0xFFF07A), 0.8f);
               }});
  v.push_back({1, 0, 24, 30, [](Canvas& c) {
                 band(c, 21, rgb(0x4FA634), rgb(0x2E7A1E), rgb(0x6CC446), rgb(0x24661A, 0.6f));
               }});
  v.push_back({2, 0, 192, 70, [](Canvas& c) {
                 roundTree(c, 70, 62, 40, rgb(0x3E9A2E), rgb(0x6A4020));
                 roundTree(c, 160, 62, 34, rgb(0x4AA436), rgb(0x6A4020));
                 house(c, 24, 62, 34, 24, rgb(0xF0DEB8), rgb(0xC0402A));
                 house(c, 112, 62, 40, 28, rgb(0xE8D2A8), rgb(0x3A6AB0));
                 roundTree(c, 140, 64, 22, rgb(0x56B03E), rgb(0x6A4020));
                 Profile p = profile(192, 5, 2, 6, 1.5f);
                 // Drawn after the trees and houses so that it hides their feet, which stand on
                 // rows 62 and 64, a little below the base of the surface. It also forms the
                 // opaque foot of the layer.
                 ground(c, p, 60, rgb(0x5DB83A), rgb(0x4FA634));
                 tufts(c, 6, 30, 62, 69, rgb(0x3A8A24), 3);
               }});
  // The far layers of types 0 and 1 keep their shapes in the top 44 rows: below that the sky band
  // has ended and they must cover.
  v.push_back({3, 0, 64, 96, [](Canvas& c) {
                 ground(c, profile(64, 31, 1, 2, 7), 18, rgb(0x86B8D8), rgb(0x6A9EC0));
                 // The nearer hills start lower, at row 34, and cover the lower part of the
                 // farther ones; swapping the two calls would hide them.
                 ground(c, profile(64, 32, 1, 3, 5), 34, rgb(0x6CA86A), rgb(0x4E9050));
               }});
  v.push_back({0, 1, 24, 40, [](Canvas& c) {
                 band(c, 41, rgb(0xD08A34), rgb(0x8E4E18), rgb(0xF0B25A), rgb(0x7A3A10, 0.6f));
                 speckle(c, 42, 4, 10, 36, rgb(0xC83A1A), 1.0f);
               }});
  v.push_back({1, 1, 24, 30, [](Canvas& c) {
                 band(c, 51, rgb(0xA8682E), rgb(0x6E3C16), rgb(0xC4843E), rgb(0x5A2E10, 0.6f));
               }});
  v.push_back({2, 1, 192, 70, [](Canvas& c) {
                 roundTree(c, 30, 62, 44, rgb(0xE06A20), rgb(0x5A3018));
                 roundTree(c, 96, 62, 36, rgb(0xC8401C), rgb(0x5A3018));
                 roundTree(c, 150, 62, 46, rgb(0xF0A030), rgb(0x5A3018));
                 // A shrine gate.
                 c.fillRect(58, 40, 3, 24, rgb(0xB02418));
                 c.fillRect(74, 40, 3, 24, rgb(0xB02418));
                 c.fillRect(53, 38, 29, 3, rgb(0x2A1A14));
                 c.fillRect(56, 44, 23, 2, rgb(0xB02418));
                 // Comes last to bury the tree trunks and the gate posts, which run down to row
                 // 64.
                 ground(c, profile(192, 7, 2, 6, 1.5f), 60, rgb(0xC88A36), rgb(0xA8682E));
               }});
  v.push_back(
      {3, 1, 64, 96, [](Canvas& c) { peaks(c, 61, 44, 34, 1, 2, rgb(0x9A7AB8), rgb(0x6A5088)); }});
}

// Types 3 (desert), 5 (cave), 6 (snow field) and 7 (bamboo forest).
void typesThreeToSeven(std::vector<Pic>& v) {
  v.push_back({0, 2, 128, 44, [](Canvas& c) {
                 band(c, 71, rgb(0xEECB82), rgb(0xC89A4A), rgb(0xFFE2A8), rgb(0xB8863A, 0.5f));
                 for (int i = 0; i < 5; ++i) {
                   Profile p = profile(128, 72 + i, 2, 4, 1.2f);
                   c.fill(
                       0, 0, 128, 44,
                       [&, i](float x, float y) {
                         // Five thin ripples, 7 rows apart from row 10 to row 38, each with its
                         // own seed so that they do not run in parallel.
                         float r = 10 + i * 7 + p.at(x);
                         return y > r && y < r + 0.8f;
                       },
                       rgb(0xC8984E, 0.7f));
                 }
               }});
  v.push_back({1, 2, 128, 50, [](Canvas& c) {
                 band(c, 81, rgb(0xDDB068), rgb(0xB8863A), rgb(0xF0CC88), rgb(0xA0702C, 0.4f));
               }});
  v.push_back({2, 2, 256, 80, [](Canvas& c) {
                 cactus(c, 30, 80, 36, rgb(0x3E8A3A));
                 cactus(c, 120, 80, 48, rgb(0x357A32));
                 cactus(c, 200, 80, 28, rgb(0x46963E));
                 for (int i = 0; i < 4; ++i) {
                   float x = 60.0f + i * 52, r = 6 + 3 * hash01(91, i);
                   wrap(c, x, r, [&](float px) {
                     // The centre is on the bottom edge, so the lower half falls outside and a
                     // dome remains.
                     c.fillEllipse(px, 80, r * 1.4f, r, rgb(0xA8784A));
                     c.fillEllipse(px - r * 0.3f, 80 - r * 0.4f, r * 0.6f, r * 0.4f, rgb(0xC8986A));
                   });
                 }
               }});
  // The far layers of types 2 to 6 begin where the sky band ends: they carry their own sky.
  v.push_back({3, 2, 256, 90, [](Canvas& c) {
                 c.gradientRect(0, 0, 256, 90, rgb(0x1FC3F5), rgb(0xA8E6FA));
                 // Mesas: flat tops with steep sides.
                 Profile p = profile(256, 101, 1, 4, 1);
                 auto top = [&](float x) {
                   float v2 = p.at(x);
                   // Three fixed levels turn the smooth profile into steps: 0.2 gives row 24, 0
                   // gives row 48 and -0.5 gives row 64. The jumps between them are the steep
                   // sides, and as the profile repeats, the mesas do too.
                   return v2 > 0.15f ? 24.0f : v2 > -0.35f ? 48.0f : 64.0f;
                 };
                 c.paint(
                     0, 0, 256, 90, [&](float x, float y) { return y >= top(x); },
                     [&](float x, float y) {
                       RGBA col = mix(rgb(0xD88A5A), rgb(0xA85A3A), y / 90);
                       // A darker line every 9 rows, kept at least 2 rows below the top so that it
                       // does not run into the light rim.
                       if (std::fmod(y, 9.0f) < 1 && y > top(x) + 2) col = shade(col, 0.8f);
                       if (y < top(x) + 1.5f) col = shade(col, 1.2f);
                       return col;
                     });
               }});
  v.push_back({0, 4, 128, 44, [](Canvas& c) {
                 band(c, 111, rgb(0x4A4256), rgb(0x221E2A), rgb(0x6A6080), rgb(0x16121C, 0.7f));
                 for (int i = 0; i < 5; ++i) {
                   float x = hash01(112, i) * 128, h = 6 + 6 * hash01(113, i);
                   wrap(c, x, 4, [&](float px) {
                     c.fillPolygon({{px - 2.5f, 10}, {px, 10 - h}, {px + 2.5f, 10}}, rgb(0x6AD8F0));
                     c.fillPolygon({{px - 1, 10}, {px, 10 - h}, {px + 0.5f, 10}}, rgb(0xC8F6FF));
                   });
                 }
               }});
  v.push_back(
      {3, 4, 256, 100, [](Canvas& c) {
         // The back wall of the cave with stalagmites, under its dark ceiling.
         c.gradientRect(0, 0, 256, 100, rgb(0x000000), rgb(0x14111A));
         ground(c, profile(256, 121, 2, 8, 6), 40, rgb(0x3A3446), rgb(0x2A2634));
         for (int i = 0; i < 9; ++i) {
           float x = hash01(122, i) * 256, h = 20 + 30 * hash01(123, i), w = 5 + 5 * hash01(124, i);
           wrap(c, x, w, [&](float px) {
             c.fillPolygon(
                 {{px - w, 100}, {px - w * 0.2f, 100 - h}, {px + w * 0.2f, 100 - h}, {px + w, 100}},
                 rgb(0x4A4258));
           });
         }
       }});
  v.push_back({0, 5, 128, 44, [](Canvas& c) {
                 c.gradientRect(0, 12, 128, 32, rgb(0xF4F8FF), rgb(0xC8D8EC));
                 ground(c, profile(128, 131, 2, 6, 3), 6, rgb(0xFFFFFF), rgb(0xD8E4F2));
                 speckle(c, 132, 30, 14, 42, rgb(0xB8CCE4, 0.8f), 0.8f);
               }});
  v.push_back({1, 5, 128, 40, [](Canvas& c) {
                 band(c, 141, rgb(0xE4EEFA), rgb(0xB4C8E0), rgb(0xFFFFFF), rgb(0xA4B8D4, 0.6f));
               }});
  v.push_back({2, 5, 256, 90, [](Canvas& c) {
                 for (int i = 0; i < 9; ++i) {
                   // One pine per 28 pixels with up to 8 of shift. The last one often crosses the
                   // seam: at x = 240 with h = 80 it reaches 276, so pine draws it again at -16.
                   float x = 14 + i * 28 + 8 * hash01(151, i), h = 40 + 40 * hash01(152, i);
                   pine(c, x, 90, h, rgb(0x2E6A4A), rgb(0x4A3020), true);
                 }
               }});
  v.push_back({3, 5, 256, 100,
               [](Canvas& c) { peaks(c, 161, 92, 40, 1, 4, rgb(0x5E9A6A), rgb(0x3E7A4E)); }});
  v.push_back({0, 6, 128, 44, [](Canvas& c) {
                 band(c, 171, rgb(0x3E8A2A), rgb(0x1E5214), rgb(0x5AAE3A), rgb(0x164010, 0.6f));
                 tufts(c, 172, 20, 10, 42, rgb(0x6CC44A), 3);
               }});
  v.push_back({1, 6, 128, 50, [](Canvas& c) {
                 band(c, 181, rgb(0x2E7A2A), rgb(0x1A4E16), rgb(0x48A03A), rgb(0x123C10, 0.5f));
                 for (int i = 0; i < 8; ++i) {
                   float x = hash01(182, i) * 128;
                   wrap(c, x, 10, [&](float px) { c.fillEllipse(px, 6, 9, 6, rgb(0x3E9A36)); });
                 }
               }});
  v.push_back({2, 6, 256, 130, [](Canvas& c) {
                 for (int i = 0; i < 16; ++i) {
                   // Sixteen slots of 16 pixels fill the width of 256 exactly, which keeps the
                   // spacing even across the seam.
                   float x = 8 + i * 16 + 6 * hash01(191, i), h = 80 + 50 * hash01(192, i);
                   bamboo(c, x, 130, h, mix(rgb(0x6AB84A), rgb(0x3E8A2E), hash01(193, i)));
                 }
               }});
}

// Types 8 (swamp), 9 (blossom), 10 (volcano), 11 and 12 (sea shore), 13 (night temple).
void typesEightToThirteen(std::vector<Pic>& v) {
  // Shared by two pictures below. It is a local of this function while the pictures are drawn
  // later, so they capture it by value; a reference would dangle.
  auto trunks = [](Canvas& c, int seed, int n, RGBA col, float wMin, float wMax) {
    for (int i = 0; i < n; ++i) {
      // Divides the width into n slots and puts one trunk at a random place in each, so none of
      // the slots stays empty. With width 128 and n = 5, slot 2 and a hash of 0.5 give x = 64.
      float x = (i + hash01(seed, i)) * c.width() / n,
            w = wMin + (wMax - wMin) * hash01(seed, i, 2);
      // The roots spread to 1.6 w in the last 20 rows, hence a reach of 2 w.
      wrap(c, x, w * 2, [&](float px) {
        c.fillRect(px - w / 2, 0, w, static_cast<float>(c.height()), col);
        c.fillPolygon({{px - w / 2, static_cast<float>(c.height()) - 20},
                       {px - w * 1.6f, static_cast<float>(c.height())},
                       {px + w * 1.6f, static_cast<float>(c.height())},
                       {px + w / 2, static_cast<float>(c.height()) - 20}},
                      col);
        c.fillRect(px - w / 2, 0, w * 0.25f, static_cast<float>(c.height()), shade(col, 1.25f));
      });
    }
  };
  v.push_back({1, 7, 128, 200, [trunks](Canvas& c) {
                 trunks(c, 201, 5, rgb(0x2E3A1E), 6, 10);
                 // The haze grows from clear at the top to half opaque at the bottom and must
                 // follow the trunks to dim them. The water comes after it, or it would be dimmed
                 // as well, and hides the roots from row 160 on.
                 c.gradientRect(0, 0, 128, 200, rgb(0x3A4A2A, 0.0f), rgb(0x4A5A32, 0.5f));
                 c.gradientRect(0, 160, 128, 40, rgb(0x2A3A22), rgb(0x1A2614));
                 c.fill(
                     0, 160, 128, 200,
                     [](float x, float y) {
                       // The factor 3 inside a period of 9 gives a thin line every 3 rows, bent by
                       // the sine.
                       return std::fmod(y * 3 + std::sin(x * 0.3f) * 2, 9.0f) < 0.8f;
                     },
                     rgb(0x5A7A4A, 0.5f));
               }});
  v.push_back({0, 7, 128, 200, [trunks](Canvas& c) {
                 trunks(c, 211, 3, rgb(0x1E1A10), 10, 16);
                 // The roots begin to spread at row 180, so ground laid from about row 172 after
                 // the trunks makes them rise out of the earth.
                 ground(c, profile(128, 212, 1, 5, 3), 172, rgb(0x3A3A1E), rgb(0x1E1E10));
                 tufts(c, 213, 14, 172, 198, rgb(0x6A7A3A), 5);
               }});
  v.push_back({0, 8, 128, 56, [](Canvas& c) {
                 c.gradientRect(0, 16, 128, 40, rgb(0x7AC05A), rgb(0x4E9038));
                 ground(c, profile(128, 221, 2, 6, 2), 14, rgb(0x8ED06A), rgb(0x5AA040));
                 for (int i = 0; i < 12; ++i) {
                   float x = hash01(222, i) * 128, y = 6 + 14 * hash01(223, i);
                   wrap(c, x, 2,
                        [&](float px) { c.fillEllipse(px, y + 8, 1.6f, 1.3f, rgb(0xFFB8D0)); });
                 }
               }});
  v.push_back({1, 8, 128, 48, [](Canvas& c) {
                 band(c, 231, rgb(0xC8A87A), rgb(0x9A7A52), rgb(0xE0C498), rgb(0x8A6A44, 0.5f));
                 c.fillRect(0, 36, 128, 12, rgb(0x6AA84A));
               }});
  v.push_back({2, 8, 256, 100, [](Canvas& c) {
                 for (int i = 0; i < 5; ++i) {
                   float x = 25 + i * 52 + 10 * hash01(241, i), h = 60 + 30 * hash01(242, i);
                   wrap(c, x, h * 0.5f, [&](float px) {
                     c.line(px, 100, px + 3, 100 - h * 0.55f, 4, rgb(0x5A3A2A));
                     c.line(px + 3, 100 - h * 0.55f, px - 10, 100 - h * 0.8f, 2, rgb(0x5A3A2A));
                   });
                   // Stays outside the wrap above because roundTree wraps by itself; inside, a
                   // tree at the seam would be drawn several times. It also follows the branches
                   // so that the crown covers their ends.
                   roundTree(c, x + 2, 100 - h * 0.3f, h * 0.75f, rgb(0xF2A6C8), rgb(0x5A3A2A));
                 }
                 // Hides the feet of the trunks and gives the layer its opaque foot.
                 c.fillRect(0, 90, 256, 10, rgb(0x9A7A52));
               }});
  v.push_back({3, 7, 256, 100,
               [](Canvas& c) { peaks(c, 251, 96, 42, 1, 3, rgb(0xE8A8C0), rgb(0xC888A8), 6); }});
  v.push_back({0, 9, 128, 34, [](Canvas& c) {
                 band(c, 261, rgb(0x3A2A2A), rgb(0x1A1212), rgb(0x5A3A30), rgb(0x120A0A, 0.6f));
                 for (int i = 0; i < 4; ++i) {
                   float x0 = hash01(262, i) * 128;
                   c.line(x0, 6 + 20 * hash01(263, i), x0 + 14, 10 + 20 * hash01(264, i), 1.2f,
                          rgb(0xFF6A1A));
                 }
               }});
  v.push_back({3, 8, 256, 110, [](Canvas& c) {
                 // The cone spans x = 40 to 216 and so needs no wrap. Crater, lava and smoke are
                 // laid over it, and the ground comes last to cover its foot.
                 c.fillPolygon({{40, 110}, {110, 24}, {146, 24}, {216, 110}}, rgb(0x3A2626));
                 c.fillPolygon({{110, 24}, {146, 24}, {140, 32}, {116, 32}}, rgb(0xFF7A2A));
                 c.line(124, 32, 104, 80, 2.5f, rgb(0xFF5A1A));
                 c.line(132, 32, 150, 90, 2.0f, rgb(0xFF5A1A));
                 c.fillEllipse(128, 14, 18, 10, rgb(0x5A4A4A, 0.6f));
                 c.fillEllipse(140, 4, 14, 6, rgb(0x5A4A4A, 0.4f));
                 ground(c, profile(256, 271, 2, 5, 4), 96, rgb(0x2A1E1E), rgb(0x1A1212));
               }});
  v.push_back({3, 9, 256, 130, [](Canvas& c) {
                 // Islands on the horizon, then the sea.
                 c.fillEllipse(60, 58, 34, 12, rgb(0x3E7A6A));
                 c.fillEllipse(190, 60, 22, 8, rgb(0x4A8A76));
                 // Painted over the islands, whose centres lie on rows 58 and 60, so just their
                 // upper parts rise above the horizon at row 58.
                 c.gradientRect(0, 58, 256, 72, rgb(0x2A8ACA), rgb(0x165A9A));
                 for (int i = 0; i < 40; ++i) {
                   float x = hash01(281, i) * 256, y = 62 + 66 * hash01(282, i);
                   wrap(c, x, 6,
                        [&](float px) { c.fillRect(px - 4, y, 8, 0.8f, rgb(0xC8ECFF, 0.7f)); });
                 }
               }});
  v.push_back({0, 10, 128, 40, [](Canvas& c) {
                 band(c, 291, rgb(0xF0D89A), rgb(0xD0B070), rgb(0xFFFFFF), rgb(0xB89858, 0.5f));
                 Profile p = profile(128, 292, 2, 5, 1.2f);
                 c.fill(
                     0, 0, 128, 8, [&](float x, float y) { return y < 4 + p.at(x); },
                     rgb(0xE8FAFF));
                 speckle(c, 293, 3, 14, 36, rgb(0xF08A8A), 1.5f);
               }});
  v.push_back({0, 11, 128, 40, [](Canvas& c) {
                 c.gradientRect(0, 0, 128, 40, rgb(0x1E6AAA), rgb(0x124A7A));
                 for (int i = 0; i < 4; ++i) {
                   float x = 16 + i * 32;
                   // Posts at 16, 48, 80 and 112 keep their distance of 32 across the seam, as 112
                   // + 32 is 16 in the next copy. The planks follow and cover the post heads.
                   c.fillRect(x - 2, 8, 4, 32, rgb(0x4A3018));
                 }
                 c.fillRect(0, 4, 128, 7, rgb(0x9A6A3A));
                 for (int i = 0; i < 16; ++i) c.fillRect(i * 8.0f, 4, 0.7f, 7, rgb(0x6A4420));
                 c.fillRect(0, 4, 128, 1, rgb(0xC89A5A));
               }});
  v.push_back({1, 13, 128, 130, [](Canvas& c) {
                 pagoda(c, 40, 74, 46, 60, rgb(0x2A2240), rgb(0x16122A), rgb(0xFFC86A));
                 pine(c, 88, 74, 36, rgb(0x1A2030), rgb(0x10141E), false);
                 pine(c, 108, 74, 28, rgb(0x1E2436), rgb(0x10141E), false);
                 // Starts 4 rows above the feet at row 74, so the buildings and trees stand in the
                 // ground and not on its edge.
                 c.gradientRect(0, 70, 128, 60, rgb(0x1E1A2E), rgb(0x120E1C));
               }});
  v.push_back({0, 13, 128, 60, [](Canvas& c) {
                 c.gradientRect(0, 20, 128, 40, rgb(0x2A2A3A), rgb(0x14141E));
                 for (int i = 0; i < 4; ++i) {
                   float x = 14 + i * 32 + 8 * hash01(301, i), h = 10 + 6 * hash01(302, i);
                   wrap(c, x, 6, [&](float px) {
                     // The foot is always on row 24, whatever h is, which is 4 rows into the
                     // ground that starts at row 20.
                     c.fillRoundRect(px - 5, 22 - h, 10, h + 2, 4, rgb(0x5A5A6E));
                     c.fillRect(px - 3, 24 - h + 4, 6, 1, rgb(0x3A3A4A));
                   });
                 }
                 tufts(c, 303, 14, 21, 30, rgb(0x3A4A3A), 3);
               }});
}

// Types 14 (ice), 15 (red canyon) and 16 (ruins).
void typesFourteenToSixteen(std::vector<Pic>& v) {
  v.push_back({0, 14, 128, 40, [](Canvas& c) {
                 band(c, 311, rgb(0xD8ECF8), rgb(0x98C0DC), rgb(0xFFFFFF), rgb(0x88B0D0, 0.6f));
               }});
  v.push_back({1, 14, 128, 40, [](Canvas& c) {
                 band(c, 321, rgb(0xB8D8EE), rgb(0x86B0D0), rgb(0xE8F6FF), rgb(0x78A0C0, 0.5f));
               }});
  v.push_back({2, 14, 256, 110,
               [](Canvas& c) { peaks(c, 331, 106, 48, 2, 5, rgb(0xA8CCE8), rgb(0x7AA4C8), 10); }});
  v.push_back({1, 15, 128, 180, [](Canvas& c) {
                 ground(c, profile(128, 340, 1, 3, 6), 86, rgb(0x6A2A1E), rgb(0x3A140E));
                 for (int i = 0; i < 4; ++i) {
                   // foot is a fixed row well below the base of the surface, and the rocks are
                   // drawn after the ground, so they stand in front of it and not behind its edge.
                   float x = 16 + i * 32 + 8 * hash01(341, i), h = 50 + 40 * hash01(342, i),
                         w = 8 + 5 * hash01(343, i), foot = 104;
                   wrap(c, x, w * 1.5f, [&](float px) {
                     c.fillPolygon({{px - w, foot},
                                    {px - w * 0.6f, foot - h},
                                    {px + w * 0.5f, foot - h - 6},
                                    {px + w, foot}},
                                   rgb(0x7A3222));
                     c.fillPolygon({{px - w * 0.6f, foot - h},
                                    {px + w * 0.5f, foot - h - 6},
                                    {px + w * 0.2f, foot - h + 10}},
                                   rgb(0xA8542E));
                   });
                 }
               }});
  v.push_back({0, 15, 128, 150, [](Canvas& c) {
                 ground(c, profile(128, 351, 1, 3, 10), 60, rgb(0x8A3A22), rgb(0x3A1410));
                 for (int i = 0; i < 6; ++i) {
                   float x = hash01(352, i) * 128, h = 12 + 18 * hash01(353, i);
                   wrap(c, x, 5, [&](float px) {
                     c.fillPolygon({{px - 4, 76}, {px, 76 - h}, {px + 4, 76}}, rgb(0x5A2216));
                   });
                 }
                 speckle(c, 354, 20, 70, 148, rgb(0xFF8A3A, 0.5f), 0.7f);
               }});
  v.push_back({2, 16, 256, 110, [](Canvas& c) {
                 // A far castle on a hill.
                 ground(c, profile(256, 361, 1, 3, 6), 90, rgb(0x3A5A6E), rgb(0x2E4A5C));
                 float bx = 128;
                 c.fillRect(bx - 36, 50, 72, 44, rgb(0x3E5468));
                 for (int k = -1; k <= 1; ++k) {
                   float tx = bx + k * 36;
                   // The middle tower is raised by 12 rows. The walls, the roof corners and the
                   // roof tip must all use the same shift or the roof comes off the tower.
                   c.fillRect(tx - 7, 34 - (k == 0 ? 12 : 0), 14, 60, rgb(0x46607A));
                   c.fillPolygon({{tx - 9, 34 - (k == 0 ? 12.0f : 0.0f)},
                                  {tx, 20 - (k == 0 ? 12.0f : 0.0f)},
                                  {tx + 9, 34 - (k == 0 ? 12.0f : 0.0f)}},
                                 rgb(0x2A3A4E));
                   c.fillRect(tx - 1.5f, 44, 3, 5, rgb(0xFFD27A));
                 }
                 // Eight teeth, 5 wide with gaps of 4, cover 68 of the wall's 72 pixels. They end
                 // on row 50, where the wall begins.
                 for (int i = 0; i < 8; ++i)
                   c.fillRect(bx - 36 + i * 9.0f, 47, 5, 3, rgb(0x3E5468));
               }});
  v.push_back({1, 16, 128, 180, [](Canvas& c) {
                 ground(c, profile(128, 370, 1, 3, 4), 92, rgb(0x5A6A5A), rgb(0x3A463A));
                 for (int i = 0; i < 3; ++i) {
                   float x = 22 + i * 42, h = 50 + 35 * hash01(371, i), foot = 104;
                   wrap(c, x, 10, [&](float px) {
                     c.fillRect(px - 7, foot - h, 14, h, rgb(0x8A96A4));
                     c.fillRect(px - 7, foot - h, 3, h, rgb(0xA8B4C2));
                     // The top and foot slabs stand out 3 pixels on each side of the shaft, which
                     // makes the reach 10, the value given to wrap.
                     c.fillRect(px - 10, foot - h - 5, 20, 5, rgb(0x7A8696));
                     c.fillRect(px - 10, foot - 3, 20, 3, rgb(0x7A8696));
                   });
                 }
               }});
  v.push_back({0, 16, 128, 150, [](Canvas& c) {
                 ground(c, profile(128, 381, 1, 4, 4), 80, rgb(0x7A8A6A), rgb(0x3E4A36));
                 for (int i = 0; i < 5; ++i) {
                   float x = hash01(382, i) * 128, w = 8 + 8 * hash01(383, i);
                   wrap(c, x, w, [&](float px) {
                     c.fillRect(px - w / 2, 74, w, 8, rgb(0x9AA4B0));
                     c.fillRect(px - w / 2, 74, w, 1.5f, rgb(0xC0C8D2));
                   });
                 }
                 tufts(c, 384, 20, 82, 148, rgb(0x5A7A4A), 3);
               }});
}

void skyPieces(const Context& ctx, int z) {
  // Shapes are given as parts of the width and height, so a cloud of another size keeps its form.
  // The light patch must come last, as the body would cover it.
  auto cloud = [&](const char* name, RGBA body, RGBA light, int w, int h) {
    Canvas c(w, h, z);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.fillEllipse(fw * 0.3f, fh * 0.62f, fw * 0.22f, fh * 0.34f, body);
    c.fillEllipse(fw * 0.52f, fh * 0.45f, fw * 0.26f, fh * 0.42f, body);
    c.fillEllipse(fw * 0.74f, fh * 0.62f, fw * 0.2f, fh * 0.3f, body);
    c.fillRoundRect(fw * 0.1f, fh * 0.6f, fw * 0.8f, fh * 0.36f, fh * 0.18f, body);
    c.fillEllipse(fw * 0.48f, fh * 0.36f, fw * 0.14f, fh * 0.18f, light);
    save(c, ctx.out + "/x" + std::to_string(z) + "/bg/" + name + ".png");
  };
  cloud("cl0", rgb(0xFFFFFF, 0.95f), rgb(0xFFFFFF), 64, 26);
  cloud("cl1", rgb(0x5A5A66, 0.9f), rgb(0x7A7A88), 64, 26);
  {
    Canvas c(90, 18, z);
    // The ellipses are 18 apart but reach 20 to each side, so they overlap and the thin colour
    // grows denser towards the middle.
    for (int i = 0; i < 4; ++i)
      c.fillEllipse(18 + i * 18.0f, 9 + 3 * std::sin(i * 1.7f), 20, 4, rgb(0xB8A8C8, 0.35f));
    save(c, ctx.out + "/x" + std::to_string(z) + "/bg/cl2.png");
  }
  {
    Canvas c(32, 32, z);
    // The faint halo is the largest disc and is painted first, with the solid disc and its
    // highlight on top.
    c.fillEllipse(16, 16, 15, 15, rgb(0xFFF4B0, 0.3f));
    c.fillEllipse(16, 16, 11, 11, rgb(0xFFE86A));
    c.fillEllipse(14, 14, 6, 6, rgb(0xFFF8C8));
    save(c, ctx.out + "/x" + std::to_string(z) + "/bg/sun0.png");
  }
  {
    Canvas c(32, 32, z);
    c.fillEllipse(16, 16, 15, 15, rgb(0xE8ECFF, 0.15f));
    c.fillEllipse(16, 16, 10, 10, rgb(0xF0F0E0));
    c.fillEllipse(13, 13, 2.5f, 2.5f, rgb(0xC8C8B8));
    c.fillEllipse(19, 18, 1.8f, 1.8f, rgb(0xC8C8B8));
    c.fillEllipse(14, 20, 1.4f, 1.4f, rgb(0xD0D0C0));
    save(c, ctx.out + "/x" + std::to_string(z) + "/bg/sun1.png");
  }
}

}  // namespace

// Builds the list once and draws it afresh for each zoom. Two entries with the same row and index
// would share one path, so a new picture needs a free pair.
void makeBackgrounds(const Context& ctx) {
  std::vector<Pic> pics;
  typesZeroOne(pics);
  typesThreeToSeven(pics);
  typesEightToThirteen(pics);
  typesFourteenToSixteen(pics);
  for (int z : kZooms) {
    for (const Pic& p : pics) {
      // The canvas takes game pixels and the zoom, so the draw functions use the same coordinates
      // at both zooms.
      Canvas c(p.w, p.h, z);
      p.draw(c);
      // Row 0, index 13 at zoom 2 becomes OUT/x2/bg/bg013.png. The row has a single digit, so
      // names stay distinct even with two-digit indexes.
      save(c, ctx.out + "/x" + std::to_string(z) + "/bg/bg" + std::to_string(p.row) +
                  std::to_string(p.index) + ".png");
    }
    skyPieces(ctx, z);
  }
}

}  // namespace artgen
