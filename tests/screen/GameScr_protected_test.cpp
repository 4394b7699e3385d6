// A character whose info record (commands 3 and 116) marks him protected is never a target:
// not by the focus key, a tap, the players' list, the pending focus, the automatic choice, the
// attack permission nor acting on a focus he held before; the next record that clears the flag
// makes him a target again.
#include <gtest/gtest.h>

#include <functional>

#include "handlers/Controller.h"
#include "net/Message.h"
#include "peer/WorldKit.h"
#include "screen/InputTestSupport.h"
#include "world/NClass.h"

namespace qel {
namespace {

namespace kit = peer::kit;

class ProtectedTest : public test::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // The canvas object first: made by the dispatcher later it would take the window's size.
    GameCanvas::gI();
    test::setCanvasSize(400, 300);
    if (scr().st().nClasss.empty()) scr().st().nClasss.push_back(std::make_shared<NClass>());
    canvas().isTouch = true;
    scr().left = scr().center = scr().right = nullptr;
  }
  // The info record of `id` through the dispatcher: command 3 adds him, 116 refreshes him.
  static void record(int command, int id, bool isProtected) {
    kit::PeerCharInfo info;
    info.name = "Dũng";
    info.typePk = 3;  // anyone may attack him, unless protected
    info.x = 520;
    info.y = 300;
    info.isProtected = isProtected;
    const auto payload = kit::charArrives(id, info);
    Controller::me()->onMessage(
        std::make_shared<Message>(command, Bytes(payload.begin(), payload.end())));
  }
  static void noFocus() {
    me().mobFocus.reset();
    me().npcFocus.reset();
    me().charFocus.reset();
    me().itemFocus.reset();
    me().skillPaint.reset();
    me().currentMovePoint.reset();
    Char::st().isManualFocus = false;
    scr().cLastFocusID = -1;
    GameScr::st().isPaintCharInMap = false;
  }
  // A tap on the character standing at (520, 300): the camera puts (300, 150) at (0, 0).
  static void tap() {
    auto& c = canvas();
    c.px = c.pxLast = 220;
    c.py = c.pyLast = 140;
    c.isPointerDown = false;
    c.isPointerClick = true;
    c.isPointerJustRelease = true;
  }
};

TEST_F(ProtectedTest, AProtectedCharacterIsNoTargetUntilTheNextRecordClearsIt) {
  struct Way {
    const char* what;
    int id;  // the automatic choice of an ordinary map takes negative ids only
    std::function<bool(const std::shared_ptr<Char>&)> targets;
  };
  const Way ways[] = {
      {"the focus key", 3001,
       [](const std::shared_ptr<Char>& c) {
         me().focusNext();
         return me().charFocus == c;
       }},
      {"a tap", 3001,
       [this](const std::shared_ptr<Char>& c) {
         tap();
         frame(1);
         return me().charFocus == c;
       }},
      {"Chọn in the players' list", 3001,
       [](const std::shared_ptr<Char>& c) {
         scr().openCharInMap();
         GameScr::st().indexRow = 0;
         scr().setCharFocusCommand();
         if (scr().left) scr().left->performAction();
         return me().charFocus == c;
       }},
      {"the pending focus", 3001,
       [](const std::shared_ptr<Char>& c) {
         scr().cLastFocusID = c->charID;
         scr().updatePendingFocus();
         return me().charFocus == c;
       }},
      {"the automatic choice", -7,
       [](const std::shared_ptr<Char>& c) {
         canvas().gameTick = 3;
         me().autoFocus();
         return me().charFocus == c;
       }},
      {"the attack permission", 3001,
       [](const std::shared_ptr<Char>& c) { return me().canAttack(c); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    screen().vCharInMap.removeAllElements();
    noFocus();
    record(3, w.id, true);
    auto c = GameScr::findCharById(w.id);
    ASSERT_TRUE(c);
    EXPECT_FALSE(w.targets(c));
    EXPECT_FALSE(me().charFocus);
    noFocus();
    release();
    record(116, w.id, false);
    EXPECT_EQ(GameScr::findCharById(w.id), c);
    EXPECT_TRUE(w.targets(c));
  }
}

TEST_F(ProtectedTest, AFocusHeldWhenTheFlagArrivesIsNeitherStruckNorKept) {
  noFocus();
  record(3, 3001, false);
  auto c = GameScr::findCharById(3001);
  ASSERT_TRUE(c);
  me().focusNext();
  ASSERT_EQ(me().charFocus, c);
  scr().actOnFocus(false);
  EXPECT_TRUE(me().skillPaint) << "in reach and attackable: struck";
  me().skillPaint.reset();
  record(116, 3001, true);
  ASSERT_EQ(me().charFocus, c);
  scr().actOnFocus(false);
  EXPECT_FALSE(me().skillPaint);
  canvas().gameTick = 2;
  me().autoFocus();
  EXPECT_FALSE(me().charFocus);
}

}  // namespace
}  // namespace qel
