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

// The chunks of a PNG, walked against the input before the decoder sees them: it reserves a
// chunk's claimed length before it finds the bytes missing. Each chunk (length, type, data,
// check value) lies whole inside the input, up to the end chunk; bytes after it are not read.
void checkPngChunks(const uint8_t* data, size_t size) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return;
  size_t pos = sizeof kSignature;
  while (pos < size) {
    const size_t left = size - pos;
    const uint8_t* c = data + pos;
    const uint32_t length =
        left < 12 ? 0 : uint32_t{c[0]} << 24 | uint32_t{c[1]} << 16 | uint32_t{c[2]} << 8 | c[3];
    if (left < 12 || length > left - 12)
      throw GameError("picture chunk at byte " + std::to_string(pos) + " runs past the end");
    pos += 12 + size_t{length};
    if (std::memcmp(c + 4, "IEND", 4) == 0) return;
  }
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
  checkPngChunks(data, size);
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
