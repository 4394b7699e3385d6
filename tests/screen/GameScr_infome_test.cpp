// The personal information panel's tab openers through the action table, its two close keys
// and the task window.
#include <gtest/gtest.h>

#include "handlers/HandlerTestSupport.h"
#include "ui/Command.h"
#include "ui/Menu.h"

namespace qel::test {
namespace {

using Key = std::pair<std::string, int>;

// Gives an empty key a value of its own, so a missing command fails the comparison readably
// instead of being dereferenced.
Key keyOf(const std::shared_ptr<Command>& c) {
  return c ? Key{c->caption, c->idAction} : Key{"-", 0};
}

class InfoMeTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    setCanvasSize(320, 240);
    scr().gW = 320;
    scr().gW2 = 160;
    scr().gH2 = 120;
    scr().indexSize = 20;
    me().charID = 1;
    me().cName = "Tôi";
    menu().showMenu = false;
  }
  static GameScr& screen() { return GameScr::gI(); }
  static Menu& menu() { return *GameCanvas::st().menu; }
  // Has id 99 where the player's own character has 1, so the panel can tell the two apart.
  static std::shared_ptr<Char> stranger() {
    auto c = std::make_shared<Char>();
    c->charID = 99;
    c->cName = "Lan";
    return c;
  }
};

TEST_F(InfoMeTest, OpenersViewTheOwnCharacterOnTheirTab) {
  struct Case {
    int id, tab, page;  // page -1: left as it was
    size_t slots;       // 0: the slot boxes left as they were
    bool asks;
  };
  const Case cases[] = {
      {1100011, 0, -1, 0, false}, {1100012, 1, -1, 0, false}, {1100013, 2, -1, 0, false},
      {1100014, 3, -1, 0, true},  {1100015, 4, -1, 0, false}, {1100016, 5, -1, 5, false},
      {1100017, 6, 0, 5, false},  {502, 6, 0, 5, false},      {5021, 6, 1, 5, false},
      {5022, 6, 2, 5, false},     {1100018, 7, -1, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each opener starts from values that no case expects it to set: another player, page 9 and
    // three slot boxes. Whatever it leaves alone can thus be told from what it sets.
    scr().currentCharViewInfo = stranger();
    scr().biJuuPage = 9;
    screen().infoSlotX = screen().infoSlotY = {1, 2, 3};
    SendQueue::gI().clear();
    screen().actionPerform(c.id, {});
    EXPECT_TRUE(scr().isPaintInfoMe);
    EXPECT_EQ(scr().currentCharViewInfo, Char::gIPtr());
    EXPECT_EQ(scr().indexMenu, c.tab);
    EXPECT_EQ(scr().biJuuPage, c.page < 0 ? 9 : c.page);
    EXPECT_EQ(screen().infoSlotX.size(), c.slots ? c.slots : 3u);
    EXPECT_EQ(screen().infoSlotY.size(), c.slots ? c.slots : 3u);
    if (c.slots) {
      EXPECT_EQ(scr().xstart, scr().popupX + 5);
      EXPECT_EQ(scr().ystart, scr().popupY + 35);
    }
    // Only tab 3 asks the server, with the player's own name followed by a zero byte.
    const std::vector<Sent> want =
        c.asks ? std::vector<Sent>{{93, peer::PeerWriter().utf("Tôi").i8(0).take()}}
               : std::vector<Sent>{};
    EXPECT_EQ(sent(), want);
    EXPECT_EQ(keyOf(screen().right), (Key{"Đóng", 11060}));
  }
  // The information tab of another player asks for nothing.
  SendQueue::gI().clear();
  scr().currentCharViewInfo = stranger();
  scr().indexMenu = 3;
  screen().doMiniMenuInforMe();
  EXPECT_TRUE(sent().empty());
  // Only the tailed-beast openers move its page.
  screen().doBiJuu_Skill();
  screen().doBag();
  // The loop left the page at 9, so the 2 comes from doBiJuu_Skill() and has survived doBag().
  EXPECT_EQ(scr().biJuuPage, 2);
}

TEST_F(InfoMeTest, ClosingThePanelOpensTheMyselfMenuForTheOwnCharacterOnly) {
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own);
    screen().doTrangBi();
    // Set after opening, because the openers switch the view back to the player's own character.
    if (!own) scr().currentCharViewInfo = stranger();
    menu().showMenu = false;
    screen().actionPerform(11060, {});
    EXPECT_FALSE(scr().isPaintInfoMe);
    EXPECT_EQ(scr().indexMenu, 0);
    EXPECT_EQ(menu().showMenu, own);
  }
  screen().doSkill();
  menu().showMenu = false;
  screen().center = std::make_shared<Command>("x", 1);
  // The second close key also puts the normal left and right commands back.
  screen().actionPerform(11086, {});
  EXPECT_FALSE(scr().isPaintInfoMe);
  EXPECT_EQ(screen().left, screen().menu);
  EXPECT_EQ(screen().right, screen().cmdFocus);
  EXPECT_TRUE(menu().showMenu);
}

TEST_F(InfoMeTest, TaskWindowReopensOnTheTabLastShown) {
  screen().openTask();
  EXPECT_TRUE(scr().isPaintTask);
  EXPECT_TRUE(screen().windowKeyLock);
  EXPECT_EQ(scr().indexMenu, 0);
  const std::vector<Key> keys{keyOf(screen().left), keyOf(screen().center), keyOf(screen().right)};
  EXPECT_EQ(keys, (std::vector<Key>{{"Bản đồ", 110002}, {"Đổi", 110019}, {"Đóng", 11021}}));
  // Switches from tab 0 to tab 1. The tab has to survive resetButton() for the second openTask()
  // to show it again.
  screen().actionPerform(110019, {});
  screen().resetButton();
  screen().openTask();
  EXPECT_EQ(scr().indexMenu, 1);
  // Opening the window, switching its tab and reopening it are purely local, so nothing reaches
  // the server.
  EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace qel::test
