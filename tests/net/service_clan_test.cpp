// Clan requests.
#include "screen/GameScr.h"
#include "service_golden.h"

namespace qel::test {
namespace {

// Checks clan requests, which share command -28 and differ by their first payload byte. Names
// follow as counted text and coin amounts as four bytes, so 70000 is 00 01 11 70. S() resolves the
// catalogue when a lambda runs, because the slot it belongs to exists only for that case.
Service& S() {
  return Service::gI();
}

TEST(ServiceClan, Golden) {
  runGolden({
      {"requestClanInfo", [] { S().requestClanInfo(); }, {{-28, bytes({-113})}}},
      {"requestClanMember", [] { S().requestClanMember(); }, {{-28, bytes({-112})}}},
      {"requestClanLog", [] { S().requestClanLog(); }, {{-28, bytes({-114})}}},
      {"requestClanItem", [] { S().requestClanItem(); }, {{-28, bytes({-111})}}},
      {"changeClanAlert",
       [] { S().changeClanAlert("Hi"); },
       {{-28, cat({bytes({-95}), utf("Hi")})}}},
      {"changeClanType An rank 2",
       [] { S().changeClanType("An", 2); },
       {{-28, bytes({-94, 0, 2, 65, 110, 2})}}},
      {"moveOutClan", [] { S().moveOutClan("An"); }, {{-28, bytes({-93, 0, 2, 65, 110})}}},
      {"outClan", [] { S().outClan(); }, {{-28, bytes({-92})}}},
      {"clanUpLevel", [] { S().clanUpLevel(); }, {{-28, bytes({-91})}}},
      {"inputCoinClan 0", [] { S().inputCoinClan(0); }, {{-28, bytes({-90, 0, 0, 0, 0})}}},
      {"inputCoinClan 70000",
       [] { S().inputCoinClan(70000); },
       {{-28, cat({bytes({-90}), hx("00 01 11 70")})}}},
      {"outputCoinClan", [] { S().outputCoinClan(5); }, {{-28, bytes({-89, 0, 0, 0, 5})}}},
      {"inviteClanDun", [] { S().inviteClanDun("B"); }, {{-28, bytes({-87, 0, 1, 66})}}},
      {"inviteClanBattlefield",
       [] { S().inviteClanBattlefield("B"); },
       {{-28, bytes({-70, 0, 1, 66})}}},
      {"inviteClanBattlefieldAll", [] { S().inviteClanBattlefieldAll(); }, {{-28, bytes({-69})}}},
      {"acceptClanBattlefield", [] { S().acceptClanBattlefield(); }, {{-28, bytes({-68})}}},
      {"unlockClanItem", [] { S().unlockClanItem(); }, {{-28, bytes({-62})}}},
      {"sendClanItem reads the focused slot first",
       [] {
         // The selection is set inside the lambda since each case starts with a fresh slot. The
         // slot byte 1 comes before the counted name: 1, then 0 1 66 for "B".
         GameScr::st().indexSelect = 1;
         S().sendClanItem(GameScr::st().indexSelect, "B");
       },
       {{-28, bytes({-61, 1, 0, 1, 66})}}},
      {"useClanItem slot 3",
       [] {
         // The selected slot is passed as an argument, so the payload is just the sub-command and
         // 3.
         GameScr::st().indexSelect = 3;
         S().useClanItem(GameScr::st().indexSelect);
       },
       {{-28, bytes({-60, 3})}}},
      {"useClanItem sends the low 8 bits of the slot",
       [] {
         // 258 is 0x102; one byte is written for the slot, so the high part is dropped and 2 goes
         // out.
         GameScr::st().indexSelect = 258;
         S().useClanItem(GameScr::st().indexSelect);
       },
       {{-28, bytes({-60, 2})}}},
  });
}

}  // namespace
}  // namespace qel::test
