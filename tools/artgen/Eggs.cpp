// The monster egg: a column of six 32 x 32 frames, four of the egg falling (rocking a little),
// then two of it cracking open.
#include <string>

#include "Artgen.h"
#include "Canvas.h"

namespace artgen {

namespace {

void eggColumn(const Context& ctx, int z) {
  Canvas c(32, 32 * 6, z);
  const RGBA shell = rgb(0xF2E7CF), spot = rgb(0x9C7A4C), rim = rgb(0x6B5030);
  for (int f = 0; f < 6; ++f) {
    const float top = 32.0f * f, cx = 16 + (f < 4 ? (f % 2 == 0 ? -1.0f : 1.0f) : 0.0f);
    c.fillEllipse(cx, top + 18, 9.5f, 12, rim);
    c.fillEllipse(cx, top + 18, 8.5f, 11, shell);
    for (int k = 0; k < 5; ++k)
      c.fillEllipse(cx - 5 + 2.5f * k, top + 12 + 3.0f * (k % 3), 1.4f, 1.2f, spot);
    if (f >= 4) {
      // The crack widens; the last frame shows the dark inside.
      const float open = f == 4 ? 0.8f : 2.5f;
      c.line(cx - 8, top + 16, cx - 3, top + 13, open, rim);
      c.line(cx - 3, top + 13, cx + 2, top + 17, open, rim);
      c.line(cx + 2, top + 17, cx + 8, top + 14, open, rim);
      if (f == 5) c.fillEllipse(cx, top + 15, 5, 2.2f, rgb(0x2A1C10));
    }
  }
  save(c, ctx.out + "/x" + std::to_string(z) + "/trung1.png");
}

}  // namespace

void makeEggs(const Context& ctx) {
  for (int z : kZooms) eggColumn(ctx, z);
}

}  // namespace artgen
