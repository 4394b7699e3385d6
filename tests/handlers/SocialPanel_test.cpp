// Another player's details (93), the ranking list (121) and task orders (96, 98).
#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/SocialPayloads.h"
#include "world/DunItem.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/Ranked.h"
#include "world/TaskOrder.h"

namespace qel::test {
namespace {

using kit::PeerPanel;
using kit::PeerWorn;

// Feeds hand-built message bodies to the handlers and compares what they leave in the screen, the
// characters and the gates. A test fills a payload through the kit builders, hands it to dispatch,
// then reads the result back through scr(), me() or viewed(). Where it keeps the returned message,
// an empty reader shows that the body was consumed exactly. Cut bodies show which state changes
// before a failed read and which only after the last field.
class SocialPanelTest : public HandlerTest {
 protected:
  // Returns a copy of the shared pointer, so a test that holds it still sees the same character
  // after a later message, and notices if that message fills another object.
  static std::shared_ptr<Char> viewed() { return scr().currentCharViewInfo; }
  // The worn items as "slot:template:upgrade:sys".
  static std::vector<std::string> worn(const Char& c) {
    std::vector<std::string> out;
    for (const auto& item : c.arrItemBody)
      if (item)
        out.push_back(std::to_string(item->indexUI) + ":" + std::to_string(item->template_->id) +
                      ":" + std::to_string(item->upgrade) + ":" + std::to_string(item->sys));
    return out;
  }
  static int releases(Gate g) { return LockGame::st().releaseCalls[static_cast<size_t>(g)]; }
};

TEST_F(SocialPanelTest, AnotherPlayersDetailsAreReadInOrder) {
  PeerPanel p;
  p.charId = world::kOtherId;
  // Both bytes have the top bit set to tell the two readings apart: the level is unsigned, 0xFF
  // giving 255, and cPk is signed, 0xF0 giving 240 - 256 = -16.
  p.level = 0xFF;
  p.pk = 0xF0;
  p.clan = "Rồng";
  p.clanRole = 3;
  p.points = {100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  dispatch(93, kit::playerPanel(p));
  auto c = viewed();
  ASSERT_EQ(c, GameScr::findCharById(world::kOtherId));
  EXPECT_TRUE(scr().isPaintInfoMe);
  EXPECT_EQ(scr().indexMenu, 3);
  EXPECT_EQ(c->statusMe, 1);
  EXPECT_EQ(c->cName, "Bình");
  EXPECT_EQ(c->head, 7);
  EXPECT_EQ(c->nClass, scr().nClasss.at(1));
  EXPECT_EQ(c->cPk, -16);
  EXPECT_EQ(std::vector<int>({c->cHP, c->cMaxHP, c->cMP, c->cMaxMP, c->cspeed}),
            std::vector<int>({50, 90, 20, 40, 4}));
  EXPECT_EQ(
      std::vector<int>({c->cResFire, c->cResIce, c->cResWind, c->cdame, c->cdameDown, c->cExactly,
                        c->cMiss, c->cFatal, c->cReactDame, c->sysUp, c->sysDown}),
      std::vector<int>({1, 2, 3, 300, 12, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(c->clevel, 255);
  EXPECT_EQ(c->cClanName, "Rồng");
  EXPECT_EQ(c->ctypeClan, 3);
  EXPECT_EQ(c->pointUydanh, 100);  // field 24 is not kept
  EXPECT_EQ(
      std::vector<int>({c->pointNon, c->pointAo, c->pointGangtay, c->pointQuan, c->pointGiay,
                        c->pointVukhi, c->pointLien, c->pointNhan, c->pointNgocboi, c->pointPhu}),
      std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(std::vector<int>({c->countFinishDay, c->countLoopBoos, c->countPB, c->limitTiemnangso,
                              c->limitKynangso}),
            std::vector<int>({3, 4, 5, 6, 7}));
  // No clan: no role byte on the wire, the role is kept.
  p.clan = "";
  // The 9 stays in the test's struct. If the handler read a role anyway, it would take a byte of
  // the next field and shift the rest; the 77 arriving and the empty reader show that it does not.
  p.clanRole = 9;
  p.points[0] = 77;
  MessagePtr m = dispatch(93, kit::playerPanel(p));
  EXPECT_EQ(c->cClanName, "");
  EXPECT_EQ(c->ctypeClan, 3);
  EXPECT_EQ(c->pointUydanh, 77);
  EXPECT_EQ(m->reader().available(), 0u);
}

TEST_F(SocialPanelTest, TheViewedCharacterIsTheOwnTheMapsOrANewOne) {
  me().charID = world::kOwnId;
  me().statusMe = 6;
  scr().isPaintInfoMe = false;
  // Cleared so that a view opened by mistake would be seen. The own id fills me() and neither sets
  // a viewed character nor opens the panel, and the status stays 6 instead of the 1 that other
  // players get.
  scr().currentCharViewInfo.reset();
  PeerPanel p;
  p.charId = world::kOwnId;
  p.name = "Mới";
  p.blocks = {{{3, 4, 1}}};
  dispatch(93, kit::playerPanel(p));
  EXPECT_FALSE(viewed());
  EXPECT_EQ(me().cName, "Mới");
  EXPECT_EQ(worn(me()), std::vector<std::string>{"3:3:4:1"});
  EXPECT_EQ(me().charID, world::kOwnId);
  EXPECT_EQ(me().statusMe, 6);
  EXPECT_FALSE(scr().isPaintInfoMe);
  // An id that is neither the own nor on the map gets a new Char for the view alone; the failed
  // lookup below shows that it does not join the map's characters.
  p.charId = 777;
  dispatch(93, kit::playerPanel(p));
  ASSERT_TRUE(viewed());
  EXPECT_NE(viewed(), Char::gIPtr());
  EXPECT_EQ(viewed()->charID, 777);
  EXPECT_EQ(viewed()->statusMe, 1);
  EXPECT_FALSE(GameScr::findCharById(777));
  EXPECT_TRUE(scr().isPaintInfoMe);
  // Cut after the id: the panel is open on the new character, the rest stays.
  LogCapture log;
  dispatch(93, kit::i32(778));
  EXPECT_EQ(viewed()->charID, 778);
  EXPECT_NE(log.out().find("ERROR COMAND: 93"), std::string::npos);
}

TEST_F(SocialPanelTest, NameTagsLoseOnlyTheTextUpToTheFirstTag) {
  struct Row {
    std::string wire, shown;
  };
  // Everything up to the end of the first tag is dropped, even text in front of it, so X[V_VIP]Y
  // shows Y. A second tag stays in the name.
  for (const Row& r : std::vector<Row>{{"[VIP]Bình", "Bình"},
                                       {"Bình[S_VIP]An", "An"},
                                       {"[VIP]Bình[S_VIP]", "Bình[S_VIP]"},
                                       {"X[V_VIP]Y", "Y"},
                                       {"Bình", "Bình"}}) {
    PeerPanel p;
    p.charId = 900;
    p.name = r.wire;
    dispatch(93, kit::playerPanel(p));
    EXPECT_EQ(viewed()->cName, r.shown) << r.wire;
  }
}

TEST_F(SocialPanelTest, WornItemsFillTheirBlocksSlotsAndParts) {
  struct Row {
    const char* what;
    int gender;
    std::vector<std::vector<PeerWorn>> blocks;
    std::vector<std::string> worn;
    // Looks come from block 0 alone: template 1 sets wp to 101, 2 sets body to 102 and 6 sets leg
    // to 106. Without them wp is 15, while body and leg fall back to 10 and 9 for gender 0, or 1
    // and 0 for gender 1.
    int wp, body, leg;
  };
  // An item's slot is its type plus 16 times its block, and the templates used here have their id
  // as type: type 2 in block 1 goes to 18, type 3 in block 2 to 35. Type 16 in block 2 would be
  // 48, one past the last slot.
  const std::vector<Row> rows = {
      {"nothing worn, gender 0", 0, {}, {}, 15, 10, 9},
      {"nothing worn, gender 1", 1, {}, {}, 15, 1, 0},
      {"weapon, body and legs in block 0",
       0,
       {{{1, 2, 1}, {2, 3, 2}, {6, 4, 3}}},
       {"1:1:2:1", "2:2:3:2", "6:6:4:3"},
       101,
       102,
       106},
      {"a body item in block 1", 0, {{}, {{2, 5, 0}}}, {"18:2:5:0"}, 15, 10, 9},
      {"empty entries between",
       1,
       {{{-1}, {3, 1, 1}, {-5}}, {}, {{0, 7, 2}}},
       {"3:3:1:1", "32:0:7:2"},
       15,
       1,
       0},
      // Type 16 in block 2 lands outside the body: only that entry is left out.
      {"type 16 in block 2", 0, {{}, {}, {{16, 1, 1}, {3, 2, 2}}}, {"35:3:2:2"}, 15, 10, 9},
      // An unknown template takes its 4 bytes; the entries after it read in step.
      {"an unknown template in block 0",
       0,
       {{{999, 1, 1}, {1, 2, 3}}, {{3, 4, 5}}},
       {"1:1:2:3", "19:3:4:5"},
       101,
       10,
       9},
      {"a later item on the same slot", 0, {{{2, 1, 0}, {2, 9, 0}}}, {"2:2:9:0"}, 15, 102, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PeerPanel p;
    p.charId = world::kOtherId;
    p.gender = r.gender;
    p.blocks = r.blocks;
    LogCapture log;
    MessagePtr m = dispatch(93, kit::playerPanel(p));
    const Char& c = *viewed();
    EXPECT_EQ(c.arrItemBody.size(), 48u);
    EXPECT_EQ(worn(c), r.worn);
    EXPECT_EQ(std::vector<int>({c.wp, c.body, c.leg}), std::vector<int>({r.wp, r.body, r.leg}));
    // An entry that is left out must still be read in full, or the entries after it would be
    // misread; nothing may remain and no read may fail.
    EXPECT_EQ(m->reader().available(), 0u);
    EXPECT_EQ(log.out().find("ERROR COMAND"), std::string::npos);
    for (const auto& item : c.arrItemBody)
      if (item) {
        EXPECT_EQ(item->typeUI, 5);
        EXPECT_TRUE(item->isLock);
      }
  }
}

TEST_F(SocialPanelTest, TheRankingReplacesTheListAndOpensItsWindow) {
  auto rows = [&] {
    std::vector<std::string> out;
    for (const auto& r : scr().vList.snapshot()) {
      auto k = std::dynamic_pointer_cast<Ranked>(r);
      out.push_back(k->name + "/" + std::to_string(k->rank) + "/" + k->text2);
    }
    return out;
  };
  // vList also carries the DunItem rows of the match list. One left behind would make the
  // unchecked cast in rows() yield null, so even an empty ranking has to clear it.
  scr().vList.addElement(std::make_shared<DunItem>());
  dispatch(121, kit::ranking({}));
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(scr().isPaintRankedList);
  dispatch(121, kit::ranking({{"An", 2, "x"}, {"Bình", 2, "y"}, {"Chi", -1, ""}}));
  EXPECT_EQ(rows(), (std::vector<std::string>{"An/2/x", "Bình/2/y", "Chi/-1/"}));
  // FF is 255 rows: the list runs out after one, which stays; the window is not reopened.
  scr().isPaintRankedList = false;
  LogCapture log;
  dispatch(121, kit::ranking({{"An", 1, "x"}}, 0xFF));
  // The three earlier rows are gone as well, so the list is emptied before the rows are read,
  // while the window flag is set only after the last one.
  EXPECT_EQ(rows(), std::vector<std::string>{"An/1/x"});
  EXPECT_FALSE(scr().isPaintRankedList);
  EXPECT_NE(log.out().find("ERROR COMAND: 121"), std::string::npos);
}

TEST_F(SocialPanelTest, TaskOrdersAreAddedAlwaysAndRemovedFirstOfTheirKind) {
  auto orders = [&] {
    std::vector<std::string> out;
    for (const auto& o : me().taskOrders.snapshot())
      out.push_back(std::to_string(o->taskId) + ":" + std::to_string(o->count) + "/" +
                    std::to_string(o->maxCount) + ":" + o->name + ":" + o->description + ":" +
                    std::to_string(o->killId) + ":" + std::to_string(o->mapId));
    return out;
  };
  me().taskOrders.removeAllElements();
  LockGame::arm(Gate::taskOrder);
  // The same order arriving twice gives two rows, with no check on taskId. The kill and map ids
  // are unsigned, 0xC8 giving 200 and 0xFF giving 255, while the task id is signed.
  dispatch(96, kit::taskOrder(-1, 3, 10, "Diệt", "Quái", 0xC8, 0xFF));
  dispatch(96, kit::taskOrder(-1, 3, 10, "Diệt", "Quái", 0xC8, 0xFF));
  dispatch(96, kit::taskOrder(2, 0, 1, "Tìm", "", 1, 2));
  EXPECT_EQ(orders(), (std::vector<std::string>{"-1:3/10:Diệt:Quái:200:255",
                                                "-1:3/10:Diệt:Quái:200:255", "2:0/1:Tìm::1:2"}));
  EXPECT_EQ(me().effTask, scr().efs.at(21));
  EXPECT_EQ(me().indexEffTask, 0);
  EXPECT_FALSE(LockGame::isWaiting(Gate::taskOrder));
  EXPECT_EQ(releases(Gate::taskOrder), 3);
  me().effTask.reset();
  dispatch(98, kit::oneByte(-1));
  EXPECT_EQ(orders(), (std::vector<std::string>{"-1:3/10:Diệt:Quái:200:255", "2:0/1:Tìm::1:2"}));
  // No order has the id 5: the list stays as it is, yet the gate is released just as for a real
  // removal, which makes the count 2.
  dispatch(98, kit::oneByte(5));
  EXPECT_EQ(orders().size(), 2u);
  EXPECT_EQ(me().effTask, scr().efs.at(21));
  EXPECT_EQ(releases(Gate::orderRemoved), 2);
  // A cut order adds nothing.
  LogCapture log;
  Buf cut = kit::taskOrder(4, 0, 1, "A", "B", 1, 2);
  cut.pop_back();
  dispatch(96, cut);
  EXPECT_EQ(orders().size(), 2u);
}

// Without the marker's effect the order still lands and the gate is released.
TEST_F(SocialPanelTest, AMissingMarkerEffectStillReleasesTheOrderGate) {
  // Leaves indexes 0 to 19, so the marker effect at 21 does not exist.
  scr().efs.resize(20);
  me().effTask.reset();
  LockGame::arm(Gate::taskOrder);
  LogCapture log;
  dispatch(96, kit::taskOrder(1, 0, 1, "A", "B", 1, 2));
  EXPECT_FALSE(LockGame::isWaiting(Gate::taskOrder));
  EXPECT_FALSE(me().effTask);
  EXPECT_EQ(me().taskOrders.size() >= 1, true);
  dispatch(98, kit::oneByte(1));
  EXPECT_EQ(releases(Gate::orderRemoved), 1);
  EXPECT_EQ(log.out().find("ERROR COMAND"), std::string::npos);
}

}  // namespace
}  // namespace qel::test
