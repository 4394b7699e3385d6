// Shop and market requests.
#include "platform/Log.h"
#include "service_golden.h"
#include "ui/mResources.h"

namespace qel::test {
namespace {

// Fetches the instance on each call, so an action runs against whichever one is current at that
// moment.
Service& S() {
  return Service::gI();
}

// A dialog log entry is its kind, a colon and the text shown, here the wait text of the default
// language.
const std::string kWait = "REQWAIT:Xin chờ";

// A row holds a name, an action, the expected frames as command and payload, and the expected
// dialogs. A purchase carries its quantity only above 1, as 16 bits: 70000 is 0x11170, so 11 70 is
// left. A sale of 20 writes 32 bits instead, 00 00 00 14.
TEST(ServiceShop, Golden) {
  runGolden({
      {"buyItem 3 pieces", [] { S().buyItem(9, 0, 3); }, {{13, hx("09 00 00 03")}}, {kWait}},
      {"buyItem one piece has no quantity",
       [] { S().buyItem(9, 0, 1); },
       {{13, hx("09 00")}},
       {kWait}},
      {"buyItem quantity 0", [] { S().buyItem(9, 0, 0); }, {{13, hx("09 00")}}, {kWait}},
      {"buyItem negative quantity", [] { S().buyItem(9, 0, -4); }, {{13, hx("09 00")}}, {kWait}},
      {"buyItem quantity cut to 16 bits",
       [] { S().buyItem(7, 1, 70000); },
       {{13, hx("07 01 11 70")}},
       {kWait}},
      {"buyItem waits in the slot's language",
       [] {
         // Switched just before the call, so the row passes only if the text is looked up when the
         // request is made.
         mResources::st().table = &mResources::english();
         S().buyItem(9, 0, 1);
       },
       {{13, hx("09 00")}},
       {"REQWAIT:Please wait"}},
      {"buyItemNoWait same bytes, no dialog",
       [] { S().buyItemNoWait(9, 0, 3); },
       {{13, hx("09 00 00 03")}}},
      {"buyItemNoWait one piece", [] { S().buyItemNoWait(34, 2, 1); }, {{13, hx("22 02")}}},
      {"saleItem one piece", [] { S().saleItem(5, 1); }, {{14, hx("05")}}, {kWait}},
      {"saleItem 20 pieces", [] { S().saleItem(5, 20); }, {{14, hx("05 00 00 00 14")}}, {kWait}},
      {"sendToSaleItem price 0",
       [] { S().sendToSaleItem(item(4), 0); },
       {{102, hx("04 00 00 00 00")}}},
      {"sendToSaleItem",
       [] { S().sendToSaleItem(item(4), 1000000); },
       {{102, hx("04 00 0F 42 40")}}},
      {"sendToSaleItem without item", [] { S().sendToSaleItem(nullptr, 1); }, {}},
      {"requestItemAuction", [] { S().requestItemAuction(77); }, {{104, hx("00 00 00 4D")}}},
      {"buyItemAuction", [] { S().buyItemAuction(77); }, {{105, hx("00 00 00 4D")}}},
  });
}

// Both requests print the same line, without the item id.
TEST(ServiceShop, BuyItemAuctionPrintsOncePerQueuedRequest) {
  Slot slot(0);
  SlotScope scope(slot);
  LogCapture log;
  Service::gI().buyItemAuction(1);
  Service::gI().buyItemAuction(2);
  EXPECT_EQ(log.out(), "BuyitemSW\nBuyitemSW\n");
}

}  // namespace
}  // namespace qel::test
