#pragma once
// Decoding of encoded pictures (PNG, JPEG and the other formats stb_image reads) into RGBA8888
// pixmaps. The header is checked first: more than kMaxEncodedBytes of input, or a picture wider
// or higher than kMaxImageSide or of more than kMaxImagePixels, is refused before any pixel is
// decoded, and so is a PNG whose chunks run past the end of the input.
#include <cstddef>
#include <cstdint>

#include "render/Texture.h"

namespace qel {

// Tall strips of tiles reach past 4096 pixels; the pixel count keeps the old square's bound.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t{4096} * 4096;
constexpr size_t kMaxEncodedBytes = 4u << 20;

// A picture's size as its header gives it.
struct PictureSize {
  int width = 0, height = 0;
};

// The size in the header, without decoding; throws GameError when the bytes are refused.
PictureSize pictureSize(const uint8_t* data, size_t size);
// Throws GameError when the bytes are refused or do not decode.
Pixmap decodeImage(const uint8_t* data, size_t size);

}  // namespace qel
