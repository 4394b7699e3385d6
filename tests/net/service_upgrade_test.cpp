// Upgrade, refining and gem requests.
#include "service_golden.h"

namespace qel::test {
namespace {

Service& S() {
  return Service::gI();
}

// Expected first in the dialog log of each waiting form, even when building the request fails
// afterwards.
const std::string kWait = "REQWAIT:Xin chờ";

// The gaps check that null entries are skipped: the bytes sent are 03 08 09, with neither count
// nor placeholder.
Service::ItemList stones() {
  return {item(3), nullptr, item(8), nullptr, nullptr, item(9)};
}

// [template 11 at 2, 455 at 5, 10 at 6, 456 at 7]
Service::ItemList refining() {
  // Of templates 11 and 10 only the first in the list is sent, while 455 and 456 both are. The
  // indices on the wire are therefore 02, 05 and 07, and the item at 6 is left out.
  return {item(2, 11), item(5, 455), item(6, 10), item(7, 456)};
}

// Item lists go out as bare index bytes without a count, so an empty list adds nothing. The rows
// that expect the wait dialog followed by END are requests that fail after the dialog has opened:
// no frame is queued and the dialog is closed again.
TEST(ServiceUpgrade, Golden) {
  runGolden({
      {"crystalCollect", [] { S().crystalCollect(stones()); }, {{19, hx("03 08 09")}}, {kWait}},
      {"crystalCollectLock",
       [] { S().crystalCollectLock(stones()); },
       {{20, hx("03 08 09")}},
       {kWait}},
      {"crystalCollect empty", [] { S().crystalCollect({}); }, {{19, {}}}, {kWait}},
      {"upgradeItem variant",
       [] {
         // The flag comes first, then the item, then the list: 01, 04, 0A 0B.
         S().upgradeItem(item(4), {item(10), nullptr, item(11)}, true);
       },
       {{21, hx("01 04 0A 0B")}},
       {kWait}},
      {"upgradeItem plain",
       [] { S().upgradeItem(item(4), {}, false); },
       {{21, hx("00 04")}},
       {kWait}},
      {"upgradeItem without item",
       [] { S().upgradeItem(nullptr, stones(), false); },
       {},
       {kWait, "END"}},
      {"upgradeItemMenhCach",
       [] { S().upgradeItemMenhCach(item(6), stones()); },
       {{-94, hx("06 03 08 09")}},
       {kWait}},
      {"luyenthach first stone only, then every essence",
       [] { S().luyenthach(refining()); },
       {{110, hx("02 05 07")}},
       {kWait}},
      {"luyenthach without stones",
       [] {
         // Template 12 at index 1 is not sent, and the other two keep their list order, 04 before
         // 05.
         S().luyenthach({item(1, 12), nullptr, item(4, 456), item(5, 455)});
       },
       {{110, hx("04 05")}},
       {kWait}},
      {"luyenThachNoWait same bytes, no dialog",
       [] { S().luyenThachNoWait(refining()); },
       {{110, hx("02 05 07")}}},
      {"tinhluyen",
       [] {
         S().tinhluyen(item(1), {item(3, 457), item(4, 12), nullptr, item(5, 455)});
       },
       {{111, hx("01 03 05")}},
       {kWait}},
      {"tinhLuyenNoWait same bytes, no dialog",
       [] {
         S().tinhLuyenNoWait(item(1), {item(3, 457), item(4, 12), nullptr, item(5, 455)});
       },
       {{111, hx("01 03 05")}}},
      {"tinhluyen an item without template fails",
       [] {
         // Choosing what to send depends on the template of each item, so an item lacking one
         // makes the request fail.
         auto bare = std::make_shared<Item>();
         S().tinhluyen(item(1), {bare});
       },
       {},
       {kWait, "END"}},
      {"ngockham inlay",
       [] {
         // The mode decides which arguments follow it. Mode 0 sends both items and the list, 1 the
         // second item and the list, 2 and 3 the second item alone, and other modes just the mode
         // byte.
         S().ngockham(0, item(2), item(3), {item(4), nullptr, item(5)});
       },
       {{124, hx("00 02 03 04 05")}},
       {kWait}},
      {"ngockham levelling, no first item",
       [] { S().ngockham(1, nullptr, item(3), {item(4)}); },
       {{124, hx("01 03 04")}},
       {kWait}},
      {"ngockham roasting",
       [] { S().ngockham(2, nullptr, item(3), {item(4)}); },
       {{124, hx("02 03")}},
       {kWait}},
      {"ngockham extraction",
       [] { S().ngockham(3, nullptr, item(3), {}); },
       {{124, hx("03 03")}},
       {kWait}},
      {"ngockham other mode",
       [] { S().ngockham(7, nullptr, nullptr, {}); },
       {{124, hx("07")}},
       {kWait}},
      {"ngocKhamNoWait same bytes, no dialog",
       [] { S().ngocKhamNoWait(1, nullptr, item(3), {item(4)}); },
       {{124, hx("01 03 04")}}},
      {"ngocKhamNoWait inlay",
       [] {
         S().ngocKhamNoWait(0, item(2), item(3), {item(4), nullptr, item(5)});
       },
       {{124, hx("00 02 03 04 05")}}},
  });
}

// Each twin sends exactly the bytes of its player-facing form, and only that form waits.
TEST(ServiceUpgrade, TwinsSendTheSameBytesWithoutTheWaitDialog) {
  // Mixes nulls with templates 10, 11, 12 and 455 to 457, so both forms must make the same choice
  // from entries they send and entries they skip.
  auto mixed = [] {
    return Service::ItemList{nullptr,     item(2, 456), item(3, 10), item(4, 457),
                             item(5, 11), item(6, 455), nullptr,     item(70, 12)};
  };
  struct Pair {
    const char* name;
    std::function<void()> waiting, twin;
  } pairs[] = {
      {"buyItem", [] { S().buyItem(35, 4, 2); }, [] { S().buyItemNoWait(35, 4, 2); }},
      {"buyItem one", [] { S().buyItem(35, 4, 1); }, [] { S().buyItemNoWait(35, 4, 1); }},
      {"luyenthach", [&] { S().luyenthach(mixed()); }, [&] { S().luyenThachNoWait(mixed()); }},
      {"tinhluyen", [&] { S().tinhluyen(item(9), mixed()); },
       [&] { S().tinhLuyenNoWait(item(9), mixed()); }},
  };
  for (auto& p : pairs) {
    SCOPED_TRACE(p.name);
    std::vector<std::string> sent[2], dialogs[2];
    int k = 0;
    for (auto* f : {&p.waiting, &p.twin}) {
      // Each form gets its own slot, so neither its queue nor its dialog log contains anything
      // from the other.
      Slot slot(0);
      SlotScope scope(slot);
      (*f)();
      sent[k] = queued();
      dialogs[k++] = GameCanvas::st().dialogLog;
    }
    // Without this, two forms that both sent nothing would compare as equal.
    ASSERT_EQ(sent[0].size(), 1u);
    EXPECT_EQ(sent[0], sent[1]);
    EXPECT_EQ(dialogs[0], std::vector<std::string>{kWait});
    EXPECT_TRUE(dialogs[1].empty());
  }
  // Covers the four modes with a layout of their own and one value on either side of them. Both
  // single items are given each time, so no mode fails for lack of an argument.
  for (int mode : {0, 1, 2, 3, 4, -1}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> sent[2];
    for (int k = 0; k < 2; ++k) {
      Slot slot(0);
      SlotScope scope(slot);
      if (k == 0)
        S().ngockham(mode, item(1), item(2), mixed());
      else
        S().ngocKhamNoWait(mode, item(1), item(2), mixed());
      sent[k] = queued();
      // Only the waiting form, run first, may open a dialog.
      EXPECT_EQ(GameCanvas::st().dialogLog.size(), k == 0 ? 1u : 0u);
    }
    ASSERT_EQ(sent[0].size(), 1u);
    EXPECT_EQ(sent[0], sent[1]);
  }
}

}  // namespace
}  // namespace qel::test
