// The gallery: draws the fonts, the window chrome and the scene backgrounds with the real GL
// backend in a hidden window and writes what it drew as PNG files.
//
//   qel_gallery OUT_DIR      writes OUT_DIR/fonts.png and OUT_DIR/backgrounds.png
//
// Each section is drawn into the window, read back and pasted into the picture, so the pictures
// may be larger than the window.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Gl.h"
#include "render/GlSpriteBatch.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"

namespace qel {
namespace {

constexpr int kTileW = 1200, kTileH = 700;

// A picture being assembled from window read-backs.
struct Sheet {
  int w, h;
  std::vector<uint8_t> px;
  Sheet(int w, int h) : w(w), h(h), px(static_cast<size_t>(w) * h * 4, 0) {
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  }
  void paste(const std::vector<uint8_t>& src, int sw, int sh, int ox, int oy) {
    for (int y = 0; y < sh && oy + y < h; ++y)
      for (int x = 0; x < sw && ox + x < w; ++x)
        for (int c = 0; c < 4; ++c)
          px[(static_cast<size_t>(oy + y) * w + ox + x) * 4 + c] =
              src[(static_cast<size_t>(y) * sw + x) * 4 + c];
  }
  bool write(const std::string& path) const {
    return stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0;
  }
};

class Gallery {
 public:
  Gallery() : window_(options()), batch_(), context_(&batch_) {
    batch_.setView(View::pixels(window_.framebufferWidth(), window_.framebufferHeight()));
  }

  // Draws one section of w x h device pixels (at most the tile) and returns its pixels.
  std::vector<uint8_t> draw(int w, int h, const std::function<void(mGraphics&)>& paint) {
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    context_ = Graphics(&batch_);
    mGraphics g(&context_);
    batch_.begin();
    paint(g);
    batch_.end();
    glFinish();
    return window_.readPixels(0, 0, w, h);
  }

 private:
  static GlWindow::Options options() {
    GlWindow::Options o;
    o.width = kTileW;
    o.height = kTileH;
    o.title = "gallery";
    o.visible = false;
    o.swapInterval = 0;
    return o;
  }
  GlWindow window_;
  GlSpriteBatch batch_;
  Graphics context_;
};

struct FontRow {
  const char* name;
  mFont* font;
};

std::vector<FontRow> fontRows() {
  std::vector<FontRow> v;
#define QEL_FONT_ROW(name) v.push_back({#name, &mFont::name()});
  QEL_FONTS(QEL_FONT_ROW)
#undef QEL_FONT_ROW
  return v;
}

const char* sampleFor(const mFont& f) {
  if (f.isBitmap() && f.strFont == mFont::numberList()) return "+1234567890 -99";
  return "Tiếng Việt: Chơi quá 180 phút mỗi ngày sẽ hại sức khỏe. ĐẤT ỨNG Ỷ";
}

// Every font: its name, then a sample on a dark and on a light band. Returns the pages drawn.
std::vector<std::vector<uint8_t>> fontPages(Gallery& gallery, int zoom) {
  std::vector<std::vector<uint8_t>> pages;
  auto rows = fontRows();
  const int gw = kTileW / zoom, gh = kTileH / zoom;
  const int rowH = zoom == 1 ? 16 : 14;
  size_t next = 0;
  while (next < rows.size()) {
    size_t first = next;
    pages.push_back(gallery.draw(kTileW, kTileH, [&](mGraphics& g) {
      int y = 2;
      mFont::tahoma_7b_yellow().drawString(g, "Zoom " + std::to_string(zoom), 4, y, 0);
      y += rowH;
      for (next = first; next < rows.size() && y + rowH <= gh; ++next, y += rowH) {
        const FontRow& r = rows[next];
        const int nameW = 120, half = (gw - nameW) / 2;
        g.setColor(0x202024);
        g.fillRect(0, y, gw, rowH);
        g.setColor(0x2B2B2B);
        g.fillRect(nameW, y, half, rowH);
        g.setColor(0xD8D0B8);
        g.fillRect(nameW + half, y, gw - nameW - half, rowH);
        mFont::tahoma_7_white().drawString(g, r.name, 4, y + 2, 0);
        for (int k = 0; k < 2; ++k) {
          g.setClip(nameW + k * half + 2, y, half - 4, rowH);
          r.font->drawString(g, sampleFor(*r.font), nameW + k * half + 4, y + 2, 0);
        }
        g.setClip(0, 0, gw, gh);
      }
    }));
  }
  return pages;
}

int run(const std::string& outDir) {
  std::filesystem::create_directories(outDir);
  Slot slot(0);
  SlotScope scope(slot);
  Gallery gallery;

  std::vector<std::vector<uint8_t>> pages;
  for (int zoom : {1, 2}) {
    Display::setZoomLevel(zoom);
    mFont::reload();
    for (auto& p : fontPages(gallery, zoom)) pages.push_back(std::move(p));
  }
  Sheet fonts(kTileW, kTileH * static_cast<int>(pages.size()));
  for (size_t i = 0; i < pages.size(); ++i)
    fonts.paste(pages[i], kTileW, kTileH, 0, kTileH * static_cast<int>(i));
  if (!fonts.write(outDir + "/fonts.png")) return 1;
  std::printf("%s/fonts.png\n", outDir.c_str());
  return 0;
}

}  // namespace
}  // namespace qel

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qel_gallery OUT_DIR\n");
    return 2;
  }
  int status = 1;
  try {
    status = qel::run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qel_gallery: %s\n", e.what());
  }
  // Ends as the client does, without running destructors (the GL driver's teardown is not ours).
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}
