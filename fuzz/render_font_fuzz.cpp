// Font descriptions and glyph files from outside bytes (a file of Qel/ in the working directory
// overrides the built-in one): the first byte chooses the decoder, the rest is its input.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/ByteStream.h"
#include "render/BitmapFont.h"
#include "render/mFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    try {
      auto face = FontFace::parse(rest);
      if (face->scaleW <= 0 || face->scaleH <= 0) __builtin_trap();
      BitmapFont font(face, Color{});
      auto l = font.layout(rest);
      if (l.width < 0 && face->glyphCount() == 0) __builtin_trap();
      font.layout("Tiếng Việt ?");
    } catch (const std::exception&) {
    }
  } else {
    mFont font(std::shared_ptr<SysTemFont>{});
    try {
      ByteReader in(reinterpret_cast<const int8_t*>(rest.data()), rest.size());
      font.readGlyphs(in);
    } catch (const std::exception&) {
    }
    if (font.fImages.size() > 32767) __builtin_trap();
  }
  return 0;
}
