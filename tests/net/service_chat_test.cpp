// Chat lines.
#include "service_golden.h"

namespace qel::test {
namespace {

// Checks that chat requests have a command each, from -23 to -19, and no sub-command: the payload
// is just the text fields. S() is evaluated inside each lambda, after runGolden has bound the
// case's fresh slot, so no request from another case shows in the queue.
Service& S() {
  return Service::gI();
}

TEST(ServiceChat, Golden) {
  runGolden({
      {"chat", [] { S().chat("hi"); }, {{-23, utf("hi")}}},
      {"chat empty is 00 00", [] { S().chat(""); }, {{-23, hx("00 00")}}},
      {"chat untrimmed", [] { S().chat("  a "); }, {{-23, utf("  a ")}}},
      // "Xin chào": 8 characters, 9 bytes (à is two bytes).
      {"chat Vietnamese counts bytes",
       [] { S().chat("Xin chào"); },
       {{-23, cat({hx("00 09"), bytes({'X', 'i', 'n', ' ', 'c', 'h', 0xC3, 0xA0, 'o'})})}}},
      {"chatPrivate receiver first",
       [] { S().chatPrivate("Bo", "yo"); },
       {{-22, cat({utf("Bo"), utf("yo")})}}},
      {"chatGlobal", [] { S().chatGlobal("w"); }, {{-21, utf("w")}}},
      {"chatParty", [] { S().chatParty("p"); }, {{-20, utf("p")}}},
      {"chatClan", [] { S().chatClan("c"); }, {{-19, utf("c")}}},
  });
}

}  // namespace
}  // namespace qel::test
