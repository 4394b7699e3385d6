// The bag item operations through the real client in a real window (run under xvfb-run) against
// the scripted server, by keys: the main menu opens the personal panel's bag; "Chọn" on a bag
// item shows its menu (road_bag_menu.png); "Sử dụng" uses the potion stack, and the server's
// answer lowers it; the unlocked equipment asks first (road_bag_lock.png) and "Có" uses it;
// "Tách" splits one off; "Bán", "Bán nhiều" and the typed amount (road_bag_quantity.png) sell
// two after "Có"; "Bỏ ra đất" drops the single item and the server's answer empties its slot.
// Every request carries the slot and amount the user chose. Two prompts of "Tách" in a row take
// the digits typed, the first confirmed by a tap, and "OK" on nothing typed is refused; a sale
// waits in the box "Xin chờ" (road_wait_box.png), whose key "Hủy" closes it, and the server's
// late answer still lowers the stack. "Mở số lượng" refuses a count of nothing and, with 3 typed
// (road_bag_count.png), uses the potions three times.
#include <GLFW/glfw3.h>

#include <memory>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/DataRoad.h"
#include "peer/ItemPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kEquipment = 0, kPotion = 1, kSingle = 2;

class BagRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    kit::PeerOwnChar own;
    own.bag.assign(12, {});
    own.bag[0] = {kPotion, false, std::nullopt, false, 5};
    own.bag[1] = {kEquipment, false, 0, false, 1};
    own.bag[2] = {kSingle, false, std::nullopt, false, 1};
    oneFightSkill(own);
    peer::ItemBlob items;
    const int types[] = {0, 16, 27};
    for (int i = 0; i < 3; ++i) {
      peer::PeerItemTemplate t;
      t.type = types[i];
      t.gender = 2;
      t.name = "Vật " + std::to_string(i);
      t.level = i == kEquipment ? 10 : 0;
      t.iconID = 2000 + i;
      t.upToUp = i == kPotion;
      items.items.push_back(t);
    }
    road.blobReplies[-119] = peer::blobPayload(-119, items.build());
    road.onRequest = [](peer::PeerConn& c, const peer::RoadRequest& r) { answer(c, r); };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The server's answers to the bag requests of this road.
  static void answer(peer::PeerConn& c, const peer::RoadRequest& r) {
    const peer::Buf& p = r.payload;
    if (r.command == 11 && p == peer::Buf{0}) {
      c.send(7, kit::bagQuantity(0, 4));
    } else if (r.command == -28 && p == peer::Buf{0xAB, 0, 0, 0, 0, 1}) {
      c.send(7, kit::bagQuantity(0, 3));
      c.send(8, kit::bagItem(3, {kPotion, false, std::nullopt, false, 1}));
    } else if (r.command == 14 && p == peer::Buf{0, 0, 0, 0, 2}) {
      c.send(14, kit::sale(0, 1'000, 2));
    } else if (r.command == -12 && p == peer::Buf{kSingle}) {
      peer::PeerWriter w;
      w.i8(kSingle).i16(77).i16(130).i16(72);  // the slot, the ground item's id, where it lies
      c.send(-12, w.take());
    }
  }
  bool got(int command, const peer::Buf& payload) {
    return frameUntil(
        [&](GameCanvasState&) {
          for (const peer::RoadRequest& r : road.requests())
            if (r.command == command && r.payload == payload) return true;
          return false;
        },
        600);
  }
  size_t requests(int command) {
    size_t n = 0;
    for (const peer::RoadRequest& r : road.requests())
      if (r.command == command) ++n;
    return n;
  }
  bool quantityIs(int slot, int quantity) {
    return frameUntil(
        [&](GameCanvasState&) {
          const auto& bag = Char::gI().arrItemBag;
          const auto& item = bag.at(static_cast<size_t>(slot));
          return quantity == 0 ? !item : item && item->quantity == quantity;
        },
        600);
  }
  bool dialogShown(bool input) {
    return frameUntil(
        [&](GameCanvasState& c) {
          return c.currentDialog &&
                 c.currentDialog == (input ? std::static_pointer_cast<Dialog>(c.inputDlg)
                                           : std::static_pointer_cast<Dialog>(c.msgdlg));
        },
        300);
  }
  int leftAction() {
    return slot1([](GameCanvasState& c) {
      const auto& d = c.currentDialog;
      return d && d->left ? d->left->idAction : 0;
    });
  }
  // The bag menu of the focused item, then its entry.
  void bagMenu(const std::string& entry) {
    key(GLFW_KEY_F1);
    ASSERT_TRUE(menuShown(entry));
    choose(entry);
  }
  int focused() {
    return slot1([](GameCanvasState&) { return GameScr::st().indexSelect; });
  }
  // In the game with the personal panel's bag shown (from the main menu), Down to slot 0.
  void openBag() {
    ASSERT_TRUE(enterGame()) << peer->dump();
    ASSERT_TRUE(frameUntil([](GameCanvasState&) {
      const auto& bag = Char::gI().arrItemBag;
      return bag.size() == 12 && bag[0] && bag[0]->template_ && bag[2] && bag[2]->template_;
    }));
    // The equipment's level, which the own character has (the road sends no experience).
    slot1([](GameCanvasState&) { return Char::gI().clevel = 10; });
    // The fields take the keyboard's digits (a client that has seen typed letters).
    slot1([](GameCanvasState&) { return TField::st().isQwerty = true; });
    key(GLFW_KEY_F1);
    ASSERT_TRUE(menuShown("Bản thân"));
    choose("Bản thân");
    ASSERT_TRUE(menuShown("Hành trang"));
    choose("Hành trang");
    // "Hành trang" opens the own panel on its bag tab.
    ASSERT_TRUE(frameUntil(
        [](GameCanvasState&) {
          const auto& s = GameScr::st();
          return s.isPaintInfoMe && s.indexMenu == 0 && s.currentCharViewInfo == Char::gIPtr();
        },
        300));
    key(GLFW_KEY_DOWN);
    ASSERT_EQ(focused(), 0);
  }
  bool closed() {
    return frameUntil([](GameCanvasState& c) { return c.currentDialog == nullptr; }, 300);
  }
  // A tap on the centre soft key of the current dialog.
  void tapCentre() {
    const auto [x, y] = slot1([](GameCanvasState& c) {
      const auto& k = need(need(c.currentDialog, "no dialog").center, "no centre key");
      return std::make_pair(k.x + k.w / 2, k.y + k.h / 2);
    });
    click(x, y);
  }
  // The message dialog's lines, joined by blanks.
  std::string shownText() {
    return slot1([](GameCanvasState& c) {
      std::string out;
      for (const std::string& line : c.msgdlg->info) out += (out.empty() ? "" : " ") + line;
      return out;
    });
  }
};

TEST_F(BagRoadTest, UseSplitSellAndThrowAwayByKeys) {
  openBag();
  if (HasFatalFailure()) return;

  // "Sử dụng" on the potions: 11 00; the answer leaves 4.
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShown("Sử dụng"));
  shot("road_bag_menu");
  choose("Sử dụng");
  EXPECT_TRUE(got(11, {0})) << peer->dump();
  EXPECT_TRUE(quantityIs(0, 4));

  // The unlocked equipment asks before binding; "Có" sends 11 01.
  key(GLFW_KEY_RIGHT);
  ASSERT_EQ(focused(), 1);
  bagMenu("Sử dụng");
  ASSERT_TRUE(dialogShown(false));
  EXPECT_EQ(leftAction(), 11051);
  EXPECT_EQ(requests(11), 1u);
  shot("road_bag_lock");
  key(GLFW_KEY_F1);
  EXPECT_TRUE(got(11, {1})) << peer->dump();

  // "Tách" with 1: -28 AB 00 00000001; the answer leaves 3.
  key(GLFW_KEY_LEFT);
  ASSERT_EQ(focused(), 0);
  bagMenu("Tách");
  ASSERT_TRUE(dialogShown(true));
  typeDigits("1");
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(got(-28, {0xAB, 0, 0, 0, 0, 1})) << peer->dump();
  EXPECT_TRUE(quantityIs(0, 3));

  // "Bán", "Bán nhiều", 2, "Đồng ý", "Có": 14 00 00000002; the answer leaves 1.
  bagMenu("Bán");
  ASSERT_TRUE(menuShown("Bán nhiều"));
  choose("Bán nhiều");
  ASSERT_TRUE(dialogShown(true));
  typeDigits("2");
  shot("road_bag_quantity");
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(dialogShown(false));
  EXPECT_EQ(leftAction(), 11058);
  key(GLFW_KEY_F1);
  EXPECT_TRUE(got(14, {0, 0, 0, 0, 2})) << peer->dump();
  EXPECT_TRUE(quantityIs(0, 1));
  EXPECT_EQ(requests(14), 1u);

  // "Bỏ ra đất" on the single item: -12 02; the answer empties the slot.
  key(GLFW_KEY_RIGHT);
  key(GLFW_KEY_RIGHT);
  ASSERT_EQ(focused(), 2);
  bagMenu("Bỏ ra đất");
  EXPECT_TRUE(got(-12, {kSingle})) << peer->dump();
  EXPECT_TRUE(quantityIs(2, 0));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(BagRoadTest, EverySplitPromptTakesTheDigitsTypedAndRefusesAnEmptyAmount) {
  openBag();
  if (HasFatalFailure()) return;
  // The first amount confirmed by a tap on "OK": -28 AB 00 00000001 (three left).
  bagMenu("Tách");
  ASSERT_TRUE(dialogShown(true));
  typeDigits("1");
  tapCentre();
  EXPECT_TRUE(got(-28, {0xAB, 0, 0, 0, 0, 1})) << peer->dump();
  ASSERT_TRUE(closed());
  EXPECT_TRUE(quantityIs(0, 3));
  // The next prompt takes the keyboard at once: -28 AB 00 00000002.
  bagMenu("Tách");
  ASSERT_TRUE(dialogShown(true));
  typeDigits("2");
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(got(-28, {0xAB, 0, 0, 0, 0, 2})) << peer->dump();
  ASSERT_TRUE(closed());
  // "OK" on nothing typed: the point inputs' refusal, and no request.
  const size_t splits = requests(-28);
  bagMenu("Tách");
  ASSERT_TRUE(dialogShown(true));
  tapCentre();
  ASSERT_TRUE(dialogShown(false));
  EXPECT_EQ(shownText(), "Giá trị nhập không hợp lệ.");
  for (int i = 0; i < 30; ++i) app->frame();
  EXPECT_EQ(requests(-28), splits);
}

TEST_F(BagRoadTest, TheTypedCountUsesThePotionsThatManyTimes) {
  openBag();
  if (HasFatalFailure()) return;
  auto uses = [&] {
    size_t n = 0;
    for (const peer::RoadRequest& r : road.requests())
      n += r.command == 11 && r.payload == peer::Buf{0};
    return n;
  };
  // Nothing typed: refused, nothing used.
  bagMenu("Mở số lượng");
  ASSERT_TRUE(dialogShown(true));
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(dialogShown(false));
  EXPECT_EQ(shownText(), "Giá trị nhập không hợp lệ.");
  key(GLFW_KEY_ENTER);  // the notice's OK
  ASSERT_TRUE(closed());
  // 3, and "Mở" by the fire key: three uses of bag slot 0 (road_bag_count.png).
  bagMenu("Mở số lượng");
  ASSERT_TRUE(dialogShown(true));
  typeDigits("3");
  shot("road_bag_count");
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(closed());
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) { return uses() >= 3; }, 600)) << peer->dump();
  for (int i = 0; i < 60; ++i) app->frame();
  EXPECT_EQ(uses(), 3u);
  EXPECT_EQ(requests(11), 3u);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(BagRoadTest, TheWaitBoxKeyClosesItAndTheLateAnswerStillLowersTheStack) {
  openBag();
  if (HasFatalFailure()) return;
  // "Bán", "Bán nhiều", 3, Enter, "Có": 14 00 00000003, which the server leaves unanswered.
  bagMenu("Bán");
  ASSERT_TRUE(menuShown("Bán nhiều"));
  choose("Bán nhiều");
  ASSERT_TRUE(dialogShown(true));
  typeDigits("3");
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(dialogShown(false));
  key(GLFW_KEY_F1);
  ASSERT_TRUE(got(14, {0, 0, 0, 0, 3})) << peer->dump();
  // The wait box, with its key (road_wait_box.png).
  ASSERT_TRUE(dialogShown(false));
  EXPECT_EQ(shownText(), "Xin chờ");
  EXPECT_EQ(slot1([](GameCanvasState& c) {
              const auto& k = c.msgdlg->center;
              return k ? k->caption : std::string("none");
            }),
            "Hủy");
  shot("road_wait_box");
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(closed());
  // The keys are the game's again: the item's menu opens.
  key(GLFW_KEY_F1);
  EXPECT_TRUE(menuShown("Sử dụng"));
  // The late answer: three sold, two left.
  road.push(14, kit::sale(0, 1'000, 3));
  EXPECT_TRUE(quantityIs(0, 2));
  EXPECT_EQ(requests(14), 1u);
}

}  // namespace
}  // namespace qel
