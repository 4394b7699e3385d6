/*
 * Turns an instant into calendar fields by shifting it by the offset, splitting whole days from
 * the time of day, and converting the days arithmetically.
 */
#include "platform/ZonedTime.h"

namespace qel {

namespace {
int64_t floorDiv(int64_t a, int64_t b) {
  // Rounds down where C++ division truncates: -1 ms gives day -1, not 0, so msOfDay stays
  // non-negative.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 to the civil date (proleptic Gregorian).
void civilFromDays(int64_t z, int& y, int& m, int& d) {
  // Counts from 0000-03-01, so a leap day ends its year.
  z += 719468;
  int64_t era = floorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
}  // namespace

ZonedTime zonedTime(int64_t epochMs, int offsetSeconds) {
  ZonedTime t;
  int64_t local = epochMs + static_cast<int64_t>(offsetSeconds) * 1000;
  int64_t days = floorDiv(local, 86400000);
  int64_t msOfDay = local - days * 86400000;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(msOfDay / 3600000);
  t.minute = static_cast<int>(msOfDay / 60000 % 60);
  t.second = static_cast<int>(msOfDay / 1000 % 60);
  return t;
}

}  // namespace qel
