// The skill shortcut menus and the storing of a chosen cell, the revive and village menus, the
// trade window's own-offer menu on the manual clock, the pet tab's menu and the clan role menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr_nav_support.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Effect2.h"
#include "world/Item.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::test {
namespace {

// Opens the in-game screen's menus by action number and checks their captions, then performs
// chosen entries and checks the requests and the stored state. Most tests work in two steps:
// menuAfter opens a menu and returns its captions, and choose or entry reads that same menu, so a
// choice depends on the menu opened last. The fixture provides a class of four skills, of which
// one is learned, and empties both sets of shortcut cells. Screen, character, menu, language and
// keyboard mode are static and outlive a test, so they are set afresh or put back around each one.
class WindowMenusTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    auto c = std::make_shared<NClass>();
    for (int i = 0; i < 4; ++i) {
      auto t = std::make_shared<SkillTemplate>();
      t->id = static_cast<int8_t>(20 + i);
      c->skillTemplates.push_back(t);
    }
    me().nClass = c;
    me().vSkill.removeAllElements();
    learned = std::make_shared<Skill>();
    // Templates have ids 20 to 23 and only index 1, id 21, is learned. A focus of 1 therefore
    // finds this skill, while a focus of 3 finds a template with no learned skill.
    learned->template_ = c->skillTemplates[1];
    me().vSkill.addElement(learned);
    scr().keySkill = {};
    scr().onScreenSkill = {};
    canvas().menu->showMenu = false;
  }
  void TearDown() override {
    // Language and keyboard mode change captions, so a value left over would alter the menus of
    // later tests.
    mResources::setLanguage(0);
    TField::st().isQwerty = false;
    NavTest::TearDown();
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  // The menu the action showed, as captions; empty when none opened.
  static std::vector<std::string> menuAfter(int id, const std::any& p = {}) {
    // Lowered first, so a menu still showing from an earlier call is not read as the result of
    // this one.
    canvas().menu->showMenu = false;
    EXPECT_TRUE(requestsOf([&] { screen().actionPerform(id, p); }).empty());
    std::vector<std::string> out;
    if (canvas().menu->showMenu)
      for (const auto& c : canvas().menu->menuItems->snapshot()) out.push_back(c->caption);
    return out;
  }
  static std::shared_ptr<Command> entry(int i) { return canvas().menu->menuItems->elementAt(i); }
  // The chosen entry's requests, the menu's row set as a choice sets it.
  static std::vector<Sent> choose(int i) {
    // Several entries share one action number, so the row is part of the choice and must be set
    // before the action runs.
    canvas().menu->menuSelectedItem = i;
    const std::shared_ptr<Command> c = entry(i);
    return requestsOf([&] { screen().actionPerform(c->idAction, c->p); });
  }
  std::shared_ptr<Skill> learned;
};

using Strings = std::vector<std::string>;

TEST_F(WindowMenusTest, TheShortcutMenus) {
  const auto filled = std::make_shared<Skill>();
  struct Case {
    const char* what;
    std::vector<int> filledCells;
    size_t entries;
  };
  // The menu offers the filled cells from the start plus the first free one, five at most. With 0,
  // 1, 3 and 4 filled the gap at 2 ends it, giving 3 entries; with all six filled it stays at 5.
  const Case cases[] = {
      {"none filled", {}, 1},
      {"1 and 2, then a gap", {0, 1, 3, 4}, 3},
      {"all six", {0, 1, 2, 3, 4, 5}, 5},
  };
  scr().indexSelect = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scr().onScreenSkill = {};
    for (int k : c.filledCells) scr().onScreenSkill[static_cast<size_t>(k)] = filled;
    const Strings items = menuAfter(110812);
    ASSERT_EQ(items.size(), c.entries);
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i], "ô thứ " + std::to_string(i + 1));
      EXPECT_EQ(entry(static_cast<int>(i))->idAction, 11120);
    }
  }
  mResources::setLanguage(1);
  EXPECT_EQ(menuAfter(110811), (Strings{"Key 7", "Key 8", "Key 9"}));
  TField::st().isQwerty = true;
  EXPECT_EQ(menuAfter(110811), (Strings{"Key Q", "Key W", "Key E"}));
  // The reference points into the open menu's command, so it is read before the next menuAfter
  // replaces that menu. The cell travels as text counted from 0: the third entry carries "2".
  const auto& arg = std::any_cast<const SkillShortcut&>(entry(2)->p);
  EXPECT_EQ(arg.skill, learned);
  EXPECT_EQ(arg.slot, "2");
  // A skill not learned still gives the menu, its entries carrying no skill.
  scr().indexSelect = 3;
  EXPECT_EQ(menuAfter(110811).size(), 3u);
  EXPECT_EQ(std::any_cast<const SkillShortcut&>(entry(0)->p).skill, nullptr);
}

TEST_F(WindowMenusTest, AChosenCellIsStoredAndSent) {
  // Builds the expected record: the name after its two-byte length (0, 6), a four-byte count with
  // the high byte first, then one byte per cell. An empty cell is -1 and goes out as 255.
  auto cells = [](int key, std::vector<int> ids) {
    std::vector<int> payload{0xBD, 0, 6};
    for (char ch : std::string(key == 0 ? "KSkill" : "OSkill")) payload.push_back(ch);
    payload.insert(payload.end(), {0, 0, 0, static_cast<int>(ids.size())});
    for (int id : ids) payload.push_back(id & 0xff);
    payload.push_back(0);  // the record type of a human slot
    peer::Buf out(payload.begin(), payload.end());
    return Sent{-30, out};
  };
  me().isHuman = true;
  scr().indexSelect = 1;
  menuAfter(110811);
  EXPECT_EQ(choose(1), std::vector<Sent>{cells(0, {-1, 21, -1})});
  EXPECT_EQ(scr().keySkill[1], learned);
  menuAfter(110812);
  EXPECT_EQ(entry(0)->idAction, 11120);
  // With no on-screen cell filled the menu has one entry, so storing into cell 2 needs a payload
  // made by hand.
  EXPECT_EQ(requestsOf([&] {
              screen().actionPerform(11120, SkillShortcut{learned, "2"});
            }),
            std::vector<Sent>{cells(1, {-1, -1, 21, -1, -1, -1})});
  EXPECT_EQ(scr().onScreenSkill[2], learned);
  // A cell outside the shortcuts ends the action: nothing stored, nothing sent.
  for (const auto& [id, slot] : std::vector<std::pair<int, std::string>>{
           {11121, "3"}, {11121, "-1"}, {11120, "6"}, {11120, "x"}}) {
    SCOPED_TRACE(std::to_string(id) + " " + slot);
    // The action is expected to throw, so the queue is emptied here and read directly afterwards.
    // Valid cells are 0 to 2 for the keys and 0 to 5 on screen.
    SendQueue::gI().clear();
    EXPECT_THROW(screen().actionPerform(id, SkillShortcut{learned, slot}), GameError);
    EXPECT_TRUE(sent().empty());
  }
  // A payload of the wrong type must end in the same GameError, not in the exception of a failed
  // any_cast.
  EXPECT_THROW(screen().actionPerform(11121, std::string("1")), GameError);
  EXPECT_EQ(scr().keySkill[0], nullptr);
}

TEST_F(WindowMenusTest, ReviveAndTravel) {
  me().statusMe = 14;
  EXPECT_EQ(menuAfter(11038), (Strings{"Đứng nhìn", "Quay về", "Hồi sinh tại chỗ (1 lượng)"}));
  // Emptied first, so the single effect counted below comes from this choice.
  Effect2::st().vEffect2.removeAllElements();
  EXPECT_TRUE(choose(0).empty());
  EXPECT_EQ(Effect2::st().vEffect2.size(), 1);  // the unfinished-feature bubble
  EXPECT_EQ(me().statusMe, 14);
  menuAfter(11038);
  EXPECT_EQ(choose(1), std::vector<Sent>{request(-9, {})});
  menuAfter(11038);
  EXPECT_EQ(choose(2), std::vector<Sent>{request(-10, {})});

  auto item = std::make_shared<Item>();
  item->indexUI = 7;
  for (const auto& [lang, fourth] :
       std::vector<std::pair<int, std::string>>{{0, "Làng chài"}, {1, "Fish Village"}}) {
    SCOPED_TRACE(fourth);
    mResources::setLanguage(lang);
    const Strings villages = menuAfter(11053, item);
    ASSERT_EQ(villages.size(), 7u);
    EXPECT_EQ(villages[3], fourth);
    // Language changes the caption but not the destination: row 3 sends 3 + 3 = 6, after the
    // item's cell 7. The school action further down sends its row unchanged.
    EXPECT_EQ(choose(3), std::vector<Sent>{request(12, {7, 6})});
  }
  canvas().menu->menuSelectedItem = 1;
  EXPECT_EQ(requestsOf([&] { screen().actionPerform(11052, item); }),
            std::vector<Sent>{request(12, {7, 1})});
}

TEST_F(WindowMenusTest, TradePetAndClanMenus) {
  auto& s = scr();
  // Clock time is in milliseconds and timeTrade in seconds, hence the division.
  const int64_t nowSec = Clock::now() / 1000;
  struct Trade {
    int type, order;
    int64_t at;
    Strings items;
  };
  // A locked (1) or accepted (2) offer keeps its items: no "Bỏ ra", and no menu at all when
  // nothing else is offered.
  const Trade trades[] = {
      {1, 1, nowSec + 1, {}},
      {0, 0, nowSec + 9, {"Bỏ ra", "Khóa G.Dịch"}},
      {1, 0, nowSec, {}},
      {2, 1, nowSec, {}},
  };
  for (const Trade& t : trades) {
    SCOPED_TRACE(t.type);
    s.typeTrade = t.type;
    s.typeTradeOrder = t.order;
    s.timeTrade = static_cast<int>(t.at);
    EXPECT_EQ(menuAfter(11027), t.items);
  }
  s.typeTrade = 1;
  s.typeTradeOrder = 1;
  s.timeTrade = static_cast<int>(nowSec + 1);
  // Both sides are locked with one second left, which gave no menu in the first row above.
  // Advancing 1000 ms makes the time equal to timeTrade, and that is enough for the accept entry
  // to appear.
  clock.clock().advance(1000);
  EXPECT_EQ(menuAfter(11027), (Strings{"Đồng ý"}));
  EXPECT_EQ(entry(0)->idAction, 11033);
  EXPECT_EQ(menuAfter(11028), (Strings{"Chọn", "Chuyển xu"}));

  const TextTable& tx = mResources::t();
  s.indexMenu = 6;
  struct Pet {
    int page;
    Strings items;
  };
  // Each page lists the other two pages and the close entry, leaving itself out; page 3 has no
  // menu.
  const Pet pets[] = {
      {0, {tx.potentialPointsTitle, tx.MENUME[1], tx.closePopupCaption}},
      {1, {tx.MENUME[6], tx.MENUME[1], tx.closePopupCaption}},
      {2, {tx.MENUME[6], tx.potentialPointsTitle, tx.closePopupCaption}},
      {3, {}},
  };
  for (const Pet& p : pets) {
    SCOPED_TRACE(p.page);
    s.biJuuPage = p.page;
    EXPECT_EQ(menuAfter(500), p.items);
  }

  struct Clan {
    int role, part;
    bool invites;
    Strings items;
  };
  const std::string block = tx.charMenuTexts[10] + ": ";
  // Role 2 gets nothing, and only role 4 may withdraw funds. "Khai mở" appears on part 1 alone.
  // The last entry names the switch to make, so it reads "Tắt" while invites are shown and "Bật"
  // while they are not.
  const Clan clans[] = {
      {2, 1, true, {}},
      {4, 1, true, {"Khai mở", "Thông báo", "Nâng Cấp", "Rút quỹ", block + "Tắt"}},
      {3, 1, false, {"Khai mở", "Thông báo", "Nâng Cấp", block + "Bật"}},
      {4, 0, false, {"Thông báo", "Nâng Cấp", "Rút quỹ", block + "Bật"}},
      {3, 2, true, {"Thông báo", "Nâng Cấp", block + "Tắt"}},
  };
  for (const Clan& c : clans) {
    SCOPED_TRACE(std::to_string(c.role) + " on part " + std::to_string(c.part));
    me().ctypeClan = static_cast<int8_t>(c.role);
    s.indexTitle = c.part;
    s.isViewClanInvite = c.invites;
    EXPECT_EQ(menuAfter(14004), c.items);
  }
}

}  // namespace
}  // namespace qel::test
