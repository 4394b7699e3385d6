// Picture decoding from outside bytes: the size checks, the decoder and the clean picture's
// texture made from the kept bytes.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "render/Image.h"
#include "render/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  try {
    Pixmap p = decodeImage(data, size);
    if (p.pixels.size() != static_cast<size_t>(p.width) * p.height * 4) __builtin_trap();
  } catch (const std::exception&) {
  }
  try {
    auto bytes = std::make_shared<const Bytes>(data, data + size);
    auto img = Image::_createImage(bytes, 0, static_cast<int>(size));
    if (img->width <= 0 || img->width > kMaxImageSide || img->height <= 0 ||
        img->height > kMaxImageSide)
      __builtin_trap();
    img->pixmap.reset();  // the texture comes from the kept bytes
    auto tex = img->getTexture();
    if (!tex || tex->width() != img->width) __builtin_trap();
  } catch (const std::exception&) {
  }
  Image::clearCachesForTests();
  return 0;
}
