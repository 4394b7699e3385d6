#pragma once
// The game's small numeric and text helpers: integer trigonometry in degrees (1024 stands for
// 1.0), the angle of a vector, an integer distance, the slot's random generator, the
// remaining-time text, a splitter that keeps empty pieces and the clock in UTC+7. Each slot has
// its own tables and generator (ResState).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Random.h"
#include "platform/ZonedTime.h"

namespace qel {

class mGraphics;

// The slot's trigonometry tables and generator (Res::st()).
struct ResState {
  std::vector<int16_t> COS;  // built by Res::init
  std::vector<int32_t> TAN;  // built by Res::init
  Random r;
};

// The game's small numeric and text helpers.
class Res {
 public:
  // 1024 x sin(i degrees), rounded, for i = 0 to 90.
  static const std::array<int16_t, 91> SIN;

  static ResState& st();
  static Random& r() { return st().r; }

  // Builds COS and TAN (again, when called again). The cosines and the vector angle need it.
  static void init();
  // Sine x 1024 of an angle in -360 to 719 degrees.
  static int sine(int angle);
  // Cosine x 1024 of an angle in -360 to 719 degrees.
  static int cosine(int angle);
  // (length x cosine x 1024) >> 10 of an angle in -720 to 1079 degrees.
  static int scaledCosine(int angle, int length);
  // The angle of (dx, dy) in degrees, 0 to 360, growing clockwise with y downward.
  static int angleOf(int dx, int dy);
  // The integer distance between two points (within one of the integer square root).
  static int distance(int x1, int y1, int x2, int y2);
  // The time left until start + duration (milliseconds), as "1d01h", "2h05m", "1m00s", "05s";
  // empty once it has passed.
  static std::string formatTimeLeft(int64_t start, int32_t duration);
  // Resets the translation and clip of the wrapper's drawing context to whole game pixels and
  // the slot's screen. Defined with the canvas (host/).
  static void resetTranslateAndClip(mGraphics& g);
  // Uniform in [min(a, b), max(a, b)]; GameError when the span does not fit in 32 bits.
  static int nextInt(int a, int b);
  // The wall clock's now in the zone "GMT+7".
  static ZonedTime nowUtc7();
  // The pieces of text between separators, placed from index k on (entries below k empty).
  static std::vector<std::string> split(std::string_view text, std::string_view sep, int k = 0);
};

}  // namespace qel
