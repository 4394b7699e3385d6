// Movement, map and zone requests.
#include "service_golden.h"

namespace qel::test {
namespace {

// Checks movement and map requests, above all that charMove sends only when the pair differs from
// the last one it sent. That pair is kept in the catalogue as xx and yy, so cases with several
// calls depend on their order. S() returns the catalogue of the slot bound for the case.
Service& S() {
  return Service::gI();
}

TEST(ServiceMove, Golden) {
  runGolden({
      {"charMove twice the same position sends once",
       [] {
         S().charMove(120, 48);
         S().charMove(120, 48);
       },
       {{1, hx("00 78 00 30")}}},
      {"charMove a change in x alone is sent",
       [] {
         S().charMove(120, 48);
         S().charMove(121, 48);
       },
       {{1, hx("00 78 00 30")}, {1, hx("00 79 00 30")}}},
      {"charMove a change in y alone is sent",
       [] {
         S().charMove(120, 48);
         S().charMove(120, 49);
       },
       {{1, hx("00 78 00 30")}, {1, hx("00 78 00 31")}}},
      {"charMove first (0, 0) is suppressed", [] { S().charMove(0, 0); }, {}},
      {"charMove compares with the last pair sent, not the character",
       [] {
         // Four calls give three messages: the third returns to an earlier position but differs
         // from the last pair, (20, 20), while the fourth repeats the third.
         S().charMove(10, 10);
         S().charMove(20, 20);
         S().charMove(10, 10);
         S().charMove(10, 10);
       },
       {{1, hx("00 0A 00 0A")}, {1, hx("00 14 00 14")}, {1, hx("00 0A 00 0A")}}},
      {"charMove keeps 16 bits on the wire, the whole value in memory",
       [] {
         // 70000 is 0x11170, so the wire holds 11 70. Since xx keeps 70000, the later 4464 counts
         // as a change although its two bytes are the same.
         S().charMove(70000, 5);
         EXPECT_EQ(S().xx, 70000);
         EXPECT_EQ(S().yy, 5);
         S().charMove(70000 - 65536, 5);  // same wire bytes, another value: sent
       },
       {{1, hx("11 70 00 05")}, {1, hx("11 70 00 05")}}},
      {"charMove negative", [] { S().charMove(-1, 3); }, {{1, hx("FF FF 00 03")}}},
      {"requestChangeMap", [] { S().requestChangeMap(); }, {{-17, {}}}},
      {"openUIZone", [] { S().openUIZone(); }, {{36, {}}}},
      {"requestChangeZone no item", [] { S().requestChangeZone(3, -1); }, {{28, hx("03 FF")}}},
      {"requestChangeZone with item", [] { S().requestChangeZone(0, 12); }, {{28, hx("00 0C")}}},
      {"returnTownFromDead", [] { S().returnTownFromDead(); }, {{-9, {}}}},
      {"wakeUpFromDead", [] { S().wakeUpFromDead(); }, {{-10, {}}}},
  });
}

TEST(ServiceMove, LastPositionLivesWithTheSlot) {
  // Both slots stay alive for the whole test, so returning to the first one finds its remembered
  // pair and its queue as they were left.
  Slot a(0), b(1);
  {
    SlotScope s(a);
    Service::gI().charMove(5, 6);
  }
  {
    SlotScope s(b);
    Service::gI().charMove(5, 6);  // another slot's catalogue: sent
    EXPECT_EQ(SendQueue::gI().size(), 1u);
  }
  SlotScope s(a);
  Service::gI().charMove(5, 6);
  // The one message is from the first block; the repeated call added none, so the send in the
  // other slot did not touch this slot's pair.
  EXPECT_EQ(SendQueue::gI().size(), 1u);
}

}  // namespace
}  // namespace qel::test
