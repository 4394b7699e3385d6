// The event-item task: uses its item while 6 bag places are free, drops the delete list's
// unlocked items when fewer are, prefers a live event boss in boss mode, and ends auto-play
// when the item is gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/Auto_VPSK.h"
#include "ui/ChatPopup.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

constexpr int kEventItem = 600, kJunk = 601, kBoss = 77;

class EventItemTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    me().cHP = me().cMaxHP = 100;
    me().statusMe = 1;
    me().isNhanban = false;
    scr().vMob.removeAllElements();
    code().arrItemDel.assign(CodeState::kItemListSlots, 0);
    task = code().auto_vpsk;
    task->mapID = TileMap::st().mapID;
    task->zoneID = TileMap::st().zoneID;
    task->eventItemId = kEventItem;
    code().auto_ = task;
    Auto_VPSK::vpskBossTemplate() = kBoss;
  }
  // One pass on a thread of the slot, its pauses stepped through.
  std::vector<Sent> pass() {
    SendQueue::gI().clear();
    startStep([this] { task->update(); });
    for (int k = 0; k < 50 && !stepDone(); ++k) advanceToNextWait(300);  // the longest pause
    EXPECT_TRUE(finished());
    return sent();
  }
  static std::shared_ptr<Mob> boss(int status) {
    auto m = std::make_shared<Mob>();
    m->templateId = kBoss;
    m->status = status;
    scr().vMob.addElement(m);
    return m;
  }
  std::shared_ptr<Auto_VPSK> task;
};

TEST_F(EventItemTest, ItemsAreUsedWhileSixPlacesAreFree) {
  struct Row {
    const char* name;
    int mode, free;
    bool junkListed, junkLocked;
    std::vector<Sent> want;
  } rows[] = {
      {"fast, 6 free: used", 1, 6, true, false, {{11, {0}}}},
      {"boss mode, 6 free: used", 0, 6, true, false, {{11, {0}}}},
      {"5 free: the junk dropped", 1, 5, true, false, {{-12, {1}}}},
      {"5 free, junk not listed: idle", 1, 5, false, false, {}},
      {"5 free, junk locked: idle", 1, 5, true, true, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    me().arrItemBag.assign(20, nullptr);
    bagItem(0, tmpl(kEventItem, 20), 3);
    bagItem(1, tmpl(kJunk, 20))->isLock = r.junkLocked;
    fillBag(r.free);
    code().arrItemDel[0] = 0;  // an empty entry matches nothing
    code().arrItemDel[1] = r.junkListed ? kJunk : 0;
    task->eventMode = r.mode;
    EXPECT_EQ(pass(), r.want);
    EXPECT_EQ(code().auto_, task);
  }
}

TEST_F(EventItemTest, TheLaterLiveBossIsFoughtAndTheLastItemEndsAutoPlay) {
  auto first = boss(2);
  auto second = boss(3);
  boss(0);
  boss(1);
  EXPECT_EQ(Auto_VPSK::findEventBoss(), second);
  scr().vMob.removeAllElements();
  boss(1);  // a boss in state 0 or 1 does not count: the item is used
  EXPECT_EQ(Auto_VPSK::findEventBoss(), nullptr);
  bagItem(0, tmpl(kEventItem, 20));
  task->eventMode = 0;
  EXPECT_EQ(pass(), (std::vector<Sent>{{11, {0}}}));
  // The item gone: the bubble, and no task.
  me().arrItemBag[0].reset();
  EXPECT_TRUE(pass().empty());
  const auto& popup = me().chatPopup;
  ASSERT_TRUE(popup);
  std::string said;
  for (const std::string& s : popup->says) said += (said.empty() ? "" : " ") + s;
  EXPECT_NE(said.find("Đã hết vật phẩm cần sử dụng"), std::string::npos) << said;
  EXPECT_EQ(code().auto_, nullptr);
  // Arming where the character stands (with the attack skill the arming takes).
  const auto skillTemplate = std::make_shared<SkillTemplate>();
  me().myskill = std::make_shared<Skill>();
  me().myskill->template_ = skillTemplate;
  task->armTask(kEventItem, 1);
  EXPECT_EQ(task->mapID, TileMap::st().mapID);
  EXPECT_EQ(task->eventMode, 1);
  EXPECT_EQ(task->toString(), "Auto vpsk");
}

}  // namespace
}  // namespace qel::test
