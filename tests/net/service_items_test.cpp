// Bag, equipment and storage item requests.
#include "screen/GameScr.h"
#include "service_golden.h"
#include "ui/InfoDlg.h"
#include "world/Char.h"

namespace qel::test {
namespace {

// Checks item requests, both those called on the catalogue and those started by
// GameScr::useBagItem, which looks into the bag that fillBag prepares. S() must run after the slot
// is bound, so it is called inside the lambdas.
Service& S() {
  return Service::gI();
}

// The dialogLog entry expected when a request puts up the wait box; runGolden compares the whole
// log, so a case that omits it also asserts that no box was asked for.
const std::string kWait = "REQWAIT:Xin chờ";

// A bag of five slots: 1 holds an item of type 24, 2 one of type 3, the others are empty.
void fillBag() {
  // Needs a bound slot, since the bag hangs on that slot's character. runGolden calls it after
  // binding and before the case.
  auto& bag = Char::gI().arrItemBag;
  bag.assign(5, nullptr);
  bag[1] = item(1, 100, 24);
  bag[2] = item(2, 101, 3);
}

TEST(ServiceItems, Golden) {
  runGolden(
      {
          {"useItem", [] { GameScr::useBagItem(2); }, {{11, hx("02")}}},
          {"useItem of type 24 closes the windows, cancelling the open trade",
           [] {
             // With a trade open, using the type 24 item must queue two messages in this order:
             // the use itself (11), then 57 with no payload.
             GameScr::st().isPaintTrade = true;
             GameScr::useBagItem(1);
           },
           {{11, hx("01")}, {57, {}}}},
          {"useItem empty slot or outside the bag",
           [] {
             // Neither an empty place nor an index outside the five slots stops the request: 0, 7
             // and -1 go out as 00, 07 and FF.
             GameScr::useBagItem(0);
             GameScr::useBagItem(7);
             GameScr::useBagItem(-1);
           },
           {{11, hx("00")}, {11, hx("07")}, {11, hx("FF")}}},
          {"useItemChangeMap", [] { S().useItemChangeMap(4, 5); }, {{12, hx("04 05")}}},
          {"itemBodyToBag", [] { S().itemBodyToBag(3); }, {{15, hx("03")}}},
          {"itemBoxToBag", [] { S().itemBoxToBag(30); }, {{16, hx("1E")}}},
          {"itemBagToBox", [] { S().itemBagToBox(6); }, {{17, hx("06")}}},
          {"splitItem waits", [] { S().splitItem(item(9)); }, {{22, hx("09")}}, {kWait}},
          {"splitItem without item takes the wait down",
           [] { S().splitItem(nullptr); },
           {},
           {kWait, "END"}},
          {"throwItem", [] { S().throwItem(8); }, {{-12, hx("08")}}},
          {"pickItem", [] { S().pickItem(300); }, {{-14, hx("01 2C")}}},
          {"pickItem keeps 16 bits", [] { S().pickItem(70000); }, {{-14, hx("11 70")}}},
          {"requestItemInfo own equipment", [] { S().requestItemInfo(3, 5); }, {{42, hx("03 05")}}},
          {"requestItemPlayer",
           [] { S().requestItemPlayer(1000, 2); },
           {{94, hx("00 00 03 E8 02")}}},
          {"itemMonToBag", [] { S().itemMonToBag(1); }, {{108, hx("01")}}},
          {"itemMenhCachToBag", [] { S().itemMenhCachToBag(2); }, {{120, hx("02")}}},
          {"giaodo skips empty entries, no count",
           [] {
             // Only the indexUI of the two real items is written, 07 and 0C; their places in the
             // list, 1 and 4, play no part.
             S().giaodo({nullptr, item(7), nullptr, nullptr, item(12), nullptr});
           },
           {{126, hx("07 0C")}},
           {kWait}},
          {"giaodo all empty still sent",
           [] {
             S().giaodo({nullptr, nullptr});
           },
           {{126, {}}},
           {kWait}},
          {"giaodo empty array", [] { S().giaodo({}); }, {{126, {}}}, {kWait}},
      },
      fillBag);
}

TEST(ServiceItems, UseOfType24ShowsTheBusyBox) {
  Slot slot(0);
  SlotScope scope(slot);
  fillBag();
  auto& box = InfoDlg::st();
  // Non-empty texts are planted first, so the empty ones expected below prove that the use cleared
  // them.
  box.title = "old";
  box.subtitle = "Khu vực 1";
  GameScr::useBagItem(1);
  EXPECT_TRUE(box.isShow);
  EXPECT_TRUE(box.isLock);
  EXPECT_EQ(box.title, "");
  EXPECT_EQ(box.subtitle, "");
  EXPECT_EQ(box.delay, 5000);
  EXPECT_NE(GameScr::st().instance, nullptr);  // the screen is made when missing
}

TEST(ServiceItems, UseOfOtherItemsLeavesTheBoxAndScreenAlone) {
  Slot slot(0);
  SlotScope scope(slot);
  fillBag();
  Char::gI().arrItemBag[3] = std::make_shared<Item>();  // an item without a template
  // Covers an empty place, an item of type 3, the item without a template, the index just past the
  // end (the bag has 5 places) and a negative index.
  for (int i : {0, 2, 3, 5, -1}) GameScr::useBagItem(i);
  EXPECT_FALSE(InfoDlg::st().isShow);
  EXPECT_EQ(InfoDlg::st().delay, 0);
  EXPECT_EQ(GameScr::st().instance, nullptr);
  // All five uses still sent their request; only the effects on box and screen are tied to type
  // 24.
  EXPECT_EQ(SendQueue::gI().size(), 5u);
}

}  // namespace
}  // namespace qel::test
