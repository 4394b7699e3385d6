#pragma once
// Pixel buffers and textures. A texture made on a thread with a current GL context (the window
// thread) is a GL texture; one made elsewhere keeps its pixels in memory (the recording backend
// of tests). GL textures are deleted on the window thread only: one released on another thread
// is queued and deleted at the next batch begin. A picture's texture may be a region of a shared
// texture page (TexturePages): it has the picture's size and draws from its page.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace qel {

struct TexturePage;

// RGBA8888 pixels, rows from the top.
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  Pixmap() = default;
  // Cleared to transparent black; throws GameError for a negative size.
  Pixmap(int w, int h);
  // rgba: red in the top byte.
  void setPixel(int x, int y, uint32_t rgba);
  uint32_t getPixel(int x, int y) const;
};

// A texture: a GL texture, a region of a texture page, or pixels in memory.
class Texture {
 public:
  // A texture of its own. Throws GameError when the GL texture cannot be made.
  static std::shared_ptr<Texture> create(const Pixmap& pixmap);
  // A picture's texture: a region of a texture page when the picture is small enough and pages
  // are on, otherwise a texture of its own. Throws GameError as create does.
  static std::shared_ptr<Texture> picture(const Pixmap& pixmap);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The GL texture that holds the texels (the page's for a region of a page; 0 for a tall
  // picture kept in bands, see placement).
  unsigned glId() const;
  // Made where no GL context was current: pixels only.
  bool inMemory() const { return context_ == 0; }
  // Whether it can be drawn on the running thread's context: it belongs to that context, or no
  // context is current there (the recording backend draws any texture).
  bool drawableHere() const;
  // Pixel of a memory texture (0 for a GL one); rgba with red in the top byte.
  uint32_t pixel(int x, int y) const;

  bool onPage() const { return page_ != nullptr || !bands_.empty(); }

  // Where the rows v0 to v1 (0 to 1 over the texture) are drawn from: a sheet and where the
  // texture's top-left corner falls on it. Quads of one sheet are drawn together. A tall picture
  // kept in bands of pages answers with the band that holds those rows, or with a texture of its
  // own when none does; with pages switched off, a region answers with a copy of its own (made
  // at the first such draw, on the window thread). Lives as long as the texture.
  struct Placement {
    const Texture* sheet = nullptr;
    int x = 0, y = 0;
  };
  Placement placement(float v0, float v1) const {
    if (!page_ && bands_.empty()) return {this, 0, 0};
    // A region of a page while pages are on: the page's sheet, looked up in place.
    if (sheetSlot_ && !own_ && pagesOn_.load()) return {sheetSlot_->get(), sheetX_, sheetY_};
    return placementOnPages(v0, v1);
  }
  // Whether the placement depends on the rows (a tall picture kept in bands).
  bool banded() const { return !bands_.empty(); }

  // Binds a GL texture on the current context unless it is bound already there; window thread.
  static void bind(unsigned glId);
  // Forgets what is bound (something else may have bound a texture since).
  static void forgetBinding();

  // Textures alive in the process.
  static int liveCount();
  // Deletes the GL textures released off the window thread; window thread only.
  static void deleteReleased();

 private:
  friend class TexturePages;
  Texture();
  // The placement of a region of a page or of a banded picture.
  Placement placementOnPages(float v0, float v1) const;
  int width_ = 0;
  int height_ = 0;
  unsigned glId_ = 0;
  uint64_t context_ = 0;  // the GL context generation the texture belongs to
  std::vector<uint8_t> pixels_;
  // A region of a page: the page (given back when the texture goes) and the corner there.
  std::shared_ptr<TexturePage> page_;
  int sheetX_ = 0, sheetY_ = 0;
  // Where the page keeps its sheet (it changes when the page grows).
  const std::shared_ptr<Texture>* sheetSlot_ = nullptr;
  // Whether pictures are drawn from their pages (TexturePages::setEnabled).
  inline static std::atomic<bool> pagesOn_{true};
  // A tall picture: rows firstRow to firstRow + rows of it lie at x, y of a page.
  struct Band {
    std::shared_ptr<TexturePage> page;
    int x, y, firstRow, rows;
  };
  std::vector<Band> bands_;
  // A texture of its own: the rows of a tall picture that no band holds, or a region's copy
  // while pages are off.
  mutable std::shared_ptr<Texture> own_;
};

}  // namespace qel
