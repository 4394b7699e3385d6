/*
 * Paints a panel once into a recording, then replays that recording through OpenGL with texture
 * pages on and again with them off, and compares the two read-backs. The caller gets the picture
 * made with pages on. Such pictures, packed RGBA rows, can then be laid out in one sheet and
 * written as PNG.
 */
#include "support/Gallery.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>

#include "render/Gl.h"
#include "render/GlSpriteBatch.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/TexturePages.h"
#include "render/mGraphics.h"
#include "support/TestSupport.h"

namespace qel::test {

std::vector<uint8_t> glReplay(GlWindow& window, const View& view, int w, int h,
                              const std::vector<Recorded>& items) {
  GlSpriteBatch gl;
  gl.setView(view);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  gl.begin();
  for (const Recorded& r : items) {
    if (r.kind != Recorded::Kind::quad) continue;
    gl.setColor(r.color);
    // On false the quad is skipped without a popScissor, so that pushes and pops stay paired.
    if (r.scissor && !gl.pushScissor(*r.scissor)) continue;
    gl.drawQuad(r.texture, r.v);
    if (r.scissor) gl.popScissor();
  }
  gl.end();
  glFinish();
  return window.readPixels(0, 0, w, h);
}

// Alpha is not compared. Pixels that only the longer picture has count as differing, but first is
// set only by a difference in the shared part.
size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                       size_t& first) {
  size_t differ = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); i += 4) {
    if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
    if (differ++ == 0) first = i / 4;
  }
  return differ + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) / 4;
}

std::vector<uint8_t> glPanel(GlWindow& window, int w, int h,
                             const std::function<void(mGraphics&)>& paint) {
  // The quads of one paint (painters may step their pictures on as they paint), taken with the
  // window's context current, so that their textures are the window's.
  const int fw = window.framebufferWidth(), fh = window.framebufferHeight();
  RecordingBatch rec(fw, fh);
  Graphics context(&rec);
  mGraphics g(&context);
  rec.begin();
  paint(g);
  rec.end();
  const View view = View::pixels(fw, fh);
  std::vector<uint8_t> with = glReplay(window, view, w, h, rec.items);
  // Off for the second replay alone; pages are on afterwards, whatever the setting was before.
  TexturePages::setEnabled(false);
  std::vector<uint8_t> without = glReplay(window, view, w, h, rec.items);
  TexturePages::setEnabled(true);
  // An index in rows of w pixels: with w 100, 205 is reported as 5,2.
  size_t first = 0;
  EXPECT_EQ(differingPixels(with, without, first), 0u)
      << "a panel drawn with texture pages differs from its pictures drawn "
         "from textures of their own, first at "
      << first % static_cast<size_t>(w) << "," << first / static_cast<size_t>(w);
  return with;
}

std::string writeGallerySheet(const std::vector<std::vector<uint8_t>>& panels, int w, int h,
                              int columns, const std::string& name) {
  // Rounded up, so that a part-filled last row fits: 5 panels in 2 columns make 6 / 2 = 3 rows.
  // columns must be at least 1.
  const int rows = static_cast<int>((panels.size() + columns - 1) / columns);
  const int sheetW = w * columns, sheetH = h * rows;
  std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH * 4, 255);
  for (size_t p = 0; p < panels.size(); ++p) {
    // In 2 columns, panel 3 has its corner at w,h. Each panel must hold w * h * 4 bytes.
    const int ox = static_cast<int>(p % columns) * w, oy = static_cast<int>(p / columns) * h;
    for (int y = 0; y < h; ++y)
      std::copy_n(&panels[p][static_cast<size_t>(y) * w * 4], w * 4,
                  &sheet[(static_cast<size_t>(oy + y) * sheetW + ox) * 4]);
  }
  std::filesystem::create_directories(galleryFolder());
  const std::string out = (galleryFolder() / name).string();
  if (stbi_write_png(out.c_str(), sheetW, sheetH, 4, sheet.data(), sheetW * 4) == 0) return "";
  return out;
}

}  // namespace qel::test
