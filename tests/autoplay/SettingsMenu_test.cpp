// The auto-play settings handler: the ids it takes and leaves, the forms it opens, its menu's
// captions by the switches, the experience-notice row and the large gains it hides, the two
// number prompts and the fast-attack rescaling.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/VelkScr.h"
#include "autoplay/forms/FormDanhVong.h"
#include "autoplay/forms/FormDapDo.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/forms/FormKichYen.h"
#include "autoplay/forms/FormLatHinh.h"
#include "autoplay/forms/FormListBlock.h"
#include "autoplay/forms/FormListKoPk.h"
#include "autoplay/forms/FormListParty.h"
#include "autoplay/forms/FormListPk.h"
#include "autoplay/forms/FormNTGT.h"
#include "autoplay/forms/FormPKPlayer.h"
#include "autoplay/forms/FormSellPro.h"
#include "autoplay/tasks/Auto_MoSL.h"
#include "handlers/HandlerTestSupport.h"
#include "host/GameCanvas.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::test {
namespace {

// The tests drive the handler by id through VelkScr::actionPerform, then read what it left in
// shared state: the current dialog, the shown menu and the switches. That state outlives a single
// test, so SetUp puts back each piece the tests change and rely on.
class SettingsMenuTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Replaces the whole state, since the fast-attack test ends with isDanhNhanh on and the test
    // of foreign ids expects it off.
    CodePhu::st() = CodePhuState();
    ChatManager::st().blockGlobalChat = false;
    Code::st().isAOffExpNotice = false;
    // Other tests leave 40 or 0 here.
    Auto_MoSL::openSpeed() = 100;
    GameScr::st().onScreenSkill = {};
    canvas().currentDialog.reset();
    canvas().menu->showMenu = false;
    // The first rows of the next-map test expect no record at all, so one left from an earlier run
    // would fail them.
    RMS::deleteRMS("nextmap");
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  static InputDlg& dlg() { return *canvas().inputDlg; }
  // The menu shown, as caption and id.
  static std::vector<std::pair<std::string, int>> menu() {
    // Stays empty while no menu is shown, so entries left from an earlier menu can't pass for a
    // new one.
    std::vector<std::pair<std::string, int>> out;
    if (canvas().menu->showMenu)
      for (const auto& c : canvas().menu->menuItems->snapshot())
        out.emplace_back(c->caption, c->idAction);
    return out;
  }
  // Types the text into the open prompt and performs its "Đặt".
  static void confirm(const std::string& text) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
    dlg().tfInput->setText(text);
    // Goes through the id that opening the prompt put on the button, so a prompt wired to a wrong
    // id fails here or in the caller's checks.
    ASSERT_TRUE(VelkScr::actionPerform(dlg().center->idAction));
  }
  // Joins the prompt's lines with nothing between them, so the tests compare the text as a whole.
  static std::string prompt() {
    std::string out;
    for (const std::string& l : dlg().info) out += l;
    return out;
  }
};

TEST_F(SettingsMenuTest, IdsOutsideItsTableAreLeftUntouched) {
  // 3 and 11000797 do appear in the menu, yet this handler must return false for them; entry 3 has
  // BackgroundColorDialog as its listener. 121 and 123 sit on either side of the fast-attack id
  // 122.
  for (int id : {0, 1, 3, 8, 12, 14, 18, 19, 20, 27, 121, 123, 1100068, 11000797}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(VelkScr::actionPerform(id));
    EXPECT_FALSE(canvas().currentDialog);
    EXPECT_FALSE(canvas().menu->showMenu);
  }
  EXPECT_FALSE(CodePhu::st().isDanhNhanh);
}

TEST_F(SettingsMenuTest, EachFormIdOpensANewFormWithoutFocus) {
  using Is = std::function<bool(const std::shared_ptr<Dialog>&)>;
  // Takes a typed null pointer only to carry the form's type; it is never dereferenced. The
  // returned check is also false for an empty dialog, because casting a null shared_ptr gives
  // null.
  auto is = [](auto* type) -> Is {
    using F = std::remove_pointer_t<decltype(type)>;
    return
        [](const std::shared_ptr<Dialog>& d) { return std::dynamic_pointer_cast<F>(d) != nullptr; };
  };
  const std::pair<int, Is> rows[] = {
      {4, is((FormListPk*)nullptr)},    {5, is((FormListKoPk*)nullptr)},
      {6, is((FormListBlock*)nullptr)}, {7, is((FormListParty*)nullptr)},
      {13, is((FormPKPlayer*)nullptr)}, {15, is((FormHD*)nullptr)},
      {16, is((FormDanhVong*)nullptr)}, {17, is((FormDapDo*)nullptr)},
      {21, is((FormKichYen*)nullptr)},  {24, is((FormSellPro*)nullptr)},
      {25, is((FormNTGT*)nullptr)},     {26, is((FormLatHinh*)nullptr)},
  };
  for (const auto& [id, isForm] : rows) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(VelkScr::actionPerform(id));
    // Holding the first form keeps it alive, so the second can't be allocated at the same address
    // and the pointer comparison below is conclusive.
    const std::shared_ptr<Dialog> first = canvas().currentDialog;
    ASSERT_TRUE(isForm(first));
    EXPECT_FALSE(std::dynamic_pointer_cast<BaseForm>(first)->focusedField);
    // Performed while the first form is still current: the handler must replace it, not keep it.
    ASSERT_TRUE(VelkScr::actionPerform(id));
    EXPECT_NE(canvas().currentDialog, first);
    EXPECT_TRUE(isForm(canvas().currentDialog));
    canvas().currentDialog.reset();
  }
}

TEST_F(SettingsMenuTest, TheMenuShowsEachSwitchAsItIsWhenBuilt) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    CodePhuState& phu = CodePhu::st();
    phu.isDanhNhanh = phu.isAHSLuong = phu.isLocDo = on;
    ChatManager::st().blockGlobalChat = on;
    Code::st().isAOffExpNotice = on;
    phu.aBackgroundColor = on ? 255 : -1;
    Auto_MoSL::openSpeed() = on ? 40 : 100;
    const std::string state = on ? "Bật" : "Tắt";
    ASSERT_TRUE(VelkScr::actionPerform(11));
    // The comparison covers order as well as captions and ids, so a new or moved entry must be
    // changed here too. The switches are set before action 11 because the captions are built then.
    const std::vector<std::pair<std::string, int>> expected = {
        {"DS BOT VX", 11000797},
        {"Cài Đặt NTGT", 25},
        {"Cài Đặt Danh Vọng", 16},
        {"Cài Đặt Kích Yên", 21},
        {"Cài Đặt Đập Đồ", 17},
        {"Cài Đặt-Sova", 15},
        {"Cài Auto Sell", 24},
        {"Cài Lật Hình", 26},
        {"Cài Đặt PK", 13},
        {"Danh Sách PK", 4},
        {"Danh Sách Không PK", 5},
        {"Danh Sách Chặn Spam", 6},
        {"Danh Sách Lọc Nhóm", 7},
        {"Đánh nhanh: " + state, 122},
        {"Thông Báo KTG: " + state, 11000805},
        {"Ẩn Thông Báo KN: " + state, 11000804},
        {"HS Lượng: " + state, 11000808},
        {"Lọc Đồ: " + state, 11000807},
        {std::string("Tốc độ mở all: ") + (on ? "40" : "100") + "ms", 9},
        {std::string("Màu nền\nBackGround: ") + (on ? "255" : "-1"), 3},
    };
    EXPECT_EQ(menu(), expected);
    // Only the background entry has a listener: the slot's one background dialog.
    const auto items = canvas().menu->menuItems->snapshot();
    // Stops one short of the end: the last entry is the one with a listener, checked next.
    for (size_t i = 0; i + 1 < items.size(); ++i) EXPECT_FALSE(items[i]->actionListener) << i;
    EXPECT_EQ(items.back()->actionListener, BackgroundColorDialog::gI());
    canvas().menu->showMenu = false;
  }
}

// The player-hunting row, chosen from the menu as a user chooses it, opens a new form each time.
TEST_F(SettingsMenuTest, ThePlayerHuntingRowOpensItsForm) {
  std::shared_ptr<Dialog> before;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(VelkScr::actionPerform(11));
    std::shared_ptr<Command> row;
    for (const auto& c : canvas().menu->menuItems->snapshot())
      if (c->caption == "Cài Đặt PK") row = c;
    ASSERT_TRUE(row);
    canvas().menu->showMenu = false;
    // Running the command itself also covers how an entry without its own listener reaches the
    // handler by its id.
    row->performAction();
    const auto form = std::dynamic_pointer_cast<FormPKPlayer>(canvas().currentDialog);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->focusedField);
    EXPECT_NE(form, before);
    before = form;
  }
}

// The experience-notice row, chosen from the menu, flips its switch and its caption; while the
// switch is on a large gain posts no notice.
TEST_F(SettingsMenuTest, TheExperienceNoticeRowHidesTheLargeGainNotice) {
  GameScr::st().exps = {100, 200, 700};
  // Builds the menu anew on each call, as a command fetched earlier keeps its old caption. It uses
  // EXPECT because ASSERT can't be used in a lambda that returns a value.
  auto row = [] {
    EXPECT_TRUE(VelkScr::actionPerform(11));
    std::shared_ptr<Command> found;
    for (const auto& c : canvas().menu->menuItems->snapshot())
      if (c->idAction == 11000804) found = c;
    canvas().menu->showMenu = false;
    return found;
  };
  // Here "on" is the state after the flip. SetUp leaves the switch off, so the pass for true must
  // come first.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    std::shared_ptr<Command> chosen = row();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->caption, std::string("Ẩn Thông Báo KN: ") + (on ? "Tắt" : "Bật"));
    chosen->performAction();
    EXPECT_EQ(Code::st().isAOffExpNotice, on);
    EXPECT_EQ(row()->caption, std::string("Ẩn Thông Báo KN: ") + (on ? "Bật" : "Tắt"));
    // The second gain doesn't fit in 32 bits (at most 2,147,483,647), so a narrowed amount would
    // show in the notice.
    for (int64_t gain : {int64_t{1'000'000}, int64_t{5'000'000'000}}) {
      // Without this, a notice from an earlier gain could be read as the answer to this one.
      InfoMe::st().infoWaitToShow.removeAllElements();
      dispatch(5, peer::PeerWriter().i64(gain).take());
      EXPECT_EQ(lastPersonalNotice(),
                on ? "" : "Bạn nhận được " + std::to_string(gain) + " Kinh nghiệm");
    }
  }
}

TEST_F(SettingsMenuTest, TheNextMapPromptStoresWhatItTakes) {
  CodePhu::st().aSpeedNextMap = 7;
  ASSERT_TRUE(VelkScr::actionPerform(22));
  EXPECT_EQ(prompt(), "Tốc độ next map (millisecond)");
  EXPECT_EQ(dlg().tfInput->text, "7");
  EXPECT_EQ(dlg().center->caption, "Đặt");
  EXPECT_FALSE(dlg().center->actionListener);
  // The record is the stored text after confirming, nullopt when there is none; speed is the value
  // in memory.
  struct Row {
    const char* typed;
    std::optional<std::string> record;
    int speed;
  };
  // The rows build on each other. 0 and -4 are refused, leaving 7 and no record; "x" comes after
  // 5, so 5 is what gets stored again. For 250 the record keeps the typed text while the speed is
  // whatever speedNextMapOf makes of it.
  const Row rows[] = {
      {"0", std::nullopt, 7},
      {"-4", std::nullopt, 7},
      {"250", "250", CodePhu::speedNextMapOf("250")},
      {"5", "5", 5},
      {"x", "5", 5},  // the current value stored again
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    ASSERT_TRUE(VelkScr::actionPerform(22));
    confirm(r.typed);
    EXPECT_FALSE(canvas().currentDialog);
    EXPECT_EQ(RMS::loadRMSString("nextmap", RMS::Kind::value), r.record);
    EXPECT_EQ(CodePhu::st().aSpeedNextMap, r.speed);
  }
}

TEST_F(SettingsMenuTest, TheOpenSpeedPromptStartsEmptyAndKeepsTheSpeedOnText) {
  // Each row starts from the speed the last one left: 250 replaces the 100 of SetUp, then "x" and
  // the empty text keep it. Unlike the next-map prompt, this one accepts 0.
  for (auto [typed, speed] : {std::pair{"250", 250}, {"x", 250}, {"", 250}, {"0", 0}}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(VelkScr::actionPerform(9));
    EXPECT_EQ(prompt(), "Tốc độ sử dụng vp(milis)");
    EXPECT_EQ(dlg().tfInput->text, "");
    EXPECT_EQ(dlg().center->idAction, 10);
    confirm(typed);
    EXPECT_FALSE(canvas().currentDialog);
    EXPECT_EQ(Auto_MoSL::openSpeed(), speed);
  }
}

TEST_F(SettingsMenuTest, FastAttackGivesEachRescaledCoolDownBackExactly) {
  auto tmpl = std::make_shared<SkillTemplate>();
  // Adds the skill to the template but not to the bar, so b and d can be reached only through the
  // template they share with a and c.
  auto skill = [&](int coolDown) {
    auto s = std::make_shared<Skill>();
    s->template_ = tmpl;
    s->coolDown = coolDown;
    tmpl->skills.push_back(s);
    return s;
  };
  // Fast attack divides by ten and drops the remainder: 1234 gives 123, 2999 gives 299 and 9 gives
  // 0, while 3000 stays as it is. Multiplying back would give 1230, 2990 and 0, so the old figures
  // have to be remembered.
  const auto a = skill(1234), b = skill(3000), c = skill(2999), d = skill(9);
  // Rescaling has to step over this null entry.
  tmpl->skills.push_back(nullptr);  // a level without its skill
  auto& bar = GameScr::st().onScreenSkill;
  bar[0] = a;
  // Rescaling once per slot would take a from 123 down to 12.
  bar[2] = c;  // the same template twice: rescaled once
  // bar[1] and the rest stay empty.
  ASSERT_TRUE(VelkScr::actionPerform(122));
  EXPECT_TRUE(CodePhu::st().isDanhNhanh);
  EXPECT_EQ(a->coolDown, 123);
  EXPECT_EQ(b->coolDown, 3000);
  EXPECT_EQ(c->coolDown, 299);
  EXPECT_EQ(d->coolDown, 0);
  // A skill sent while it is on keeps what it was sent with.
  const auto sent = skill(800);
  ASSERT_TRUE(VelkScr::actionPerform(122));
  EXPECT_FALSE(CodePhu::st().isDanhNhanh);
  EXPECT_EQ(a->coolDown, 1234);
  EXPECT_EQ(b->coolDown, 3000);
  EXPECT_EQ(c->coolDown, 2999);
  EXPECT_EQ(d->coolDown, 9);
  EXPECT_EQ(sent->coolDown, 800);
  // And again: the same figures.
  ASSERT_TRUE(VelkScr::actionPerform(122));
  EXPECT_EQ(a->coolDown, 123);
  // This time the skill is present when the switch goes on, so it is divided like the others and
  // restored below.
  EXPECT_EQ(sent->coolDown, 80);
  ASSERT_TRUE(VelkScr::actionPerform(122));
  EXPECT_EQ(a->coolDown, 1234);
  EXPECT_EQ(sent->coolDown, 800);
  // A bar of empty slots only flips the switch.
  bar = {};
  ASSERT_TRUE(VelkScr::actionPerform(122));
  EXPECT_TRUE(CodePhu::st().isDanhNhanh);
  // The template still holds a, but with no slot leading to it the cool-down stays untouched.
  EXPECT_EQ(a->coolDown, 1234);
}

}  // namespace
}  // namespace qel::test
