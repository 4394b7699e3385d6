// Character creation: the hair part ids the request carries, the gender and hair buttons, the
// rows and their soft key, the start of each visit and the way back.
#include <gtest/gtest.h>

#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/CreateCharScr.h"
#include "ui/PreGameTestSupport.h"
#include "ui/SelectCharScr.h"
#include "ui/TField.h"

namespace qel {
namespace {

class CreateCharTest : public test::PreGameTest {
 protected:
  CreateCharScr& scr() { return CreateCharScr::gI(); }
  CreateCharScrState& st() { return CreateCharScr::st(); }
};

TEST_F(CreateCharTest, RequestCarriesTheNameGenderAndHairPartId) {
  struct Case {
    int gender, hair, partId;
  } cases[] = {{0, 0, 11}, {0, 1, 26}, {0, 2, 27}, {0, 3, 28},
               {1, 0, 2},  {1, 1, 23}, {1, 2, 24}, {1, 3, 25}};
  scr().switchToMe();
  st().tAddName->setText("Tân binh");
  for (const Case& k : cases) {
    SendQueue::gI().clear();
    st().indexGender = k.gender;
    st().indexHair = k.hair;
    scr().center->performAction();
    auto got = sent();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, "create");
    EXPECT_EQ(got[0].texts, std::vector<std::string>{"Tân binh"});
    EXPECT_EQ(got[0].gender, k.gender);
    EXPECT_EQ(got[0].hair, k.partId);
  }
  // Nothing else: the screen stays, no dialog.
  EXPECT_EQ(canvas().currentScreen, CreateCharScr::st().instance);
  EXPECT_TRUE(canvas().dialogLog.empty());
  EXPECT_EQ(scr().center->caption, "Tạo mới");
  EXPECT_EQ(scr().left->caption, "Đóng");
}

TEST_F(CreateCharTest, ButtonsStepGenderDownAndHairUp) {
  scr().switchToMe();
  st().indexGender = 0;
  st().indexHair = 3;
  scr().cmdGender->performAction();
  EXPECT_EQ(st().indexGender, 1);
  EXPECT_EQ(st().selected, 1);
  scr().cmdGender->performAction();
  EXPECT_EQ(st().indexGender, 0);
  scr().cmdHair->performAction();
  EXPECT_EQ(st().indexHair, 0);
  EXPECT_EQ(st().selected, 2);
  scr().cmdHair->performAction();
  EXPECT_EQ(st().indexHair, 1);
  // The buttons sit under the popup's centre.
  const auto& gs = GameScr::st();
  EXPECT_EQ(scr().cmdGender->x, gs.popupX + gs.popupW / 2 - mScreen::st().cmdW / 2);
  EXPECT_EQ(scr().cmdGender->y, gs.popupY + 100);
  EXPECT_EQ(scr().cmdHair->y, gs.popupY + 140);
  // A tap on the hair button steps it.
  auto& c = canvas();
  c.isPointerDown = false;
  tap(scr().cmdHair->x + 5, scr().cmdHair->y + 5);
  EXPECT_EQ(st().indexHair, 2);
}

TEST_F(CreateCharTest, RowsMoveTheSoftKeyAndArrowsChangeTheirValue) {
  scr().switchToMe();
  std::shared_ptr<Command> clear = st().tAddName->cmdClear;
  st().selected = 0;
  st().indexGender = 1;
  st().indexHair = 0;
  press(2);  // up from the name row: the hair row keeps the clear command
  EXPECT_EQ(st().selected, 2);
  EXPECT_EQ(scr().right, clear);
  press(4);
  EXPECT_EQ(st().indexHair, 3);
  press(6);
  EXPECT_EQ(st().indexHair, 0);
  press(2);  // the gender row removes it
  EXPECT_EQ(st().selected, 1);
  EXPECT_EQ(scr().right, nullptr);
  press(6);
  EXPECT_EQ(st().indexGender, 0);
  press(2);  // back on the name row it returns
  EXPECT_EQ(st().selected, 0);
  EXPECT_EQ(scr().right, clear);
  press(4);  // left and right change nothing on the name row
  EXPECT_EQ(st().indexGender, 0);
  EXPECT_EQ(st().indexHair, 0);
  // A tap on the name row focuses it.
  st().selected = 2;
  const auto& gs = GameScr::st();
  tap(gs.popupX + 5, gs.popupY + 65);
  EXPECT_EQ(st().selected, 0);
}

TEST_F(CreateCharTest, EachVisitStartsFromTheTickAndKeepsTheName) {
  auto& c = canvas();
  scr().switchToMe();
  st().tAddName->setText("Giữ");
  st().selected = 2;
  for (int tick : {0, 1, 2, 3, 5, 10}) {
    c.gameTick = tick;
    scr().switchToMe();
    EXPECT_EQ(st().indexGender, tick % 2);
    EXPECT_EQ(st().indexHair, tick % 4);
  }
  EXPECT_EQ(st().tAddName->text, "Giữ");
  EXPECT_EQ(st().selected, 2);
}

TEST_F(CreateCharTest, CloseGoesBackToTheListOrToServerSelection) {
  auto& c = canvas();
  scr().switchToMe();
  scr().left->performAction();  // no character shown yet
  EXPECT_EQ(c.currentScreen, c.selectsvScr);
  SelectCharScr::gI().isNullChar = false;
  scr().switchToMe();
  scr().left->performAction();
  EXPECT_EQ(c.currentScreen, SelectCharScr::st().instance);
}

TEST_F(CreateCharTest, PopupAndFieldOnANarrowScreen) {
  test::setCanvasSize(128, 160);
  CreateCharScr narrow;
  const auto& gs = GameScr::st();
  EXPECT_EQ(gs.popupW, 126);
  EXPECT_EQ(gs.popupH, 160);
  EXPECT_EQ(gs.popupX, 0);
  EXPECT_EQ(gs.popupY, 0);
  EXPECT_EQ(st().tAddName->width, 60);
  EXPECT_EQ(st().tAddName->height, 26);
  test::setCanvasSize(512, 300);
  CreateCharScr wide;
  EXPECT_EQ(gs.popupW, 170);
  EXPECT_EQ(gs.popupH, 190);
  EXPECT_EQ(gs.popupX, 171);
  EXPECT_EQ(gs.popupY, 40);
  EXPECT_EQ(st().tAddName->width, 100);
  EXPECT_EQ(st().tAddName->x, 171 + 85 - 50);
  EXPECT_EQ(st().tAddName->y, 40 + 62);
  EXPECT_EQ(st().tAddName->title_Null, "Tên nhân vật");
}

}  // namespace
}  // namespace qel
