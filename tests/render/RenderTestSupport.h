#pragma once
// Helpers of the drawing tests: encoded test pictures, the contrast of two colours, a
// working-directory switch, a zoom level for the duration of a test.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "render/Display.h"
#include "support/TestSupport.h"

extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride, int x,
                                                int y, int n, int* outLen);

namespace qel::test {

// A PNG of w x h pixels given as 0xRRGGBBAA, row by row.
inline Bytes pngBytes(int w, int h, const std::vector<uint32_t>& rgba) {
  std::vector<unsigned char> raw;
  for (uint32_t p : rgba) {
    raw.push_back(static_cast<unsigned char>(p >> 24));
    raw.push_back(static_cast<unsigned char>(p >> 16));
    raw.push_back(static_cast<unsigned char>(p >> 8));
    raw.push_back(static_cast<unsigned char>(p));
  }
  int len = 0;
  unsigned char* png = stbi_write_png_to_mem(raw.data(), w * 4, w, h, 4, &len);
  Bytes out(png, png + len);
  std::free(png);
  return out;
}

// A PNG of w x h pixels coloured by f(x, y) as 0xRRGGBBAA.
inline Bytes picture(int w, int h, const std::function<uint32_t(int, int)>& f) {
  std::vector<uint32_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(f(x, y));
  return pngBytes(w, h, px);
}

inline std::shared_ptr<const Bytes> sharedPng(int w, int h, const std::vector<uint32_t>& rgba) {
  return std::make_shared<const Bytes>(pngBytes(w, h, rgba));
}

// A 2 x 2 picture of four colours: red, green / blue, white.
inline const std::vector<uint32_t>& fourColours() {
  static const std::vector<uint32_t> c = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF};
  return c;
}

// The contrast ratio of two colours 0xRRGGBB (1 to 21), by their relative luminance.
inline double contrast(uint32_t a, uint32_t b) {
  auto lum = [](uint32_t rgb) {
    double sum = 0;
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    for (int k = 0; k < 3; ++k) {
      const double c = ((rgb >> (16 - 8 * k)) & 0xFF) / 255.0;
      sum += weight[k] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Runs in another working directory while alive.
class CwdScope {
 public:
  explicit CwdScope(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~CwdScope() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

class ZoomScope {
 public:
  explicit ZoomScope(int zoom) : old_(Display::zoomLevel()) { Display::setZoomLevel(zoom); }
  ~ZoomScope() { Display::setZoomLevel(old_); }

 private:
  int old_;
};

}  // namespace qel::test
