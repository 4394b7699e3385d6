#include "render/TexturePages.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameError.h"
#include "render/Gl.h"
#include "render/GlContext.h"
#include "render/Texture.h"

namespace qel {

// One page: its texture (a GL texture, or a memory one that holds no pixels) and the shelves
// of its packing, over side x side texels, which grows up to fullSide.
struct TexturePage {
  struct Span {
    int x, w;
  };
  // A row of regions of one height class, with its free spans in order of x.
  struct Shelf {
    int y, h;
    int used = 0;
    std::vector<Span> free;
  };

  uint64_t context = 0;  // 0: a memory page
  int side = 0, fullSide = 0;
  std::shared_ptr<Texture> texture;
  // Textures the page had before it grew, kept until the next collect for the quads still
  // queued with them.
  std::vector<std::shared_ptr<Texture>> retired;
  std::vector<uint8_t> readBack;  // its texels while pages are off (copies are made from them)
  std::vector<Shelf> shelves;     // in order of y
  int top = 0;                    // the first row above every shelf
  int regions = 0;

  // Height classes: multiples of 8 rows, so pictures of near heights share a shelf.
  static int heightClass(int h) { return (std::max(h, 1) + 7) / 8 * 8; }

  // The corner of a free w x h rectangle, taken; false when the page has no room.
  bool take(int w, int h, int& x, int& y) {
    const int hc = heightClass(h);
    // A shelf of the class, then an empty shelf high enough (it takes the class), then a new one.
    for (int pass = 0; pass < 2; ++pass) {
      for (Shelf& s : shelves) {
        if (pass == 0 ? s.h != hc : s.used != 0 || s.h < hc) continue;
        for (size_t i = 0; i < s.free.size(); ++i) {
          Span& span = s.free[i];
          if (span.w < w) continue;
          x = span.x;
          y = s.y;
          span.x += w;
          span.w -= w;
          if (span.w == 0) s.free.erase(s.free.begin() + static_cast<long>(i));
          ++s.used;
          ++regions;
          return true;
        }
      }
    }
    if (top + hc > side || w > side) return false;
    Shelf s{top, hc, 1, {}};
    if (w < side) s.free.push_back({w, side - w});
    x = 0;
    y = top;
    top += hc;
    shelves.push_back(std::move(s));
    ++regions;
    return true;
  }

  void give(int x, int y, int w) {
    auto it =
        std::find_if(shelves.begin(), shelves.end(), [y](const Shelf& s) { return s.y == y; });
    if (it == shelves.end()) return;
    Shelf& s = *it;
    auto at = std::lower_bound(s.free.begin(), s.free.end(), x,
                               [](const Span& span, int v) { return span.x < v; });
    at = s.free.insert(at, Span{x, w});
    // Merge with the neighbours.
    if (at + 1 != s.free.end() && at->x + at->w == (at + 1)->x) {
      at->w += (at + 1)->w;
      s.free.erase(at + 1);
    }
    if (at != s.free.begin() && (at - 1)->x + (at - 1)->w == at->x) {
      (at - 1)->w += at->w;
      s.free.erase(at);
    }
    --s.used;
    --regions;
    // Empty shelves at the top go back to the free rows.
    while (!shelves.empty() && shelves.back().used == 0) {
      top = shelves.back().y;
      shelves.pop_back();
    }
  }

  // Grows to fullSide: a texture of that side holding the texels so far, every region where it
  // was; the shelves reach the new right edge. Throws GameError when the texture cannot be made.
  void grow();
};

namespace {

// The pages (each held by its regions) and the regions given back (leaf lock).
std::mutex gMutex;
struct Returned {
  std::shared_ptr<TexturePage> page;
  int x, y, w;
};
struct Registry {
  std::vector<std::weak_ptr<TexturePage>> pages;
  std::vector<Returned> returned;
};
// Never destroyed: textures held by other statics give their regions back at exit.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

// The side a page of the current context grows to (0: memory).
int fullSideOf(uint64_t context) {
  if (context == 0) return TexturePages::kPageSide;
  GLint most = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  return std::clamp<int>(most, TexturePages::kMaxPictureSide, TexturePages::kPageSide);
}

// A texture of side x side texels, undefined (a memory one holds no pixels).
std::shared_ptr<Texture> blankSheet(int side) {
  Pixmap none;
  none.width = none.height = side;
  return Texture::create(none);
}

std::shared_ptr<TexturePage> newPage(uint64_t context) {
  auto page = std::make_shared<TexturePage>();
  page->context = context;
  page->fullSide = fullSideOf(context);
  page->side = std::min(TexturePages::kMaxPictureSide, page->fullSide);
  page->texture = blankSheet(page->side);
  return page;
}

void upload(const TexturePage& page, int x, int y, const Pixmap& pixmap) {
  if (page.context == 0 || pixmap.pixels.empty()) return;
  while (glGetError() != GL_NO_ERROR) {
  }
  Texture::bind(page.texture->glId());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixmap.width, pixmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixmap.pixels.data());
  if (GLenum err = glGetError(); err != GL_NO_ERROR)
    throw GameError("cannot fill a texture page (GL error " + std::to_string(err) + ")");
}

}  // namespace

void TexturePage::grow() {
  const int from = side, to = fullSide;
  auto bigger = blankSheet(to);
  if (context != 0) {
    std::vector<uint8_t> texels(static_cast<size_t>(from) * from * 4);
    Texture::bind(texture->glId());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    Texture::bind(bigger->glId());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, from, from, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  }
  for (Shelf& s : shelves) {
    if (!s.free.empty() && s.free.back().x + s.free.back().w == from)
      s.free.back().w += to - from;
    else
      s.free.push_back({from, to - from});
  }
  retired.push_back(std::move(texture));
  texture = std::move(bigger);
  side = to;
}

void TexturePages::setEnabled(bool on) {
  Texture::pagesOn_.store(on);
  if (!on) return;
  std::lock_guard<std::mutex> lk(gMutex);
  for (const auto& w : registry().pages)
    if (auto p = w.lock()) std::vector<uint8_t>().swap(p->readBack);
}

bool TexturePages::enabled() {
  return Texture::pagesOn_.load();
}

namespace {

// A free w x h rectangle on a page of the context (a new page when none has room): the page and
// the corner.
std::shared_ptr<TexturePage> take(uint64_t context, int w, int h, int& x, int& y) {
  {
    std::lock_guard<std::mutex> lk(gMutex);
    auto& pages = registry().pages;
    for (size_t i = 0; i < pages.size();) {
      auto p = pages[i].lock();
      if (!p) {
        pages.erase(pages.begin() + static_cast<long>(i));
        continue;
      }
      ++i;
      if (p->context != context) continue;
      if (p->take(w, h, x, y)) return p;
      if (p->side < p->fullSide) {
        p->grow();
        if (p->take(w, h, x, y)) return p;
      }
    }
  }
  auto fresh = newPage(context);
  std::lock_guard<std::mutex> lk(gMutex);
  if (!fresh->take(w, h, x, y)) return nullptr;
  registry().pages.push_back(fresh);
  return fresh;
}

// Rows first to first + rows of a picture.
Pixmap rowsOf(const Pixmap& p, int first, int rows) {
  Pixmap out;
  out.width = p.width;
  out.height = rows;
  if (!p.pixels.empty()) {
    const size_t row = static_cast<size_t>(p.width) * 4;
    out.pixels.assign(
        p.pixels.begin() + static_cast<long>(row * static_cast<size_t>(first)),
        p.pixels.begin() + static_cast<long>(row * static_cast<size_t>(first + rows)));
  }
  return out;
}

}  // namespace

std::shared_ptr<Texture> TexturePages::place(const Pixmap& pixmap) {
  const int w = pixmap.width, h = pixmap.height;
  if (!enabled() || w <= 0 || h <= 0 || w > kMaxPictureSide) return nullptr;
  const bool tall = h > kMaxPictureSide;
  if (tall && w > kMaxBandWidth) return nullptr;
  const uint64_t context = glcontext::current();
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = w;
  t->height_ = h;
  t->context_ = context;
  if (context == 0) t->pixels_ = pixmap.pixels;
  if (!tall) {
    int x = 0, y = 0;
    auto page = take(context, w, h, x, y);
    if (!page) return nullptr;
    // The texture holds its region from here on, so a failed upload gives it back.
    t->sheetX_ = x;
    t->sheetY_ = y;
    t->page_ = page;
    t->sheetSlot_ = &page->texture;
    upload(*page, x, y, pixmap);
    return t;
  }
  const int stride = kMaxPictureSide - kBandOverlap;
  for (int first = 0;; first += stride) {
    const int rows = std::min(kMaxPictureSide, h - first);
    int x = 0, y = 0;
    auto page = take(context, w, rows, x, y);
    if (!page) return nullptr;
    t->bands_.push_back({page, x, y, first, rows});
    upload(*page, x, y, rowsOf(pixmap, first, rows));
    if (first + rows >= h) break;
  }
  t->own_ = Texture::create(pixmap);
  return t;
}

std::shared_ptr<Texture> TexturePages::copyOf(const Texture& region) {
  Pixmap p(region.width_, region.height_);
  if (region.context_ == 0) {
    if (region.pixels_.size() == p.pixels.size()) p.pixels = region.pixels_;
    return Texture::create(p);
  }
  TexturePage& page = *region.page_;
  const size_t side = static_cast<size_t>(page.side);
  if (page.readBack.empty()) {
    page.readBack.resize(side * side * 4);
    Texture::bind(page.texture->glId());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.readBack.data());
  }
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* from =
        &page.readBack[((static_cast<size_t>(region.sheetY_ + y)) * side + region.sheetX_) * 4];
    std::copy(from, from + static_cast<size_t>(p.width) * 4,
              p.pixels.begin() + static_cast<long>(static_cast<size_t>(y) * p.width * 4));
  }
  return Texture::create(p);
}

void TexturePages::giveBack(std::shared_ptr<TexturePage> page, int x, int y, int w) {
  std::lock_guard<std::mutex> lk(gMutex);
  registry().returned.push_back({std::move(page), x, y, w});
}

void TexturePages::collect() {
  std::vector<Returned> done;
  std::vector<std::shared_ptr<Texture>> retired;
  {
    std::lock_guard<std::mutex> lk(gMutex);
    done.swap(registry().returned);
    for (const Returned& r : done) r.page->give(r.x, r.y, r.w);
    for (const auto& w : registry().pages) {
      auto p = w.lock();
      if (!p) continue;
      for (auto& t : p->retired) retired.push_back(std::move(t));
      p->retired.clear();
    }
  }
  // The last holders of empty pages and of replaced textures drop them here, outside the lock.
}

const Texture& TexturePages::sheetOf(const TexturePage& page) {
  return *page.texture;
}

int TexturePages::pageCount() {
  std::lock_guard<std::mutex> lk(gMutex);
  int n = 0;
  for (const auto& p : registry().pages) n += !p.expired();
  return n;
}

int TexturePages::regionCount() {
  std::lock_guard<std::mutex> lk(gMutex);
  int n = 0;
  for (const auto& w : registry().pages)
    if (auto p = w.lock()) n += p->regions;
  return n;
}

}  // namespace qel
