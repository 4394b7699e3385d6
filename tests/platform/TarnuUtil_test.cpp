/*
 * Compares text and number helpers with fixed expected strings, table by table, then runs two
 * outward-facing calls and the random source. The tables pass plain values and need no set-up.
 * Only the last test binds a slot, because the random generator it gets depends on which slot is
 * bound at the time of the call.
 */
#include "platform/TarnuUtil.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Slot.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

TEST(TarnuUtil, NumberGrouping) {
  // Groups of three are counted from the right over whatever characters are there, digits or not:
  // "ab12345" splits as a, b12, 345. A leading minus is not counted, so "-100" gets no dot after
  // its sign.
  std::pair<const char*, const char*> cases[] = {
      {"2500000", "2.500.000"}, {"-4800", "-4.800"},     {"999", "999"}, {"-", "-"},
      {"100000", "100.000"},    {"-100", "-100"},        {"0", "0"},     {"", ""},
      {"1000", "1.000"},        {"ab12345", "a.b12.345"}};
  for (auto [in, out] : cases) EXPECT_EQ(TarnuUtil::numberToString(in), out) << in;
}

TEST(TarnuUtil, Durations) {
  // A minute is split off only above 60 seconds, so 60 stays "00:60" and 61 becomes "01:01". The
  // hour form starts at 3660, not 3600, and the day form somewhere above 89999.
  std::pair<int, const char*> cases[] = {
      {0, "00:00"},    {5, "00:05"},    {59, "00:59"},    {60, "00:60"},
      {61, "01:01"},   {3600, "60:00"}, {3659, "60:59"},  {3660, "1h1'"},
      {3661, "1h1'"},  {7199, "1h59'"}, {86400, "24h0'"}, {89999, "24h59'"},
      {90000, "1d1h"}, {90061, "1d1h"}, {172800, "2d0h"}, {-5, "00:0-5"}};
  for (auto [s, text] : cases) EXPECT_EQ(TarnuUtil::formatDuration(s), text) << s;
}

TEST(TarnuUtil, ReplaceAndSplit) {
  struct Case {
    const char* text;
    const char* search;
    const char* with;
    const char* out;
  } cases[] = {{"Giá # xu", "#", "100", "Giá 100 xu"},
               {"no mark", "#", "x", "no mark"},
               {"#a#", "#", "[#]", "[#]a[#]"},  // brought-in text is not searched again
               {"aaaa", "aa", "b", "bb"},
               {"abc", "", "x", "abc"}};
  for (const auto& c : cases) EXPECT_EQ(TarnuUtil::replace(c.text, c.search, c.with), c.out);

  using V = std::vector<std::string>;
  EXPECT_EQ(TarnuUtil::split(std::string_view("a\nb\n"), "\n"), (V{"a", "b", ""}));
  EXPECT_EQ(TarnuUtil::split(std::string_view(",a,,b"), ","), (V{"", "a", "", "b"}));
  EXPECT_EQ(TarnuUtil::split(std::string_view(""), ","), (V{""}));
}

TEST(TarnuUtil, AnswersDoNothingAndRandomIsPerSlot) {
  Slot a(0), b(1);
  SlotBinding bind(a);
  LogCapture log;
  TarnuUtil::sendSms("message", 8055);
  TarnuUtil::downloadGame("http://example.invalid/");
  EXPECT_EQ(log.out(), "");
  EXPECT_EQ(log.err(), "");
  // Taken while a is bound. The inner binding to b ends with its block, so the two addresses come
  // from different slots.
  Random* ra = &TarnuUtil::randomz();
  Random* rb;
  {
    SlotBinding other(b);
    rb = &TarnuUtil::randomz();
  }
  EXPECT_NE(ra, rb);
}

}  // namespace
}  // namespace qel
