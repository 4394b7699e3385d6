// Throwing away, splitting and the consignment sale slot, with the bytes they send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "screen/GameScr_nav_support.h"
#include "ui/InfoMe.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel::test {
namespace {

bool noticeShown(const std::string& text) {
  const auto& st = InfoMe::st();
  if (st.info && st.info->s == text) return true;
  for (int i = 0; i < st.infoWaitToShow.size(); ++i)
    if (st.infoWaitToShow.elementAt(i)->s == text) return true;
  return false;
}

class BagOpsTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    me().arrItemBag.assign(5, nullptr);
    scr().indexSelect = 2;
    scr().itemSell.reset();
    InfoMe::st() = InfoMeState();
    GameCanvas::st().currentDialog.reset();
  }
  static std::shared_ptr<Item> put(int slot, int quantity = 1) {
    auto i = std::make_shared<Item>();
    i->template_ = std::make_shared<ItemTemplate>(7, 20, 2, "", "", 0, 0, 0, false);
    i->indexUI = slot;
    i->typeUI = 3;
    i->quantity = quantity;
    me().arrItemBag[static_cast<size_t>(slot)] = i;
    return i;
  }
  static std::vector<Sent> act(int id) {
    return requestsOf([&] { screen().actionPerform(id, {}); });
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
};

TEST_F(BagOpsTest, ThrowingAway) {
  const std::string& locked = mResources::t().gameRT;
  EXPECT_TRUE(act(11024).empty());  // an empty slot
  put(2);
  EXPECT_EQ(act(11024), std::vector<Sent>{request(-12, {2})});
  EXPECT_FALSE(noticeShown(locked));
  put(2)->isLock = true;
  EXPECT_EQ(act(11024), std::vector<Sent>{request(-12, {2})});
  EXPECT_TRUE(noticeShown(locked));
}

TEST_F(BagOpsTest, SplittingAStack) {
  put(2, 1);
  act(110244);
  EXPECT_EQ(canvas().currentDialog, nullptr);  // a single item
  struct Case {
    const char* typed;
    std::vector<Sent> sent;
    bool refused;
  };
  const Case cases[] = {
      {"1", {request(-28, {0xAB, 2, 0, 0, 0, 1})}, false},
      {"2", {}, true},
      {"0", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    canvas().currentDialog.reset();
    put(2, 2);
    act(110244);
    ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
    const std::shared_ptr<Command> ok = canvas().inputDlg->center;
    ASSERT_TRUE(ok);
    EXPECT_EQ(keyOf(ok), Key(mResources::t().OK, 88835));
    EXPECT_EQ(ok->actionListener, canvas().instance);
    canvas().inputDlg->tfInput->setText(c.typed);
    EXPECT_EQ(requestsOf([&] { ok->performAction(); }), c.sent);
    EXPECT_EQ(canvas().currentDialog == canvas().msgdlg && canvas().msgdlg, c.refused);
  }
}

TEST_F(BagOpsTest, TheConsignmentSlot) {
  const auto first = put(1);
  const auto second = put(3);
  scr().indexSelect = 1;
  const auto key = screen().left = std::make_shared<Command>("Chọn", 1503);
  EXPECT_TRUE(act(1503).empty());
  EXPECT_EQ(scr().itemSell, first);
  EXPECT_EQ(screen().left, key);
  EXPECT_EQ(me().arrItemBag[1], nullptr);
  scr().indexSelect = 3;
  EXPECT_TRUE(act(1503).empty());
  EXPECT_EQ(scr().itemSell, second);
  EXPECT_EQ(me().arrItemBag[1], first);
  EXPECT_EQ(me().arrItemBag[3], nullptr);
  // Locked or expiring: refused, nothing moves.
  for (bool lock : {true, false}) {
    SCOPED_TRACE(lock);
    canvas().currentDialog.reset();
    const auto refused = put(4);
    (lock ? refused->isLock : refused->isExpires) = true;
    scr().indexSelect = 4;
    EXPECT_TRUE(act(1503).empty());
    EXPECT_EQ(scr().itemSell, second);
    EXPECT_EQ(me().arrItemBag[4], refused);
    EXPECT_EQ(canvas().currentDialog, canvas().msgdlg);
  }
}

}  // namespace
}  // namespace qel::test
