#pragma once
// Pixel buffers and textures. A texture made on a thread with a current GL context (the window
// thread) is a GL texture; one made elsewhere keeps its pixels in memory (the recording backend
// of tests). GL textures are deleted on the window thread only: one released on another thread
// is queued and deleted at the next batch begin.
#include <cstdint>
#include <memory>
#include <vector>

namespace qel {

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

class Texture {
 public:
  // Throws GameError when the GL texture cannot be made.
  static std::shared_ptr<Texture> create(const Pixmap& pixmap);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  unsigned glId() const { return glId_; }
  bool inMemory() const { return glId_ == 0; }
  // Pixel of a memory texture (0 for a GL one); rgba with red in the top byte.
  uint32_t pixel(int x, int y) const;

  // Textures alive in the process.
  static int liveCount();
  // Deletes the GL textures released off the window thread; window thread only.
  static void deleteReleased();

 private:
  Texture() = default;
  int width_ = 0;
  int height_ = 0;
  unsigned glId_ = 0;
  uint64_t context_ = 0;  // the GL context generation the texture belongs to
  std::vector<uint8_t> pixels_;
};

}  // namespace qel
