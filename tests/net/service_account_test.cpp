// Account protection and the other not-map requests.
#include "screen/GameScr.h"
#include "service_golden.h"

namespace qel::test {
namespace {

// Asks for the service at each call instead of keeping a reference, so a row's lambda works on
// whatever gI() returns when it runs.
Service& S() {
  return Service::gI();
}

// Each row gives a name, a call and the frames it must produce. Every frame here has command -28,
// and the first payload byte tells the requests apart. Ints are four bytes, high byte first:
// 123456 is 00 01 E2 40. Texts carry a two-byte length, so "Ab" is 0, 2, 65, 98 and two empty
// texts are four zeros.
TEST(ServiceAccount, Golden) {
  runGolden({
      {"activeAccProtect",
       [] { S().activeAccProtect(123456); },
       {{-28, cat({bytes({-105}), hx("00 01 E2 40")})}}},
      {"updateActive old then new, 9 bytes",
       [] { S().updateActive(100000, 999999); },
       {{-28, cat({bytes({-104}), hx("00 01 86 A0 00 0F 42 3F")})}}},
      {"openLockAccProtect", [] { S().openLockAccProtect(1); }, {{-28, bytes({-103, 0, 0, 0, 1})}}},
      {"clearAccProtect", [] { S().clearAccProtect(2); }, {{-28, bytes({-102, 0, 0, 0, 2})}}},
      {"changeName writes the int before the name",
       [] { S().changeName("Ab", 7); },
       {{-28, bytes({-97, 0, 0, 0, 7, 0, 2, 65, 98})}}},
      {"sendCardInfo untrimmed",
       [] { S().sendCardInfo(" 12", "x "); },
       {{-28, cat({bytes({-99}), utf(" 12"), utf("x ")})}}},
      {"inputNumSplit", [] { S().inputNumSplit(3, 10); }, {{-28, bytes({-85, 3, 0, 0, 0, 10})}}},
      {"doConvertUpgrade", [] { S().doConvertUpgrade(4, 5, 6); }, {{-28, bytes({-88, 4, 5, 6})}}},
      {"rewardPB", [] { S().rewardPB(); }, {{-28, bytes({-82})}}},
      {"rewardCT", [] { S().rewardCT(); }, {{-28, bytes({-79})}}},
      {"adminChat",
       [] { S().adminChat("Số điện thoại đăng ký: 0901"); },
       {{-28, cat({bytes({-78}), utf("Số điện thoại đăng ký: 0901")})}}},
      {"selectCard reads the focused slot",
       [] {
         // Set before the call because the argument is read back from the screen; the 7 ends up as
         // the single byte after -72.
         GameScr::st().indexSelect = 7;
         S().selectCard(GameScr::st().indexSelect);
       },
       {{-28, bytes({-72, 7})}}},
      {"sendGPS two empty texts", [] { S().sendGPS(); }, {{-28, bytes({-59, 0, 0, 0, 0})}}},
  });
}

}  // namespace
}  // namespace qel::test
