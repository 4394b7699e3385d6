// Spending points through the dispatcher: where each amount input opens, the typed amount's
// checks with the bytes they queue, the one-point spends and the soft keys after them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "screen/GameScr_nav_support.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/NClass.h"
#include "world/SkillTemplate.h"

namespace qel::test {
namespace {

// Runs action ids of the in-game screen in a fixture and compares the requests queued and the
// dialog, menu or soft key left behind with literal tables. A typed spend takes two steps:
// opened() performs an id that must queue nothing and hands back the input dialog's confirming
// command, then the test fills the field and performs that command's id. The row under the cursor,
// indexTitle, and the point pools of the own character are shared state, so the tables set them
// before acting.
constexpr int kFourthTemplate = 13;

// The amount travels as two bytes, high one first, so 300 would be 1 and 44. The stat counts from
// 0 while the rows count from 1: an action on row 2 is expected as potential(1, amount).
Sent potential(int stat, int amount) {
  return request(-30, {0x93, stat, (amount >> 8) & 0xff, amount & 0xff});
}
// A skill amount has a single byte, which is why its upper limit in these tests is lower than that
// of a potential amount.
Sent skill(int amount) {
  return request(-30, {0x94, 0, kFourthTemplate, amount & 0xff});
}

class PointsTest : public NavTest {
 protected:
  // Leaves the cursor on no row, both pools at 0, touch off and no dialog shown, which is the
  // state the tables below vary from.
  void SetUp() override {
    NavTest::SetUp();
    auto c = std::make_shared<NClass>();
    for (int i = 0; i < 5; ++i) {
      auto t = std::make_shared<SkillTemplate>();
      // Ids run from 10 to 14, so an id can't be mistaken for a position: index 3, set in
      // indexSelect below, must come out on the wire as 13.
      t->id = static_cast<int8_t>(10 + i);
      c->skillTemplates.push_back(t);
    }
    me().nClass = c;
    me().pPoint = me().sPoint = 0;
    scr().indexTitle = 0;
    scr().indexSelect = 3;
    scr().indexMenu = 2;
    scr().isPaintFriend = false;
    canvas().isTouch = false;
    canvas().currentDialog.reset();
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  // Returns the requests queued while the id runs, so what a test did earlier doesn't enter the
  // comparison.
  static std::vector<Sent> act(int id) {
    return requestsOf([&] { screen().actionPerform(id, {}); });
  }
  // The confirming command of the input dialog the id opened; none when it opened nothing.
  static std::shared_ptr<Command> opened(int id) {
    // Without this reset an input dialog left from an earlier case would still be current, and an
    // id that opens nothing would pass for one that opened it.
    canvas().currentDialog.reset();
    EXPECT_TRUE(act(id).empty());
    if (!canvas().inputDlg || canvas().currentDialog != canvas().inputDlg) return nullptr;
    return canvas().inputDlg->center;
  }
  static std::string field() { return canvas().inputDlg->tfInput->text; }
  // Gives the last logged dialog text while the message dialog is the current one, otherwise an
  // empty string. A message logged by an earlier case is thus not reported once another dialog, or
  // none, is shown.
  static std::string lastMessage() {
    const auto& log = canvas().dialogLog;
    return canvas().currentDialog == canvas().msgdlg && !log.empty() ? log.back() : "";
  }
};

TEST_F(PointsTest, EachInputOpensOnlyWhereItMay) {
  const TextTable& t = mResources::t();
  struct Case {
    int id, title;
    bool touch, friends;
    int confirm;  // 0: nothing opens
  };
  // The potential inputs (11065, 110842, 5042) need a row of at least 1 unless touch is on. The
  // skill inputs (140012, 5052) stay shut on row 0 even with touch, and 140012 is shut again on
  // row 5. The friend input 110441 follows isPaintFriend rather than the row.
  const Case cases[] = {
      {11065, 0, false, false, 0},      {11065, 0, true, false, 11006},
      {11065, 4, false, false, 11006},  {110842, 0, false, false, 0},
      {110842, 0, true, false, 11006},  {110842, 1, false, false, 11006},
      {140012, 0, false, false, 0},     {140012, 0, true, false, 0},
      {140012, 2, false, false, 11003}, {140012, 5, false, false, 0},
      {5042, 0, false, false, 0},       {5042, 0, true, false, 5043},
      {5042, 3, false, false, 5043},    {5052, 0, true, false, 0},
      {5052, 1, false, false, 5053},    {110441, 1, false, false, 0},
      {110441, 0, false, true, 11002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " on row " + std::to_string(c.title));
    scr().indexTitle = c.title;
    canvas().isTouch = c.touch;
    scr().isPaintFriend = c.friends;
    const std::shared_ptr<Command> ok = opened(c.id);
    EXPECT_EQ(ok ? ok->idAction : 0, c.confirm);
    if (!ok) continue;
    const InputDlg& dlg = *canvas().inputDlg;
    EXPECT_EQ(keyOf(dlg.left), Key(t.closePopupCaption, 8882));
    EXPECT_EQ(dlg.left->actionListener, canvas().instance);
    EXPECT_EQ(dlg.info.front(), c.id == 110441 ? t.addFriendPrompt : t.pointsPrompt);
    EXPECT_EQ(dlg.left->x, 1);  // hw - 160 is 0, moved inside
    // Half of the 320 wide canvas less 35 gives 125, and the height of 240 less 26 gives 214.
    EXPECT_EQ(dlg.center->x, 160 - 35);
    EXPECT_EQ(dlg.center->y, 240 - 26);
  }
  // A second input replaces the first, its field empty.
  scr().indexTitle = 1;
  ASSERT_TRUE(opened(11065));
  // Leaves text behind on purpose, so that the empty field after the second opening proves a
  // reset.
  canvas().inputDlg->tfInput->setText("9");
  const std::shared_ptr<Command> ok = opened(140012);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->idAction, 11003);
  EXPECT_EQ(field(), "");
}

TEST_F(PointsTest, TheTypedAmount) {
  const TextTable& t = mResources::t();
  struct Case {
    const char* text;
    int points;
    std::string message;     // "": the dialog closes
    std::vector<Sent> sent;  // potential on row 2; the skill sends skill(amount)
  };
  const std::string notEnough = "OK:" + t.pointsShortNotice, none = "OK:" + t.pointsMissingNotice,
                    invalid = "OK:" + t.invalidValueNotice;
  // A shortage and a blank field end in a message. Zero, a negative number, letters and a number
  // too long for an int close the dialog with neither message nor request. 127 is the highest
  // amount that both the potential and the skill roads accept here.
  const Case cases[] = {
      {"5", 5, "", {potential(1, 5)}},
      {"6", 5, notEnough, {}},
      {"1", 0, notEnough, {}},
      {"0", 5, "", {}},
      {"-2", 5, "", {}},
      {"x", 5, "", {}},
      {"99999999999", 5, "", {}},
      {"   ", 5, none, {}},
      {"", 5, none, {}},
      {"127", 200, "", {potential(1, 127)}},
  };
  struct Road {
    int open, confirm;
    bool skills;
  };
  // Two ways in for potential and two for skills must judge the typed text alike, so the same
  // cases run over the four of them.
  const Road roads[] = {
      {11065, 11006, false}, {5042, 5043, false}, {140012, 11003, true}, {5052, 5053, true}};
  for (const Road& r : roads) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(r.open) + " \"" + c.text + "\"");
      scr().indexTitle = 2;
      (r.skills ? me().sPoint : me().pPoint) = c.points;
      // Confirming closes the dialog or puts a message in its place, so the input has to be opened
      // anew for every case.
      const std::shared_ptr<Command> ok = opened(r.open);
      ASSERT_TRUE(ok);
      ASSERT_EQ(ok->idAction, r.confirm);
      canvas().inputDlg->tfInput->setText(c.text);
      std::vector<Sent> want = c.sent;
      // The emptiness check comes first because std::stoi throws on "x" and on "99999999999"; with
      // it, stoi meets just "5" and "127".
      if (r.skills && !want.empty()) want = {skill(std::stoi(c.text))};
      EXPECT_EQ(requestsOf([&] { screen().actionPerform(ok->idAction, ok->p); }), want);
      if (c.message.empty())
        EXPECT_EQ(canvas().currentDialog, nullptr);
      else
        EXPECT_EQ(lastMessage(), c.message);
    }
  }
  // Above what the wire carries: a skill amount of 128 or more, a potential one above 32,767.
  struct Wide {
    int open;
    const char* text;
    int points;
  };
  // The points cover the typed amount in every case, so the shortage notice can't be what stops
  // the request. As a signed byte 128 would turn into -128, and 32768 as a signed 16-bit value
  // into -32768.
  const Wide wide[] = {{140012, "128", 200},
                       {140012, "200", 200},
                       {5052, "128", 300},
                       {11065, "32768", 40000},
                       {5042, "40000", 40000}};
  for (const Wide& w : wide) {
    SCOPED_TRACE(std::to_string(w.open) + " " + w.text);
    me().sPoint = me().pPoint = w.points;
    const std::shared_ptr<Command> ok = opened(w.open);
    ASSERT_TRUE(ok);
    canvas().inputDlg->tfInput->setText(w.text);
    EXPECT_TRUE(requestsOf([&] { screen().actionPerform(ok->idAction, ok->p); }).empty());
    EXPECT_EQ(lastMessage(), invalid);
  }
  // A potential amount typed off the four rows (a touch slot opens it there) sends nothing.
  me().pPoint = 5;
  // Row 0 would give stat -1 by the rule row less 1, so the confirming step must check the row
  // again although the input was allowed to open.
  scr().indexTitle = 0;
  canvas().isTouch = true;
  const std::shared_ptr<Command> ok = opened(11065);
  ASSERT_TRUE(ok);
  canvas().inputDlg->tfInput->setText("2");
  EXPECT_TRUE(requestsOf([&] { screen().actionPerform(ok->idAction, ok->p); }).empty());
  EXPECT_EQ(canvas().currentDialog, nullptr);
}

TEST_F(PointsTest, OnePointThenTheSoftKeys) {
  const TextTable& t = mResources::t();
  struct Case {
    int id, title;
    std::vector<Sent> sent;
  };
  // Both pools are still 0 from SetUp, yet the requests are expected: these ids send without
  // looking at the points left. Rows 0 and 5 lie outside the four potential rows and queue
  // nothing.
  const Case cases[] = {
      {5041, 1, {potential(0, 1)}},   {5041, 4, {potential(3, 1)}},   {5041, 0, {}},
      {11064, 1, {potential(0, 1)}},  {11064, 4, {potential(3, 1)}},  {11064, 5, {}},
      {110841, 1, {potential(0, 1)}}, {110841, 4, {potential(3, 1)}}, {110841, 0, {}},
      {5051, 1, {skill(1)}},          {140011, 1, {skill(1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " on row " + std::to_string(c.title));
    scr().indexTitle = c.title;
    // Cleared so that a plus key seen afterwards was put there by this action and not by the case
    // before.
    screen().left.reset();
    EXPECT_EQ(act(c.id), c.sent);
    // The key depends on the row being at least 1 and not on a request having gone out: 11064 on
    // row 5 sends nothing and still leaves the plus key.
    EXPECT_EQ(keyOf(screen().left), c.title >= 1 ? Key(t.plusCaption, 11084) : Key("-", 0));
  }
}

TEST_F(PointsTest, TheMenusOfPlusAndPlusMore) {
  const TextTable& t = mResources::t();
  struct Case {
    int id, plus, more;
  };
  for (const Case& c :
       {Case{504, 5041, 5042}, Case{505, 5051, 5052}, Case{11084, 110841, 110842}}) {
    SCOPED_TRACE(c.id);
    // The menu object is shared by the three cases, so it has to be marked closed or the check
    // below would pass on the menu of the previous one.
    canvas().menu->showMenu = false;
    EXPECT_TRUE(act(c.id).empty());
    ASSERT_TRUE(canvas().menu->showMenu);
    const auto items = canvas().menu->menuItems->snapshot();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(keyOf(items[0]), Key(t.plusCaption, c.plus));
    EXPECT_EQ(keyOf(items[1]), Key(t.plusManyCaption, c.more));
  }
}

}  // namespace
}  // namespace qel::test
