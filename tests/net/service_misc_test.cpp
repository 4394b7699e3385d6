// Equipment transfer, event, ranking, effect download and identity form requests.
#include "service_golden.h"
#include "ui/mResources.h"

namespace qel::test {
namespace {

// Checks requests of several kinds, each with its own command, plus the dialogs that dichchuyen
// asks for. That request puts up the wait box first and then either sends, refuses with a message,
// or takes the box down when the equipment is missing. S() resolves the catalogue inside each
// lambda, where the case's slot is bound.
Service& S() {
  return Service::gI();
}

const std::string kWait = "REQWAIT:Xin chờ";
// Expected after the wait entry when there are too few crystals; nothing is queued then. 19 is
// refused and 20 is sent.
const std::string kRefusal = "OK:Cần phải có đủ 20 chuyển tinh thạch để dịch chuyển trang bi";

// n transfer crystals at bag positions first, first + 1 ...
Service::ItemList crystals(int n, int first) {
  // The template id 454 is what makes an item count as a crystal; the position goes into indexUI,
  // which is the byte sent.
  Service::ItemList out;
  for (int i = 0; i < n; ++i) out.push_back(item(first + i, 454));
  return out;
}

// Both ends are included, so run(10, 29) gives the 20 bytes that match crystals(20, 10).
Bytes run(int from, int to) {
  Bytes out;
  for (int i = from; i <= to; ++i) out.push_back(static_cast<int8_t>(i));
  return out;
}

TEST(ServiceMisc, Golden) {
  runGolden({
      {"dichchuyen 19 crystals refused",
       [] { S().dichchuyen(item(3), crystals(19, 10)); },
       {},
       {kWait, kRefusal}},
      {"dichchuyen 20 crystals sent",
       [] { S().dichchuyen(item(3), crystals(20, 10)); },
       {{112, cat({hx("03"), run(10, 29)})}},
       {kWait}},
      {"dichchuyen 22 crystals among empty places and other items",
       [] {
         // The list becomes the 453 item, five crystals, an empty place, the other 17 crystals and
         // a last empty place. All 22 positions, 30 to 51, must be sent in order, so 20 is a
         // minimum and extra crystals go along.
         auto items = crystals(22, 30);
         items.insert(items.begin() + 5, nullptr);
         items.push_back(nullptr);
         items.insert(items.begin(), item(2, 453));
         S().dichchuyen(item(1), items);
       },
       {{112, cat({hx("01"), run(30, 51)})}},
       {kWait}},
      {"dichchuyen without equipment fails and takes the wait down",
       [] { S().dichchuyen(nullptr, crystals(20, 10)); },
       {},
       {kWait, "END"}},
      {"dichchuyen refusal in English",
       [] {
         // Switching the table inside the case changes both the wait text and the refusal, which
         // shows they are looked up at the call. Two crystals are enough to trigger the refusal.
         mResources::st().table = &mResources::english();
         S().dichchuyen(item(3), crystals(2, 10));
       },
       {},
       {"REQWAIT:Please wait", "OK:Not enough material"}},
      {"doRemoveVithu", [] { S().doRemoveVithu(4); }, {{117, hx("00 04")}}},
      {"sendCatkeo", [] { S().sendCatkeo(300); }, {{113, hx("01 2C")}}},
      {"ChucTet joins with one blank",
       [] { S().ChucTet("Ann", "", 1); },
       {{-21, cat({utf("Ann "), hx("01")})}}},
      {"ChucTet",
       [] { S().ChucTet("A", "Chúc mừng", 0); },
       {{-21, cat({utf("A Chúc mừng"), hx("00")})}}},
      {"requestMatchInfo", [] { S().requestMatchInfo(300); }, {{100, hx("2C")}}},
      {"requestRanked challenge",
       [] { S().requestRanked(1, "Ab"); },
       {{121, hx("01 00 02 41 62")}}},
      {"requestRanked info", [] { S().requestRanked(0, ""); }, {{121, hx("00 00 00")}}},
      {"doGetImgIcon", [] { S().doGetImgIcon(300); }, {{125, hx("01 01 2C")}}},
      {"doGetByteData", [] { S().doGetByteData(300); }, {{125, hx("02 01 2C")}}},
      {"info_Kiemduyet seven empty texts",
       [] { S().info_Kiemduyet("", "", "", "", "", "", ""); },
       {{123, Bytes(14, 0)}}},
      {"info_Kiemduyet in argument order",
       [] { S().info_Kiemduyet("a", "b", "c", "d", "e", "f", "g"); },
       {{123, cat({utf("a"), utf("b"), utf("c"), utf("d"), utf("e"), utf("f"), utf("g")})}}},
  });
}

}  // namespace
}  // namespace qel::test
