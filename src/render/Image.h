#pragma once
// Pictures: decoded pixels that become a texture on first draw (window thread). Pictures read
// from resource paths are cached by path and decoded at their first draw (their size is read from
// the file's header at once); pictures made from encoded bytes are decoded at once, cached by
// their byte buffer, keep the bytes, and are "clean": their texture is released when not drawn
// for more than kIdleReleaseMs and made again from the bytes at the next draw.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/Text.h"
#include "render/Texture.h"

namespace qel {

// A picture: decoded pixels that become a texture at their first draw.
class Image : public std::enable_shared_from_this<Image> {
 public:
  static constexpr int64_t kIdleReleaseMs = 120'000;

  std::shared_ptr<Texture> texture;
  std::shared_ptr<Pixmap> pixmap;
  std::shared_ptr<const Bytes> arrayTemp;
  int arrayOffset = 0, arrayLength = 0;  // the encoded picture within arrayTemp
  // A path picture's file until its texture is made: read from the working directory, or the
  // built-in file viewed in place.
  std::shared_ptr<const Bytes> encoded;
  std::string_view builtIn;
  std::string strFile;
  int width = 0, height = 0;  // screen pixels
  int64_t lastTimeGet = 0;
  bool clean = false;

  // The picture at a resource path (cached by path), or nullptr when it cannot be read or is not
  // a picture of an accepted size; a failure is not cached. Its pixels are decoded at the first
  // getTexture (pixels that then fail to decode give no texture).
  static std::shared_ptr<Image> _createImage(const std::string& path);
  // The picture of a game path ("/img/a.png") at the current zoom level (under /x<zoom>), or
  // nullptr; a failure is printed.
  static std::shared_ptr<Image> forZoom(const std::string& path);
  // A clean picture from encoded bytes[offset, offset + length), cached by the buffer (the cache
  // keeps the buffer alive). Throws GameError when the bytes are refused or do not decode, or the
  // range is outside the buffer.
  static std::shared_ptr<Image> _createImage(const std::shared_ptr<const Bytes>& bytes, int offset,
                                             int length);
  // A clean picture from all of the encoded bytes, not entered in the byte cache (for pictures
  // whose buffers come and go, such as downloaded icons). Throws GameError as above.
  static std::shared_ptr<Image> fromBytes(const std::shared_ptr<const Bytes>& bytes);
  // fromBytes that never throws: nullptr when there are no bytes or they do not decode.
  static std::shared_ptr<Image> fromBytesOrNull(const std::shared_ptr<const Bytes>& bytes);
  // A transparent picture of width x height.
  static std::shared_ptr<Image> _createImage(int width, int height);
  static std::shared_ptr<Image> createImage(const std::shared_ptr<Texture>& texture);
  // An opaque picture of 0xRRGGBB values, row by row; an empty one (0 x 0) when the values do
  // not cover width x height.
  static std::shared_ptr<Image> createRGBImage(const std::vector<int>& values, int width,
                                               int height, bool alpha);
  // Each value as four bytes, lowest first.
  static Bytes int2byte(const std::vector<int>& values);
  // The bytes of the resource file Qel/ + path; throws GameError when it is missing.
  static ByteReader getResourceAsStream(const std::string& path);

  // Window thread: stamps lastTimeGet (with the clock as read at the first draw after the last
  // releaseIdleTextures, or after another clock was installed), makes the texture when needed (from
  // the pixels, else from the path picture's file or the kept bytes) and enters a clean picture in
  // the clean list. nullptr when there is nothing to make it from. A texture of another GL context
  // than the current one is made again here (a path picture's file read again for it).
  std::shared_ptr<Texture> getTexture();
  // getTexture for a draw, without a copy: the texture member, or an empty pointer when
  // getTexture gives none.
  const std::shared_ptr<Texture>& textureToDraw();
  // Gives back the texture and the decoded pixels (a clean picture can make them again from its
  // bytes).
  void releaseTexture() {
    texture.reset();
    pixmap.reset();
  }
  // Size in game pixels: the size divided by the zoom level.
  int getWidth() const;
  int getHeight() const;

  // The clean pictures that hold a texture.
  static bool cleanListContains(const Image* image);
  static size_t cleanListSize();
  // Window thread, once per frame: releases the textures of the clean pictures not drawn for
  // more than kIdleReleaseMs and takes them out of the list.
  static void releaseIdleTextures();

  // Tests: forgets the caches and the clean list.
  static void clearCachesForTests();

 private:
  // The decoded pixels of the path picture's file, nullptr when it cannot be read or decoded.
  std::shared_ptr<Pixmap> reread() const;
};

// Textures straight from resource files.
class TextureService {
 public:
  // The texture of Qel/keyboard.jpg; throws GameError when it cannot be read or decoded.
  static std::shared_ptr<Texture> loadTexture();
};

}  // namespace qel
