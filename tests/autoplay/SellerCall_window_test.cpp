// The seller-account call between two slots of the real client in a real window (run under
// xvfb-run) logged in to one scripted world: slot 1 fights in place with a nearly full bag and
// Binh on its seller list; slot 2's character Binh receives one tagged private line from An.
#include <regex>
#include <string>

#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "handlers/WorldWindowTest.h"
#include "peer/RoomRoad.h"
#include "ui/ChatManager.h"
#include "ui/ChatTab.h"

namespace qel {
namespace {

class SellerCallWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    roomRoad(room, {{"An", 1001}, {"Binh", 1002}});
    room.own.bag.assign(2, peer::kit::PeerOwnItem{});
    WorldWindowTest::SetUp();
    for (int k : {1, 2}) storeWorldRecords(k);
  }
  // The lines of the slot's private tab of An, one a line; empty when none (slot lock held).
  static std::string linesFromAn() {
    std::string out;
    if (auto tab = ChatManager::gI().findPrivate("An"))
      for (int i = 0; i < tab->contents.size(); ++i) out += tab->contents.elementAt(i) + "\n";
    return out;
  }
  static int calls(const std::string& lines) {
    int n = 0;
    for (size_t at = lines.find("em an com chua"); at != std::string::npos;
         at = lines.find("em an com chua", at + 1))
      ++n;
    return n;
  }

  peer::RoomRoad room{road};
};

TEST_F(SellerCallWindowTest, TheFighterCallsItsSellerOnceByAPrivateLine) {
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  ASSERT_EQ(room.on(connections().at(1))->name, "An");
  watched = 1;
  slot1([](GameCanvasState&) {
    Auto_GiaoDo::st().sellerAccounts.removeAllElements();
    Auto_GiaoDo::st().sellerAccounts.addElement("Binh");
    Auto_SellPro::st().idleMinutes = 30;
    Code::st().auto_ = Code::st().tuDanh;  // the task "ak" starts
    return 0;
  });
  watched = 2;
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return calls(linesFromAn()) >= 1; }))
      << peer->dump();
  // One call: the next waits at least 60,001 ms.
  for (int i = 0; i < 60; ++i) app->frame();
  const std::string lines = slot1([](GameCanvasState&) { return linesFromAn(); });
  EXPECT_EQ(calls(lines), 1) << lines;
  EXPECT_TRUE(std::regex_search(lines, std::regex("@[1-9][0-9]: em an com chua"))) << lines;
}

}  // namespace
}  // namespace qel
