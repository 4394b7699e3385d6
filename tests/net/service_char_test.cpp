// Character management requests.
#include "service_golden.h"

namespace qel::test {
namespace {

// Checks the exact payload of character requests, which all travel under command -30 with a
// sub-command as first byte. S() looks the catalogue up at each call, so a lambda reaches the one
// of the slot runGolden has just bound for its case.
Service& S() {
  return Service::gI();
}

TEST(ServiceChar, Golden) {
  // Field widths differ by request: upPotential writes its points in two bytes, so 40000 goes out
  // as 9C 40, while upSkill has one byte for them and 200 goes out as -56.
  runGolden({
      {"upPotential", [] { S().upPotential(2, 5); }, {{-30, bytes({-109, 2, 0, 5})}}},
      {"upPotential points cut to 16 bits",
       [] { S().upPotential(0, 40000); },
       {{-30, bytes({-109, 0, 0x9C, 0x40})}}},
      {"upSkill", [] { S().upSkill(12, 3); }, {{-30, bytes({-108, 0, 12, 3})}}},
      {"upSkill points cut to 8 bits",
       [] { S().upSkill(12, 200); },
       {{-30, bytes({-108, 0, 12, -56})}}},
      {"bagSort", [] { S().bagSort(); }, {{-30, bytes({-107})}}},
      {"boxSort", [] { S().boxSort(); }, {{-30, bytes({-106})}}},
      {"boxCoinIn", [] { S().boxCoinIn(1000); }, {{-30, cat({bytes({-105}), hx("00 00 03 E8")})}}},
      {"boxCoinOut", [] { S().boxCoinOut(1); }, {{-30, bytes({-104, 0, 0, 0, 1})}}},
      {"requestItem box", [] { S().requestItem(4); }, {{-30, bytes({-103, 4})}}},
      {"changePk massacre", [] { S().changePk(3); }, {{-30, bytes({-93, 3})}}},
      {"buffLive", [] { S().buffLive(1000); }, {{-30, cat({bytes({-79}), hx("00 00 03 E8")})}}},
      {"adminMove", [] { S().adminMove(9); }, {{-30, bytes({-70, 9})}}},
      {"saveRms KSkill, human",
       [] {
         // The body follows a four-byte length, here 00 00 00 03, and the last argument closes the
         // payload as one byte, 0.
         S().saveRms("KSkill", bytes({-1, -1, -1}), 0);
       },
       {{-30, cat({bytes({-67}), utf("KSkill"), hx("00 00 00 03 FF FF FF 00")})}}},
      {"saveRms OSkill, clone",
       [] {
         // Six body bytes give length 00 00 00 06; the trailing 01 is the last argument.
         S().saveRms("OSkill", bytes({1, 2, -1, -1, 5, -1}), 1);
       },
       {{-30, cat({bytes({-67}), utf("OSkill"), hx("00 00 00 06 01 02 FF FF 05 FF 01")})}}},
      {"saveRms empty body",
       [] { S().saveRms("K", {}, 1); },
       {{-30, cat({bytes({-67}), utf("K"), hx("00 00 00 00 01")})}}},
      {"loadRMS", [] { S().loadRMS("CSkill"); }, {{-30, cat({bytes({-65}), utf("CSkill")})}}},
  });
}

}  // namespace
}  // namespace qel::test
