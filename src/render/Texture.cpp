/*
 * Holds pixel buffers and the textures made from them, and tells drawing code which sheet and
 * offset to use. A texture remembers the context it was made on; that decides whether its
 * destructor deletes the GL id at once, queues it for deleteReleased or lets it go with a dead
 * context. Regions on shared pages own no id and go back through TexturePages. Binding is cached
 * per thread, so code that binds or deletes GL textures by other means must call forgetBinding.
 */
#include "render/Texture.h"

#include <atomic>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "platform/GameError.h"
#include "render/Gl.h"
#include "render/GlContext.h"
#include "render/TexturePages.h"

namespace qel {

namespace {
std::atomic<int> gLive{0};

// GL textures released off their context's thread, waiting for it.
std::mutex gReleasedMutex;
// Never destroyed: textures still go when the static destructors run.
std::vector<std::pair<uint64_t, unsigned>>& released() {
  static auto* v = new std::vector<std::pair<uint64_t, unsigned>>;
  return *v;
}

// The texture bound on the running thread's context (GL state is per context; only the window
// thread draws).
struct Bound {
  uint64_t context = 0;
  unsigned id = 0;
};
thread_local Bound tl_bound;

// GL may hand a deleted id out again; a stale entry would then make bind skip the new texture.
void forgetIfBound(unsigned id) {
  if (tl_bound.id == id) tl_bound = {};
}
}  // namespace

Pixmap::Pixmap(int w, int h) : width(w), height(h) {
  if (w < 0 || h < 0)
    throw GameError("bad pixmap size " + std::to_string(w) + "x" + std::to_string(h));
  try {
    // Widened before multiplying, since a size such as 30000 x 30000 x 4 exceeds int.
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  } catch (const std::bad_alloc&) {
    throw GameError("no memory for a pixmap of " + std::to_string(w) + "x" + std::to_string(h));
  }
}

void Pixmap::setPixel(int x, int y, uint32_t rgba) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = static_cast<uint8_t>(rgba >> 24);
  p[1] = static_cast<uint8_t>(rgba >> 16);
  p[2] = static_cast<uint8_t>(rgba >> 8);
  p[3] = static_cast<uint8_t>(rgba);
}

uint32_t Pixmap::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

Texture::Texture() {
  // Paired with the destructor; page regions and page sheets are counted too.
  gLive.fetch_add(1);
}

std::shared_ptr<Texture> Texture::create(const Pixmap& pixmap) {
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = pixmap.width;
  t->height_ = pixmap.height;
  uint64_t ctx = glcontext::current();
  if (ctx == 0) {
    t->pixels_ = pixmap.pixels;
  } else {
    // Drains older errors so that the check after the upload reports this texture's own.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0) throw GameError("cannot make a texture");
    // Id and context are stored before anything below can throw, so the destructor deletes the id
    // on failure.
    t->glId_ = id;
    t->context_ = ctx;
    bind(id);
    // The default minifying filter expects mipmaps, and none are uploaded; without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Empty pixels pass null, which reserves storage with undefined texels; texture pages start
    // this way.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixmap.width, pixmap.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixmap.pixels.empty() ? nullptr : pixmap.pixels.data());
    GLenum err = glGetError();
    if (err != GL_NO_ERROR)
      throw GameError("cannot make a texture of " + std::to_string(pixmap.width) + "x" +
                      std::to_string(pixmap.height) + " (GL error " + std::to_string(err) + ")");
  }
  return t;
}

std::shared_ptr<Texture> Texture::picture(const Pixmap& pixmap) {
  // place gives null when pages are off or the picture does not suit them, and the picture then
  // gets its own texture.
  if (auto t = TexturePages::place(pixmap)) return t;
  return create(pixmap);
}

void Texture::bind(unsigned glId) {
  uint64_t ctx = glcontext::current();
  // The context is compared as well, because equal ids on two contexts can name different
  // textures.
  if (tl_bound.context == ctx && tl_bound.id == glId) return;
  glBindTexture(GL_TEXTURE_2D, glId);
  tl_bound = {ctx, glId};
}

void Texture::forgetBinding() {
  tl_bound = {};
}

unsigned Texture::glId() const {
  // Looked up on each call, since a page replaces its texture when it grows.
  return page_ ? TexturePages::sheetOf(*page_).glId_ : glId_;
}

Texture::Placement Texture::placementOnPages(float v0, float v1) const {
  if (!bands_.empty()) {
    if (TexturePages::enabled()) {
      // Rows read back from texture coordinates, with room for their rounding.
      const float r0 = v0 * static_cast<float>(height_) + 0.01f;
      const float r1 = v1 * static_cast<float>(height_) - 0.01f;
      // The offset maps picture rows to sheet rows: a band with firstRow 100 at y 40 answers y
      // -60, so row 130 is read from sheet row 70. Bands overlap, and the first one holding the
      // whole range wins.
      for (const Band& b : bands_)
        if (r0 >= static_cast<float>(b.firstRow) && r1 <= static_cast<float>(b.firstRow + b.rows))
          return {&TexturePages::sheetOf(*b.page), b.x, b.y - b.firstRow};
    }
    // Rows that cross bands, or pages switched off, use the full texture that place made along
    // with the bands.
    return {own_.get(), 0, 0};
  }
  if (page_ && !TexturePages::enabled()) {
    if (!own_) own_ = TexturePages::copyOf(*this);
    return {own_.get(), 0, 0};
  }
  // While own_ is set, the inline placement keeps coming here; dropping the copy restores its
  // short path.
  if (own_) own_.reset();  // pages are on again
  if (page_) return {&TexturePages::sheetOf(*page_), sheetX_, sheetY_};
  return {this, 0, 0};
}

Texture::~Texture() {
  gLive.fetch_sub(1);
  // This only queues the region; its space is reused after TexturePages::collect. It comes before
  // the glId_ test because regions have no id of their own.
  if (page_) TexturePages::giveBack(std::move(page_), sheetX_, sheetY_, width_);
  for (Band& b : bands_) TexturePages::giveBack(std::move(b.page), b.x, b.y, width_);
  if (glId_ == 0) return;
  if (glcontext::current() == context_) {
    GLuint id = glId_;
    forgetIfBound(id);
    glDeleteTextures(1, &id);
  } else if (glcontext::alive(context_)) {
    std::lock_guard<std::mutex> lk(gReleasedMutex);
    released().emplace_back(context_, glId_);
  }
}

bool Texture::drawableHere() const {
  const uint64_t ctx = glcontext::current();
  return ctx == 0 || ctx == context_;
}

uint32_t Texture::pixel(int x, int y) const {
  // Regions of memory pages pass this test too: their sheet has id 0 and they keep their own
  // pixels.
  if (glId() != 0 || pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int Texture::liveCount() {
  return gLive.load();
}

void Texture::deleteReleased() {
  uint64_t ctx = glcontext::current();
  if (ctx == 0) return;
  // Ids are gathered under the lock and deleted after it, so destructors on other threads do not
  // wait for GL.
  std::vector<unsigned> mine;
  {
    std::lock_guard<std::mutex> lk(gReleasedMutex);
    auto& v = released();
    for (size_t i = 0; i < v.size();) {
      if (v[i].first == ctx) {
        mine.push_back(v[i].second);
        // The last entry moves into this slot, so i does not advance and that entry is checked
        // next.
        v[i] = v.back();
        v.pop_back();
      } else if (!glcontext::alive(v[i].first)) {
        v[i] = v.back();
        v.pop_back();
      } else {
        ++i;
      }
    }
  }
  for (unsigned id : mine) forgetIfBound(id);
  if (!mine.empty()) glDeleteTextures(static_cast<GLsizei>(mine.size()), mine.data());
}

}  // namespace qel
