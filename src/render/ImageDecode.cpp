#include "render/ImageDecode.h"

#include <cstring>
#include <memory>
#include <string>

#include <stb/stb_image.h>

#include "platform/GameError.h"

namespace qel {

namespace {
std::string reason() {
  const char* r = stbi_failure_reason();
  return r ? r : "unknown";
}

void checkSize(int w, int h) {
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
      int64_t{w} * h > kMaxImagePixels)
    throw GameError("picture of " + std::to_string(w) + "x" + std::to_string(h) + " refused");
}

}  // namespace

PictureSize pictureSize(const uint8_t* data, size_t size) {
  if (!data || size == 0) throw GameError("no picture bytes");
  if (size > kMaxEncodedBytes)
    throw GameError("picture of " + std::to_string(size) + " bytes refused");
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &comp))
    throw GameError(std::string("not a picture: ") + reason());
  checkSize(w, h);
  return {w, h};
}

Pixmap decodeImage(const uint8_t* data, size_t size) {
  pictureSize(data, size);
  int w = 0, h = 0, comp = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &comp, 4), stbi_image_free);
  if (!pixels) throw GameError(std::string("picture does not decode: ") + reason());
  checkSize(w, h);
  Pixmap p(w, h);
  std::memcpy(p.pixels.data(), pixels.get(), p.pixels.size());
  return p;
}

}  // namespace qel
