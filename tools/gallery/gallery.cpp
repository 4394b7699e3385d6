// The gallery: draws the fonts, the window chrome and the scene backgrounds with the real GL
// backend in a hidden window and writes what it drew as PNG files.
//
//   qel_gallery OUT_DIR      writes OUT_DIR/fonts.png and OUT_DIR/backgrounds.png
//
// Each section is drawn into the window, read back and pasted into the picture, so the pictures
// may be larger than the window.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Gl.h"
#include "render/GlSpriteBatch.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Paint.h"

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
  Gallery()
      : window_({.width = kTileW,
                 .height = kTileH,
                 .title = "gallery",
                 .visible = false,
                 .swapInterval = 0}),
        batch_(),
        context_(&batch_) {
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

const char* sampleFor(std::string_view name) {
  if (name.starts_with("number")) return "+1234567890 -99";
  return "Tiếng Việt: Chơi quá 180 phút mỗi ngày sẽ hại sức khỏe. ĐẤT ỨNG Ỷ";
}

// Every font: its name, then a sample on a dark and on a light band. Returns the pages drawn.
std::vector<std::vector<uint8_t>> fontPages(Gallery& gallery, int zoom) {
  std::vector<std::vector<uint8_t>> pages;
  auto rows = fontRows();
  const int gw = kTileW / zoom, gh = kTileH / zoom;
  // Each row as high as its font needs, at least 15.
  auto rowHeight = [](const mFont& f) { return std::max(15, f.fontHeight + 5); };
  size_t next = 0;
  while (next < rows.size()) {
    size_t first = next;
    pages.push_back(gallery.draw(kTileW, kTileH, [&](mGraphics& g) {
      int y = 2;
      mFont::tahoma_7b_yellow().drawString(g, "Zoom " + std::to_string(zoom), 4, y, 0);
      y += 15;
      for (next = first; next < rows.size() && y + rowHeight(*rows[next].font) <= gh;
           y += rowHeight(*rows[next].font), ++next) {
        const FontRow& r = rows[next];
        const int rowH = rowHeight(*r.font);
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
          r.font->drawString(g, sampleFor(r.name), nameW + k * half + 4, y + 2, 0);
        }
        g.setClip(0, 0, gw, gh);
      }
    }));
  }
  return pages;
}

// The slot state the painters read, for a game area of w x h at the current zoom level.
void prepareSlot(int w, int h) {
  auto& c = GameCanvas::st();
  c.w = w, c.h = h, c.hw = w / 2, c.hh = h / 2;
  c.isTouch = true;
  GameCanvas::loadBorders();
  c.imgShuriken = GameCanvas::loadImage("/u/f.png");
  GameCanvas::loadBackgroundPieces();
  mScreen::st().cmdH = 26;
  GameScr::st() = GameScrState();
  GameScr::st().gW = w, GameScr::st().gH = h, GameScr::st().gH2 = h / 2;
}

std::shared_ptr<Command> command(const std::string& caption) {
  return std::make_shared<Command>(caption, nullptr, 1);
}

// Frames, message box, text fields, soft keys and the interface pictures.
std::vector<uint8_t> chromePage(Gallery& gallery, int zoom) {
  const int gw = kTileW / zoom, gh = kTileH / zoom;
  prepareSlot(gw, gh);
  return gallery.draw(kTileW, kTileH, [&](mGraphics& g) {
    GameCanvas::loadBG(0);
    GameCanvas::paintBGGameScr(g);
    mFont::tahoma_7b_yellow().drawString(g, "Zoom " + std::to_string(zoom), 4, 2, 0);
    Paint::paintLinesFrame(
        g, 12, 24, 190, 70,
        mFont::tahoma_8b().splitFontArray("Thông báo: Bạn có muốn thoát trò chơi không?", 170),
        nullptr);
    Paint::drawCustomDialog(220, 24, 150, 70, g);
    mFont::tahoma_7b_white().drawString(g, "Hộp thoại riêng", 295, 30, 2);
    mFont::tahoma_7_white().drawString(g, "Custom dialog", 295, 50, 2);
    Paint::paintFrameEdges(390, 24, 100, 70, g);
    mFont::tahoma_7b_white().drawString(g, "Bevel", 440, 50, 2);
    Paint::fillPanelRect(12, 110, 80, 30, g);
    Paint::fillSecondRect(100, 110, 80, 30, g);
    Paint::paintTextField(g, false, 12, 150, 160, 18, 156, "Tên đăng nhập");
    Paint::paintTextFieldClipped(g, true, 190, 150, 160, 27, 196, 156,
                                 "mật khẩu rất dài để cắt ở đây");
    g.setClip(0, 0, gw, gh);
    Paint::paintTextField(g, false, 370, 150, 70, 376, 156, "ngắn");
    // Pictures of the interface.
    auto pic = [&](const char* path, int x, int y) {
      g.drawImage(GameCanvas::loadImage(path), x, y, 0);
    };
    pic("/hd/btnlBig0.png", 12, 190);
    pic("/hd/btnlBig1.png", 74, 190);
    for (int i = 1; i <= 6; ++i)
      pic((std::string(i == 3 ? "/hd/tl" : "/hd/t") + std::to_string(i) + ".png").c_str(),
          136 + (i - 1) * 42, 190);
    pic("/hd/dt.png", 392, 190);
    pic("/tt.png", 420, 190);
    for (int i = 0; i < 3; ++i) {
      GameCanvas::st().gameTick = i;
      GameCanvas::paintShukiren(20 + i * 20, 262, g);
    }
    for (int r = 0; r < 2; ++r)
      for (int f = 0; f < 5; ++f)
        pic(("/e/d" + std::to_string(r) + std::to_string(f) + ".png").c_str(), 80 + f * 18,
            254 + r * 18);
    for (int i = 0; i < 3; ++i)
      pic(("/e/w" + std::to_string(i) + ".png").c_str(), 180 + i * 28, 260);
    for (int i = 0; i < 8; ++i)
      pic(("/Small" + std::to_string(15200 + i) + ".png").c_str(), 270 + i * 34, 252);
    // Soft keys: the key bar a little higher, the touch buttons at the bottom.
    g.translate(0, -40);
    GameCanvas::st().isTouch = false;
    Paint::paintSoftKeyBand(g);
    Paint::paintSoftKeys(g, command("Menu"), command("Chọn"), command("Đóng"));
    g.translate(0, 40);
    GameCanvas::st().isTouch = true;
    mScreen::st().keyTouch = 1;
    Paint::paintSoftKeys(g, command("Đồng ý"), command("Tiếp tục"), command("Hủy"));
  });
}

// Every background type in a game view of w x h (game pixels) at the current zoom level.
std::vector<uint8_t> backgroundView(Gallery& gallery, int type, int w, int h) {
  const int zoom = Display::zoomLevel();
  prepareSlot(w, h);
  GameScr::st().cmx = 37 * type;
  return gallery.draw(w * zoom, h * zoom, [&](mGraphics& g) {
    GameCanvas::loadBG(type);
    GameCanvas::paintBGGameScr(g);
    mFont::tahoma_7b_white().drawString(g, "typeBg " + std::to_string(type), 6, 4, 0,
                                        mFont::tahoma_7b_purple());
  });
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
    pages.push_back(chromePage(gallery, zoom));
  }
  Sheet fonts(kTileW, kTileH * static_cast<int>(pages.size()));
  for (size_t i = 0; i < pages.size(); ++i)
    fonts.paste(pages[i], kTileW, kTileH, 0, kTileH * static_cast<int>(i));
  if (!fonts.write(outDir + "/fonts.png")) return 1;
  std::printf("%s/fonts.png\n", outDir.c_str());

  // Backgrounds: the 17 types at zoom level 1 in a 512 x 300 view, then two at zoom level 2.
  const int bw = 512, bh = 300;
  Display::setZoomLevel(1);
  mFont::reload();
  Sheet bgs(2 * bw, 9 * bh + 2 * 2 * bh);
  for (int type = 0; type <= 16; ++type)
    bgs.paste(backgroundView(gallery, type, bw, bh), bw, bh, (type % 2) * bw, (type / 2) * bh);
  Display::setZoomLevel(2);
  mFont::reload();
  int y = 9 * bh;
  for (int type : {0, 9}) {
    bgs.paste(backgroundView(gallery, type, bw, bh), 2 * bw, 2 * bh, 0, y);
    y += 2 * bh;
  }
  if (!bgs.write(outDir + "/backgrounds.png")) return 1;
  std::printf("%s/backgrounds.png\n", outDir.c_str());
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
