// Moving items between two slots of the real client in a real window (run under xvfb-run) in
// the scripted trade room. First the delivery: slot 2 (Shop) is the shop bot with Nong as its
// supplier and an empty bag; slot 1 (Nong) hunts with Shop on its seller list and a full bag:
// Nong calls, Shop answers the call line (room for 8), Nong becomes the delivery bot and
// invites, Shop tells the room and accepts, 8 of Nong's goods move and Nong hunts again. Then
// trade-away: Shop says "nhando", Nong focuses Shop and says "gd5"; Nong invites, Shop accepts at
// once, both lock, Shop accepts on Nong's lock and Nong after it; the unlocked items of template 5
// leave Nong's bag, the locked one stays, and Nong says it is done.
#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_NhanDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/bots/Auto_GiaoDich.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "peer/PeerBytes.h"
#include "peer/RoomRoad.h"
#include "peer/TradeRoom.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "support/TestSupport.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace qel {
namespace {

constexpr int kGoods = 5;

class ItemTradeRoadWindowTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    roomRoad(room, {{"Nong", 1001}, {"Shop", 1002}});
    room.own = richOwn(10);
    for (int i = 0; i < 10; ++i) room.own.bag[static_cast<size_t>(i)].templateId = kGoods;
    room.own.bag[3].locked = true;
    oneFightSkill(room.own);
    room.own.skills = {5};
    road.ownChar.reset();
    peer::ItemBlob items;
    // Template 5 is of a kind without upgrade levels (none in its records).
    for (int i = 0; i <= 8; ++i)
      items.items.push_back({i == kGoods ? 20 : i, 1, "Vật " + std::to_string(i), "", 1});
    serveItems(items);
    WorldWindowTest::SetUp();
    for (int k : {1, 2}) storeWorldRecords(k);
    beforeStart([] { RMS::saveRMSString(Auto_GiaoDo::kListRecord, std::string("Shop")); }, 1);
    beforeStart(
        [] {
          RMS::saveRMSString(Auto_SellPro::kStockRecord, std::string("a1:5:1500"));
          Auto_SellProState s;
          s.idleMinutes = 30;  // the shop calls no supplier itself
          s.supplierNames.addElement("Nong");
          RMS::saveRMS(Auto_SellPro::kSettingsRecord, Auto_SellPro::settingsRecord(s));
        },
        2);
  }
  // The private lines and trade requests of both connections in order: "<name> -22 <to>:
  // <text>" (the trade tag's number as NN) and "<name> <command>".
  std::vector<std::string> talk() {
    std::vector<std::string> out;
    for (const peer::RoadRequest& r : road.requests()) {
      const std::optional<peer::RoomChar> from = room.on(r.conn);
      if (!from) continue;
      if (r.command == 43 || r.command == 44 || r.command == 45 || r.command == 46) {
        out.push_back(from->name + " " + std::to_string(r.command));
      } else if (r.command == -22) {
        peer::PeerReader in(r.payload);
        const std::string to = in.utf();
        std::string text = in.utf();
        if (text.size() > 5 && text[0] == '@' && text.compare(3, 2, ": ") == 0)
          text = "@NN: " + text.substr(5);
        const size_t hash = text.rfind("# ");
        if (hash != std::string::npos) text = text.substr(0, hash) + "# NN";
        out.push_back(from->name + " -22 " + to + ": " + text);
      }
    }
    return out;
  }
  static int goodsLeft() {
    int n = 0;
    for (const auto& item : Char::gI().arrItemBag)
      n += item && item->template_ && item->template_->id == kGoods && !item->isLock;
    return n;
  }
  bool sees(int k, const std::string& name) {
    watched = k;
    return frameUntil([&](GameCanvasState&) { return GameScr::findCharByName(name) != nullptr; });
  }
  std::string dump() {
    std::string t;
    for (const std::string& l : trade.transcript()) t += l + "\n";
    return t + peer->dump();
  }

  peer::RoomRoad room{road};
  peer::TradeRoom trade{road, room};
};

TEST_F(ItemTradeRoadWindowTest, TheShopCallsItsSupplierAndGdHandsItemsToACharacterTakingThem) {
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  const std::map<int, int> conn = connections();
  ASSERT_EQ(room.on(conn.at(1))->name, "Nong");
  for (int k : {1, 2}) trade.showAll(conn.at(k));
  ASSERT_TRUE(sees(1, "Shop"));
  ASSERT_TRUE(sees(2, "Nong"));

  // The delivery: Shop sells with an empty bag, Nong hunts with a full one.
  ASSERT_TRUE(inHub(2, [](CodeState&) {
    for (auto& item : Char::gI().arrItemBag) item.reset();
    return Code::handleChat("sell");
  }));
  ASSERT_TRUE(inHub(1, [](CodeState& c) {
    c.auto_ = c.tuDanh;
    return true;
  }));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return Auto_GiaoDo::st().instance && Code::st().auto_ == Auto_GiaoDo::st().instance;
  })) << dump();
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) {
        return std::dynamic_pointer_cast<Auto_TuDanh>(Code::st().auto_) != nullptr;
      },
      1200))
      << dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return goodsLeft(); }), 1);  // slot 9
  // The room's size goes by the shop's queue of private lines: after the invitation, before
  // the goods are locked, in any order with the acceptance.
  std::vector<std::string> delivered = talk();
  const auto at = [&](const std::string& line) {
    return std::find(delivered.begin(), delivered.end(), line) - delivered.begin();
  };
  const std::string room = "Shop -22 Nong: @cmdmax $8# NN";
  ASSERT_LT(at(room), static_cast<std::ptrdiff_t>(delivered.size())) << dump();
  EXPECT_GT(at(room), at("Nong 43"));
  EXPECT_LT(at(room), at("Nong 45"));
  delivered.erase(delivered.begin() + at(room));
  const std::vector<std::string> called = {"Nong -22 Shop: @NN: em an com chua",
                                           "Shop -22 Nong: @cmdcall $21:0:8 5# NN",
                                           "Nong 43",
                                           "Shop 44",
                                           "Nong 45",
                                           "Shop 45",
                                           "Nong 46",
                                           "Shop 46"};
  EXPECT_EQ(delivered, called) << dump();

  // Trade-away: three items of the goods back in Nong's first slots, beside the one of slot 9.
  ASSERT_TRUE(inHub(1, [](CodeState&) {
    for (int i = 0; i < 3; ++i) {
      auto item = std::make_shared<Item>();
      item->template_ = ItemTemplates::get(kGoods);
      item->indexUI = i;
      item->typeUI = 3;
      item->quantity = 1;
      Char::gI().arrItemBag.at(static_cast<size_t>(i)) = item;
    }
    return true;
  }));
  const size_t before = trade.transcript().size();
  ASSERT_TRUE(inHub(2, [](CodeState&) { return Code::handleChat("nhando"); }));
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    return std::dynamic_pointer_cast<Auto_NhanDo>(Code::st().auto_) != nullptr;
  }));
  ASSERT_TRUE(inHub(1, [](CodeState&) {
    Char::gI().charFocus = GameScr::findCharByName("Shop");
    return Code::handleChat("gd5");
  }));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return test::ownBubble() == "Đã giao dịch hết vp";
  })) << dump();

  // The two locks come in either order; the rest in this one.
  std::vector<std::string> got = trade.transcript();
  got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_GE(got.size(), 5u) << dump();
  std::sort(got.begin() + 3, got.begin() + 5);
  const std::vector<std::string> want = {"Nong 43 Shop",      "Shop 44 Nong",    "Nong 37 Shop",
                                         "Nong 45 0 0 1 2 9", "Shop 45 0",       "Shop 46",
                                         "Nong 46",           "Nong 58 2500750", "Shop 58 2500750"};
  EXPECT_EQ(got, want) << dump();
  const std::vector<int> left = slot1([](GameCanvasState&) {
    std::vector<int> out;
    for (const auto& item : Char::gI().arrItemBag)
      if (item && item->template_ && item->template_->id == kGoods) out.push_back(item->indexUI);
    return out;
  });
  EXPECT_EQ(left, std::vector<int>{3});  // the locked one
}

}  // namespace
}  // namespace qel
