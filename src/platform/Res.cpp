/*
 * Looks up sines and cosines in whole degrees, finds vector angles and distances in integers, and
 * offers small random, time and text helpers. Sines come from a constant table, while cosines and
 * angleOf read tables that init derives from it into the state of the slot bound to the thread.
 * That state is reached through Slot::current, so those methods and nextInt throw GameError on a
 * thread without a slot.
 */
#include "platform/Res.h"

#include <cstdlib>

#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "platform/Text.h"

namespace qel {

const std::array<int16_t, 91> Res::SIN = {
    0,    18,   36,   54,   71,   89,   107,  125,  143,  160,  178, 195, 213, 230, 248,  265,
    282,  299,  316,  333,  350,  367,  384,  400,  416,  433,  449, 465, 481, 496, 512,  527,
    543,  558,  573,  587,  602,  616,  630,  644,  658,  672,  685, 698, 711, 724, 737,  749,
    761,  773,  784,  796,  807,  818,  828,  839,  849,  859,  868, 878, 887, 896, 904,  912,
    920,  928,  935,  943,  949,  956,  962,  968,  974,  979,  984, 989, 994, 998, 1002, 1005,
    1008, 1011, 1014, 1016, 1018, 1020, 1022, 1023, 1023, 1024, 1024};

namespace {

// Shifts by one turn at most: 719 becomes 359 and -360 becomes 0, but 1079 becomes 719, which is
// why scaledCosine applies it twice.
int normalise(int a) {
  if (a >= 360) a -= 360;
  if (a < 0) a += 360;
  return a;
}

int checkedAngle(int d, int original) {
  if (d < 0 || d > 360) throw GameError("angle out of range: " + std::to_string(original));
  return d;
}

// Folds the angle onto the table's 0 to 90 and sets the sign. At 120 degrees the sine is t[60] of
// SIN, 887, and the cosine is -t[60] of COS, -512.
template <class Table>
int quadrant(const Table& t, int d, bool cosine) {
  if (d < 90) return at(t, d);
  if (d < 180) return cosine ? -at(t, 180 - d) : at(t, 180 - d);
  if (d < 270) return -at(t, d - 180);
  return cosine ? at(t, 360 - d) : -at(t, 360 - d);
}

}  // namespace

ResState& Res::st() {
  return Slot::current().state<ResState>();
}

void Res::init() {
  ResState& s = st();
  std::vector<int16_t> cos(91);
  std::vector<int32_t> tan(91);
  for (int i = 0; i <= 90; ++i) cos[i] = SIN[90 - i];
  // The cosine is 0 only at 90 degrees; INT32_MAX stands there in place of a division by zero. At
  // 45 degrees the entry is 724 * 1024 / 724 = 1024.
  for (int i = 0; i <= 90; ++i) tan[i] = cos[i] == 0 ? INT32_MAX : SIN[i] * 1024 / cos[i];
  s.COS = std::move(cos);
  s.TAN = std::move(tan);
}

int Res::sine(int angle) {
  return quadrant(SIN, checkedAngle(normalise(angle), angle), false);
}

int Res::cosine(int angle) {
  return quadrant(st().COS, checkedAngle(normalise(angle), angle), true);
}

int Res::scaledCosine(int angle, int length) {
  int c = quadrant(st().COS, checkedAngle(normalise(normalise(angle)), angle), true);
  return static_cast<int>((static_cast<int64_t>(length) * c) >> 10);
}

int Res::angleOf(int dx, int dy) {
  // Avoids dividing by zero below; the null vector (0, 0) gives 270.
  if (dx == 0) return dy >= 1 ? 90 : 270;
  const auto& tan = st().TAN;
  if (tan.size() != 91) throw GameError("trigonometry tables not built");
  int64_t t = std::llabs(static_cast<int64_t>(dy) * 1024 / dx);
  // Finds the first degree whose tangent reaches t, so angles round up: (3, -4) gives t = 1365,
  // past tan[53] = 1359, hence a = 54 and a result of 306.
  int a = 0;
  while (a < 90 && t > tan[a]) ++a;
  if (dy >= 0) return dx > 0 ? a : 180 - a;
  return dx > 0 ? 360 - a : 180 + a;
}

int Res::distance(int x1, int y1, int x2, int y2) {
  int64_t dx = static_cast<int64_t>(x1) - x2, dy = static_cast<int64_t>(y1) - y2;
  int64_t n = dx * dx + dy * dy;
  if (n < 1) return 0;
  // Newton's iteration for the square root: for n = 25, x goes 13, 6, 5. Stopping at a difference
  // of one matters, as truncation can make it swing for ever, between 2 and 3 for n = 8.
  int64_t x = (n + 1) / 2;
  for (;;) {
    int64_t y = x / 2 + n / (2 * x);
    if (std::llabs(x - y) < 2) return static_cast<int>(y);
    x = y;
  }
}

std::string Res::formatTimeLeft(int64_t start, int32_t duration) {
  // Whole seconds, truncated, so a remainder of 999 ms already gives the empty text.
  int64_t rem = (start + duration - Clock::now()) / 1000;
  auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (rem < 1) return "";
  if (rem >= 86400) {
    int64_t d = rem / 86400, h = rem % 86400 / 3600;
    return std::to_string(d) + "d" + (h == 0 ? "" : two(h) + "h");
  }
  if (rem >= 3600) {
    int64_t h = rem / 3600, m = rem % 3600 / 60;
    return std::to_string(h) + "h" + (m == 0 ? "" : two(m) + "m");
  }
  if (rem >= 60) return std::to_string(rem / 60) + "m" + two(rem % 60) + "s";
  return two(rem) + "s";
}

int Res::nextInt(int a, int b) {
  if (a > b) std::swap(a, b);
  // Counted in 64 bits because both ends are included and the span of two ints can exceed an int;
  // 3 to 5 gives n = 3.
  int64_t n = static_cast<int64_t>(b) - a + 1;
  if (n > INT32_MAX)
    throw GameError("span too large: " + std::to_string(a) + ".." + std::to_string(b));
  return a + st().r.nextInt(static_cast<int32_t>(n));
}

ZonedTime Res::nowUtc7() {
  return zonedTime(Clock::get().wallMs(), kUtc7);
}

std::vector<std::string> Res::split(std::string_view text, std::string_view sep, int k) {
  if (k < 0) throw GameError("negative start index " + std::to_string(k));
  std::vector<std::string> pieces = splitKeepEmpty(text, sep);
  // The k leading entries are empty strings: "a,b" split at "," with k = 2 gives "", "", "a", "b".
  std::vector<std::string> out(static_cast<size_t>(k));
  out.insert(out.end(), std::make_move_iterator(pieces.begin()),
             std::make_move_iterator(pieces.end()));
  return out;
}

}  // namespace qel
