#include "support/Gallery.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>

#include "render/Gl.h"
#include "render/GlSpriteBatch.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/mGraphics.h"
#include "support/TestSupport.h"

namespace qel::test {

std::vector<uint8_t> glPanel(GlWindow& window, int w, int h,
                             const std::function<void(mGraphics&)>& paint) {
  GlSpriteBatch gl;
  gl.setView(View::pixels(window.framebufferWidth(), window.framebufferHeight()));
  Graphics context(&gl);
  mGraphics g(&context);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  gl.begin();
  paint(g);
  gl.end();
  glFinish();
  return window.readPixels(0, 0, w, h);
}

std::string writeGallerySheet(const std::vector<std::vector<uint8_t>>& panels, int w, int h,
                              int columns, const std::string& name) {
  const int rows = static_cast<int>((panels.size() + columns - 1) / columns);
  const int sheetW = w * columns, sheetH = h * rows;
  std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH * 4, 255);
  for (size_t p = 0; p < panels.size(); ++p) {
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
