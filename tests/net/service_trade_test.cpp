// Trade requests.
#include "platform/Log.h"
#include "service_golden.h"

namespace qel::test {
namespace {

Service& S() {
  return Service::gI();
}

// The payload is a 32-bit amount, a count byte and one index byte per item. Null entries are
// skipped and not counted: five entries with items 5 and 9 give 02 05 09.
TEST(ServiceTrade, Golden) {
  runGolden({
      {"tradeInvite", [] { S().tradeInvite(1000); }, {{43, hx("00 00 03 E8")}}},
      {"acceptInviteTrade", [] { S().acceptInviteTrade(-5); }, {{44, hx("FF FF FF FB")}}},
      {"tradeItemLock counted index list",
       [] {
         S().tradeItemLock(0, {item(5), nullptr, nullptr, item(9), nullptr});
       },
       {{45, hx("00 00 00 00 02 05 09")}}},
      {"tradeItemLock no items",
       [] {
         S().tradeItemLock(1500, {nullptr, nullptr});
       },
       {{45, hx("00 00 05 DC 00")}}},
      {"tradeItemLock empty array", [] { S().tradeItemLock(0, {}); }, {{45, hx("00 00 00 00 00")}}},
      {"tradeAccept", [] { S().tradeAccept(); }, {{46, {}}}},
      {"cancelInviteTrade", [] { S().cancelInviteTrade(); }, {{56, {}}}},
      {"cancelTrade", [] { S().cancelTrade(); }, {{57, {}}}},
  });
}

// 127 items are the most the count byte can hold as a signed value; one more must send nothing.
TEST(ServiceTrade, OfferLargerThanItsCountByteIsRefused) {
  Slot slot(0);
  SlotScope scope(slot);
  Service::ItemList offer;
  for (int i = 0; i < 127; ++i) offer.push_back(item(i));
  Service::gI().tradeItemLock(0, offer);
  ASSERT_EQ(SendQueue::gI().size(), 1u);
  // Polling also removes the message, so the later check for an empty queue concerns the second
  // offer alone.
  auto sent = SendQueue::gI().pollFirst()->getData();
  ASSERT_EQ(sent.size(), 4u + 1u + 127u);
  // The count sits right after the four bytes of the amount.
  EXPECT_EQ(sent[4], 127);

  offer.push_back(item(127));
  LogCapture log;
  Service::gI().tradeItemLock(0, offer);
  EXPECT_TRUE(SendQueue::gI().empty());
  EXPECT_TRUE(log.errHas("Service.tradeItemLock"));
}

}  // namespace
}  // namespace qel::test
