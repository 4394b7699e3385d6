/*
 * Builds pictures from resource files, byte buffers, raw colour values or ready textures, and
 * makes the missing textures at the first draw. A path picture keeps its undecoded file, and a
 * byte picture its decoded pixels, until getTexture has made the texture and drops them; later
 * textures come from the kept bytes or from the file read again. Clean pictures are then entered
 * in a list that releaseIdleTextures walks to drop textures idle too long. The caches and the
 * clean list have a mutex each, and the two are not held together.
 */
#include "render/Image.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <unordered_map>

#include "platform/Clock.h"
#include "platform/ClockInstalls.h"
#include "platform/GameError.h"
#include "render/Display.h"
#include "render/ImageDecode.h"
#include "render/Resources.h"

namespace qel {

namespace {

// The path and byte-buffer caches (leaf lock: no game code runs under it).
std::mutex gCacheMutex;
// Hands out a bare reference, so the caller holds gCacheMutex for as long as it uses the map or an
// iterator into it.
std::unordered_map<std::string, std::shared_ptr<Image>>& pathCache() {
  static std::unordered_map<std::string, std::shared_ptr<Image>> m;
  return m;
}
// Keyed by the buffer's address; the image holds the buffer, so the address stays taken.
std::unordered_map<const Bytes*, std::shared_ptr<Image>>& byteCache() {
  static std::unordered_map<const Bytes*, std::shared_ptr<Image>> m;
  return m;
}

// The clean pictures holding a texture (leaf lock).
std::mutex gCleanMutex;
std::vector<std::shared_ptr<Image>>& cleanList() {
  static std::vector<std::shared_ptr<Image>> v;
  return v;
}

// The clock reading stamped on the pictures drawn: read at the first draw after each walk of the
// clean list (once a frame) and after every install of a clock (the same clock too).
std::atomic<uint64_t> gStampWalk{0};
struct DrawStamp {
  // Forces the first read on each thread: walk starts equal to gStampWalk, so it could not do that
  // alone.
  uint64_t installs = UINT64_MAX;
  uint64_t walk = 0;
  int64_t ms = 0;
};
thread_local DrawStamp tlStamp;

int64_t drawStamp() {
  // Both counters are read before the clock, so a change that lands in between leaves an old count
  // here and the next draw reads the clock again.
  const uint64_t installs = clockInstalls();
  const uint64_t walk = gStampWalk.load(std::memory_order_relaxed);
  if (tlStamp.installs != installs || tlStamp.walk != walk)
    tlStamp = {installs, walk, Clock::get().nowMs()};
  return tlStamp.ms;
}

std::shared_ptr<Image> fromPixmap(Pixmap p) {
  auto img = std::make_shared<Image>();
  img->width = p.width;
  img->height = p.height;
  img->pixmap = std::make_shared<Pixmap>(std::move(p));
  return img;
}

}  // namespace

std::shared_ptr<Image> Image::_createImage(const std::string& path) {
  {
    std::lock_guard<std::mutex> lk(gCacheMutex);
    auto it = pathCache().find(path);
    if (it != pathCache().end()) return it->second;
  }
  std::shared_ptr<Image> img;
  try {
    Bytes owned;
    std::string_view view;
    if (!viewResource(path, owned, view)) return nullptr;
    PictureSize size = pictureSize(reinterpret_cast<const uint8_t*>(view.data()), view.size());
    img = std::make_shared<Image>();
    img->width = size.width;
    img->height = size.height;
    // An empty owned means that view shows the built-in file, which can be kept as a bare view.
    // Otherwise the bytes move into the picture, since owned ends with this block.
    if (owned.empty())
      img->builtIn = view;
    else
      img->encoded = std::make_shared<const Bytes>(std::move(owned));
    img->strFile = path;
    std::lock_guard<std::mutex> lk(gCacheMutex);
    // The lock was free during the read, so another thread may have entered the same path
    // meanwhile. emplace then keeps the earlier picture, and both callers share it.
    return pathCache().emplace(path, img).first->second;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::shared_ptr<Image> Image::_createImage(const std::shared_ptr<const Bytes>& bytes, int offset,
                                           int length) {
  const Bytes& array = need(bytes, "missing picture bytes");
  {
    std::lock_guard<std::mutex> lk(gCacheMutex);
    auto it = byteCache().find(bytes.get());
    if (it != byteCache().end()) return it->second;
  }
  // Added as size_t, so two large ints cannot overflow int. In a buffer of 100 bytes, offset 60
  // with length 40 passes and length 41 throws.
  if (offset < 0 || length < 0 ||
      static_cast<size_t>(offset) + static_cast<size_t>(length) > array.size())
    throw GameError("picture bytes out of range");
  auto img = fromPixmap(decodeImage(reinterpret_cast<const uint8_t*>(array.data()) + offset,
                                    static_cast<size_t>(length)));
  img->arrayTemp = bytes;
  img->arrayOffset = offset;
  img->arrayLength = length;
  img->clean = true;
  std::lock_guard<std::mutex> lk(gCacheMutex);
  return byteCache().emplace(bytes.get(), img).first->second;
}

std::shared_ptr<Image> Image::fromBytes(const std::shared_ptr<const Bytes>& bytes) {
  const Bytes& array = need(bytes, "missing picture bytes");
  auto img = fromPixmap(decodeImage(reinterpret_cast<const uint8_t*>(array.data()), array.size()));
  img->arrayTemp = bytes;
  img->arrayOffset = 0;
  // Fits an int, because decodeImage has already refused input above kMaxEncodedBytes.
  img->arrayLength = static_cast<int>(array.size());
  img->clean = true;
  return img;
}

std::shared_ptr<Image> Image::forZoom(const std::string& path) {
  std::shared_ptr<Image> img;
  // At zoom level 2, "/img/a.png" is looked up as "/x2/img/a.png".
  guard("GameCanvas.loadImage",
        [&] { img = _createImage("/x" + std::to_string(Display::zoomLevel()) + path); });
  return img;
}

std::shared_ptr<Image> Image::fromBytesOrNull(const std::shared_ptr<const Bytes>& bytes) {
  if (!bytes) return nullptr;
  try {
    return fromBytes(bytes);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::shared_ptr<Image> Image::_createImage(int width, int height) {
  return fromPixmap(Pixmap(width, height));
}

// Keeps no source to make the texture from again, so getTexture goes on returning this one even
// under another GL context. A null texture gives a 0 x 0 picture.
std::shared_ptr<Image> Image::createImage(const std::shared_ptr<Texture>& texture) {
  auto img = std::make_shared<Image>();
  img->texture = texture;
  if (texture) {
    img->width = texture->width();
    img->height = texture->height();
  }
  return img;
}

std::shared_ptr<Image> Image::createRGBImage(const std::vector<int>& values, int width, int height,
                                             bool alpha) {
  if (width <= 0 || height <= 0 || int64_t{width} * height > static_cast<int64_t>(values.size()))
    return std::make_shared<Image>();
  Pixmap p(width, height);
  // Dividing by 256 and truncating brings each nonzero channel down by one: 255 becomes 254.004
  // and is stored as 254, 128 becomes 127.5 and is stored as 127. Zero stays zero.
  auto channel = [](int v) {
    float f = std::clamp(v / 256.0f, 0.0f, 1.0f) * 255.0f;
    return static_cast<uint32_t>(f);
  };
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      // The top byte of a value is masked away. 0xFF0000 is stored as 0xFE0000FF, red in the
      // highest byte and alpha in the lowest.
      int v = values[static_cast<size_t>(y) * width + x];
      p.setPixel(x, y,
                 (channel((v >> 16) & 0xFF) << 24) | (channel((v >> 8) & 0xFF) << 16) |
                     (channel(v & 0xFF) << 8) | 0xFF);
    }
  }
  return fromPixmap(std::move(p));
}

Bytes Image::int2byte(const std::vector<int>& values) {
  Bytes out;
  out.reserve(values.size() * 4);
  for (int v : values) {
    auto u = static_cast<uint32_t>(v);
    // 0x01020304 comes out as 4, 3, 2, 1; a byte of 0xFF is stored as -1.
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<int8_t>((u >> (8 * k)) & 0xFF));
  }
  return out;
}

ByteReader Image::getResourceAsStream(const std::string& path) {
  auto bytes = readResource(path);
  if (!bytes) throw GameError("missing resource: " + path);
  return ByteReader(std::move(*bytes));
}

std::shared_ptr<Texture> Image::getTexture() {
  lastTimeGet = drawStamp();
  if (texture && texture->drawableHere()) return texture;
  // None yet, or one of another GL context (of a window gone or another window's): made here.
  std::shared_ptr<Pixmap> p = pixmap;
  // Sources are tried from the cheapest on: pixels already decoded, the path picture's undecoded
  // file, the kept bytes, and last the file read again.
  if (!p && (encoded || !builtIn.empty())) {
    const auto* data = encoded ? reinterpret_cast<const uint8_t*>(encoded->data())
                               : reinterpret_cast<const uint8_t*>(builtIn.data());
    const size_t size = encoded ? encoded->size() : builtIn.size();
    try {
      p = std::make_shared<Pixmap>(decodeImage(data, size));
    } catch (const GameError&) {
      encoded.reset();  // a damaged file: drawn as nothing, not decoded again
      builtIn = {};
      return nullptr;
    }
  }
  // A decode error is not caught here; both makers of byte pictures decoded this same range once
  // before keeping it.
  if (!p && arrayTemp) {
    p = std::make_shared<Pixmap>(
        decodeImage(reinterpret_cast<const uint8_t*>(arrayTemp->data()) + arrayOffset,
                    static_cast<size_t>(arrayLength)));
  }
  // Asking for an old texture keeps a path picture whose file failed to decode from being read
  // again at every draw.
  if (!p && texture && !strFile.empty()) p = reread();  // a path picture's file, read again
  if (!p) return texture;  // nothing to make it from: the old one, or none
  texture = Texture::picture(*p);
  pixmap.reset();
  encoded.reset();
  builtIn = {};
  if (clean) {
    // Null when no shared_ptr owns the picture, which then stays off the list. The search prevents
    // a second entry when a texture is made again for another context while the picture is still
    // listed.
    auto self = weak_from_this().lock();
    std::lock_guard<std::mutex> lk(gCleanMutex);
    auto& list = cleanList();
    if (self && std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
  }
  return texture;
}

// The result refers to the member itself, so releasing the texture empties it under the caller;
// copy the pointer to keep it longer.
const std::shared_ptr<Texture>& Image::textureToDraw() {
  if (texture && texture->drawableHere()) {
    lastTimeGet = drawStamp();
    return texture;
  }
  static const std::shared_ptr<Texture> none;
  return getTexture() ? texture : none;
}

std::shared_ptr<Pixmap> Image::reread() const {
  try {
    Bytes owned;
    std::string_view view;
    if (!viewResource(strFile, owned, view)) return nullptr;
    // Decoded before the return because view may point into owned, which ends with this block.
    return std::make_shared<Pixmap>(
        decodeImage(reinterpret_cast<const uint8_t*>(view.data()), view.size()));
  } catch (const GameError&) {
    return nullptr;
  }
}

int Image::getWidth() const {
  // Whole-number division: 50 screen pixels at zoom level 4 give 12.
  return width / Display::zoomLevel();
}
int Image::getHeight() const {
  return height / Display::zoomLevel();
}

bool Image::cleanListContains(const Image* image) {
  std::lock_guard<std::mutex> lk(gCleanMutex);
  // Only addresses are compared, so image is never dereferenced and may be null, which gives
  // false.
  for (const auto& i : cleanList())
    if (i.get() == image) return true;
  return false;
}

size_t Image::cleanListSize() {
  std::lock_guard<std::mutex> lk(gCleanMutex);
  return cleanList().size();
}

void Image::releaseIdleTextures() {
  int64_t now = Clock::now();
  gStampWalk.fetch_add(1, std::memory_order_relaxed);
  size_t i = 0;
  for (;;) {
    // This copy keeps the picture alive after its entry is erased, so if it is the last owner, the
    // picture is destroyed with the lock already released.
    std::shared_ptr<Image> img;
    {
      std::lock_guard<std::mutex> lk(gCleanMutex);
      if (i >= cleanList().size()) break;
      img = cleanList()[i];
    }
    // Strictly more: a picture idle for exactly 120000 ms keeps its texture. After an erase the
    // next entry slides into place i, so i advances only when the picture stays.
    if (now - img->lastTimeGet > kIdleReleaseMs) {
      img->texture.reset();
      std::lock_guard<std::mutex> lk(gCleanMutex);
      auto& list = cleanList();
      if (i < list.size() && list[i] == img) list.erase(list.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void Image::clearCachesForTests() {
  // The contents are swapped into locals so that the pictures are destroyed at the end of the
  // function, after both locks are released.
  std::unordered_map<std::string, std::shared_ptr<Image>> paths;
  std::unordered_map<const Bytes*, std::shared_ptr<Image>> bytes;
  std::vector<std::shared_ptr<Image>> clean;
  {
    std::lock_guard<std::mutex> lk(gCacheMutex);
    paths.swap(pathCache());
    bytes.swap(byteCache());
  }
  {
    std::lock_guard<std::mutex> lk(gCleanMutex);
    clean.swap(cleanList());
  }
}

std::shared_ptr<Texture> TextureService::loadTexture() {
  auto bytes = readResource("keyboard.jpg");
  if (!bytes) throw GameError("missing resource: keyboard.jpg");
  return Texture::create(
      decodeImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

}  // namespace qel
