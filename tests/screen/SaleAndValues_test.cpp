// The consignment sale's price question and the sale, the auto-play values and their record
// written when the value window closes, the candy request on the focused monster and the answers
// of a non-player character's task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr_nav_support.h"
#include "ui/ChatPopup.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"

namespace qel {
namespace {

using test::request;
using test::Sent;

// Drives the game screen's actions by id and checks three results: the requests they send, the
// message dialog they leave, and the fields they change. Each test goes through act(), which runs
// actionPerform and returns the captured requests, so an empty list means that nothing was sent.
// SetUp gives the screen a text field and an item for sale in bag slot 4, and starts with no
// dialog open, so a dialog seen later comes from the test's own steps.
class SaleAndValuesTest : public test::NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    screen().textField = std::make_shared<TField>();
    auto item = std::make_shared<Item>();
    item->indexUI = 4;
    scr().itemSell = item;
    canvas().currentDialog.reset();
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  static std::vector<Sent> act(int id, const std::any& p = {}) {
    return requestsOf([&] { screen().actionPerform(id, p); });
  }
  // Gives no lines unless the message dialog is the current one, so text left in a dialog that is
  // no longer shown can't satisfy a check.
  static std::vector<std::string> shown() {
    return canvas().currentDialog == canvas().msgdlg ? canvas().msgdlg->info
                                                     : std::vector<std::string>{};
  }
  // Runs the text through a real MsgDlg, so the expected lines are split by the same setInfo as
  // the shown ones.
  static std::vector<std::string> linesOf(const std::string& text) {
    MsgDlg dlg;
    dlg.setInfo(text, nullptr, nullptr, nullptr);
    return dlg.info;
  }
};

TEST_F(SaleAndValuesTest, TheSalePriceIsCheckedShownGroupedAndSent) {
  const TextTable& t = mResources::t();
  struct Case {
    const char* typed;
    const char* grouped;  // nullptr: refused
  };
  // The refused texts cover zero, a negative, letters, nothing, a leading space and a number too
  // large for 32 bits. The last case must stay a valid price, because the confirmation after the
  // loop reads the text it leaves in the field.
  const Case cases[] = {
      {"0", nullptr},  {"-3", nullptr},          {"abc", nullptr}, {"", nullptr},
      {" 5", nullptr}, {"99999999999", nullptr}, {"1", "1"},       {"1234567", "1.234.567"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    canvas().currentDialog.reset();
    screen().textField->text = c.typed;
    EXPECT_TRUE(act(15002).empty());
    if (!c.grouped) {
      EXPECT_EQ(shown(), linesOf(t.invalidValueNotice));
      EXPECT_EQ(canvas().msgdlg->left, nullptr);
      continue;
    }
    EXPECT_EQ(shown(), linesOf(TarnuUtil::replace(t.sellForQuestion, "#", c.grouped)));
    EXPECT_EQ(canvas().msgdlg->left->idAction, 150021);
    EXPECT_EQ(canvas().msgdlg->right->idAction, 1);
  }
  // "Có": the wait, then the bag slot and the price read again.
  EXPECT_EQ(act(150021), std::vector<Sent>{request(102, {4, 0x00, 0x12, 0xD6, 0x87})});
  EXPECT_EQ(shown(), linesOf(t.PLEASEWAIT));
  // A price changed to no number meanwhile sends nothing.
  screen().textField->text = "x";
  EXPECT_TRUE(act(150021).empty());
  EXPECT_EQ(shown(), linesOf(t.invalidValueNotice));
}

TEST_F(SaleAndValuesTest, EachValueItemStoresItsValueAndClosingTheWindowSavesThem) {
  struct Menu {
    int CharState::*value;
    std::vector<std::pair<int, int>> items;  // id, value
  };
  const Menu menus[] = {
      {&CharState::aFoodValue,
       {{15130, 1},
        {15131, 10},
        {15132, 20},
        {15133, 30},
        {15134, 40},
        {15135, 50},
        {15136, 60},
        {15137, 70}}},
      {&CharState::aHpMpValue, {{15150, 1}, {15151, 10}, {15153, 30}, {15155, 50}, {15157, 70}}},
      {&CharState::aDaValue,
       {{15161, 1}, {15162, 2}, {15163, 3}, {15164, 4}, {15165, 5}, {15166, 6}, {15167, 7}}},
      {&CharState::aLuyenDaValue,
       {{15174, 4},
        {15175, 5},
        {15176, 6},
        {15177, 7},
        {15178, 8},
        {15179, 9},
        {151710, 10},
        {151711, 11},
        {151712, 12}}},
      {&CharState::aTBValue,
       {{15140, 1},
        {15141, 10},
        {15142, 20},
        {15143, 30},
        {15144, 40},
        {15145, 50},
        {15146, 60},
        {15147, 70}}},
  };
  CharState& cs = Char::st();
  for (const Menu& m : menus) {
    for (auto [id, value] : m.items) {
      SCOPED_TRACE(id);
      // No item stores -1, so an action that does nothing fails the check below.
      cs.*m.value = -1;
      EXPECT_TRUE(act(id).empty());
      EXPECT_EQ(cs.*m.value, value);
      EXPECT_EQ(canvas().currentDialog, nullptr);
    }
  }
  // The potion menu has five values: the ids between them are no actions.
  cs.aHpMpValue = 30;
  for (int id : {15152, 15154, 15156}) {
    act(id);
    EXPECT_EQ(cs.aHpMpValue, 30) << id;
  }
  // The values reach the settings record once, when the value window closes.
  for (int id : {15137, 15151, 15163, 151712, 15140}) act(id);
  me().arrItemBag.assign(10, nullptr);
  scr().isPaintAuto = true;
  testing::internal::CaptureStdout();
  screen().resetButton();
  const std::string out = testing::internal::GetCapturedStdout();
  // Equal first and last positions mean at most one save. They are also equal when the text is
  // absent, so the next check is needed too.
  EXPECT_EQ(out.find("Save Auto"), out.rfind("Save Auto"));
  EXPECT_NE(out.find("Save Auto"), std::string::npos);
  // Clears the values in memory, so the ones compared below can only come from the stored record.
  cs.aFoodValue = cs.aHpMpValue = cs.aDaValue = cs.aLuyenDaValue = cs.aTBValue = 0;
  const std::optional<Bytes> record = RMS::loadRMS("W9MaxSetting", RMS::Kind::data);
  ASSERT_TRUE(record);
  ByteReader r(*record);
  cs.readAutoSettings(r);
  EXPECT_EQ(
      std::vector<int>({cs.aFoodValue, cs.aHpMpValue, cs.aDaValue, cs.aLuyenDaValue, cs.aTBValue}),
      std::vector<int>({70, 10, 3, 12, 1}));
}

TEST_F(SaleAndValuesTest, TheCandyRequestAndTheNpcTaskAnswers) {
  auto& templates = Mob::st().arrMobTemplate;
  // The list is indexed by template id, so id 300 needs 301 entries. An id above 255 also shows
  // that both bytes are sent: 300 is 0x012C.
  templates.assign(301, nullptr);
  templates[300] = std::make_shared<MobTemplate>();
  templates[300]->mobTemplateId = 300;
  auto mob = std::make_shared<Mob>();
  mob->templateId = 300;
  me().mobFocus = mob;
  EXPECT_EQ(act(151301), std::vector<Sent>{request(113, {0x01, 0x2C})});
  me().mobFocus.reset();
  // Without a focused monster the action throws instead of sending a request.
  EXPECT_THROW(act(151301), GameError);

  auto npc = std::make_shared<Npc>();
  npc->template_ = std::make_shared<NpcTemplate>();
  npc->template_->npcTemplateId = 12;
  struct Case {
    int id;
    std::vector<Sent> wire;
  };
  // The first answer sends the template id 12 and a 0, the second sends nothing; both must remove
  // the popup and clear isPaintClan, so each pass sets them up again.
  for (const Case& c : {Case{130011, {request(47, {12, 0})}}, Case{130012, {}}}) {
    SCOPED_TRACE(c.id);
    ChatPopup::addChatPopup("Xin chào", 50, npc);
    ASSERT_NE(npc->chatPopup, nullptr);
    scr().isPaintClan = true;
    EXPECT_EQ(act(c.id, npc), c.wire);
    EXPECT_EQ(npc->chatPopup, nullptr);
    EXPECT_FALSE(scr().isPaintClan);
  }
  // The parameter must hold the character itself; a string in its place is refused with an error.
  EXPECT_THROW(act(130011, std::string("Npc")), GameError);
}

}  // namespace
}  // namespace qel
