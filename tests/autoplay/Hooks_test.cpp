// The auto-play layer's hooks and reply gates that the dispatcher reaches.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/LockGame.h"
#include "autoplay/VelkScr.h"
#include "autoplay/forms/FormListBlock.h"
#include "autoplay/forms/FormListParty.h"
#include "host/HostTestSupport.h"
#include "net/SendQueue.h"
#include "platform/Log.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/NameTags.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Tests hooks and reply gates against one slot's state: the test body fills the name lists,
// monster table or gates directly, calls the hook, then reads back the queue, list or outcome. The
// gate tests add a second thread bound to the same slot; the test lets go of the slot while that
// thread runs and takes it back to act on the gates.
class HooksTest : public SlotTest {
 protected:
  // Waits run on this clock, which moves only by advance(), so time-outs are exact and need no
  // real delay.
  ManualClockScope clock;
};

TEST(VelkScr, TheFirstTagFoundInTagOrderIsCutWithWhatPrecedesIt) {
  struct Row {
    const char* name;
    const char* bare;
  };
  // Tag order beats position: in "[V_VIP]a[VIP]b" the later [VIP] is cut first, taking "[V_VIP]a"
  // with it and leaving "b". Matching is case-sensitive, so "[vip]An" stays whole.
  for (const Row& r :
       {Row{"Bình", "Bình"}, Row{"[VIP]Bình", "Bình"}, Row{"x[V_VIP]Bình", "Bình"},
        Row{"[S_VIP][VIP]An", "An"}, Row{"[V_VIP]a[VIP]b", "b"}, Row{"[vip]An", "[vip]An"}}) {
    EXPECT_EQ(stripVipTag(r.name), r.bare) << r.name;
  }
  EXPECT_FALSE(VelkScr::hasAnnouncementKeyword("boss xuất hiện"));
}

TEST_F(HooksTest, TheNameListsMatchExactlyWithoutTags) {
  FormListParty::st().list.addElement("Bình");
  FormListBlock::st().list.addElement("An");
  EXPECT_TRUE(FormListParty::isParty("[VIP]Bình"));
  EXPECT_FALSE(FormListParty::isParty("bình"));
  EXPECT_TRUE(FormListBlock::isBlocked("An"));
  EXPECT_FALSE(FormListBlock::isBlocked("Bình"));
  Code::st().vMember.addElement("Chi");
  EXPECT_TRUE(Code::isMember("Chi"));
  EXPECT_FALSE(Code::isMember("Ch"));
  EXPECT_FALSE(Code::isLeader("Chi"));
}

TEST_F(HooksTest, AFriendNoticeQueuesTheFriendRequestAndIsShown) {
  mResources::setLanguage(0);
  InfoMe::addNotice("Bình đã thêm bạn vào danh sách bạn bè");
  InfoMe::addNotice("Bình đã thêm bạn");
  auto queued = SendQueue::gI().snapshot();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]->command, 59);  // the friend request, for "Bình"
  Bytes name = queued[0]->getData();
  // The first two bytes are the length prefix of the name, so the text starts at offset 2.
  EXPECT_EQ(std::string(name.begin() + 2, name.end()), "Bình");
  // Both are shown: the second shares the first's beginning and is merged into it.
  auto& strip = InfoMe::st().infoWaitToShow;
  ASSERT_EQ(strip.size(), 1);
  // The second notice is wholly contained in the first's beginning, so merging adds only the
  // separator ", ".
  EXPECT_EQ(strip.elementAt(0)->s, "Bình đã thêm bạn vào danh sách bạn bè, ");
  EXPECT_EQ(strip.elementAt(0)->speed, 20);
}

TEST_F(HooksTest, SpecialMonstersAndPlayerKillersAreKept) {
  auto& table = Mob::st().arrMobTemplate;
  // assign() copies one pointer, so both entries are the same template and marking table[1] marks
  // table[0] too.
  table.assign(2, std::make_shared<MobTemplate>());
  table[1]->imgs.emplace();  // asked for already
  auto mob = [](bool boss, int hp, int levelBoss) {
    return std::make_shared<Mob>(0, false, false, false, false, false, 1, 0, hp, 1, 100, 0, 0, 5,
                                 levelBoss, boss, false);
  };
  auto boss = mob(true, 0, 0), elite = mob(false, 50, 2), plain = mob(false, 50, 0),
       dead = mob(false, 0, 1), ranked3 = mob(false, 50, 3);
  // The boss flag is enough even at 0 hp, and passing the boss twice stores it once. Without the
  // flag, level 2 is kept, while level 0, level 3 and the level 1 monster with 0 hp are left out.
  for (const auto& m : {boss, boss, elite, plain, dead, ranked3}) Auto::addMob(m);
  EXPECT_EQ(Auto::st().vMob.snapshot(), (std::vector<std::shared_ptr<Mob>>{boss, elite}));

  auto pk = std::make_shared<Char>();
  pk->cTypePk = 3;
  Auto::updateCharPK(pk);
  Auto::updateCharPK(pk);
  Auto::updateCharPK(Char::gIPtr());
  EXPECT_EQ(Auto::st().vCharPK.size(), 1);
  // The list follows the current type: an update after it drops to 0 removes the entry.
  pk->cTypePk = 0;
  Auto::updateCharPK(pk);
  EXPECT_EQ(Auto::st().vCharPK.size(), 0);
}

TEST_F(HooksTest, AGateReleasesOnlyWhileArmedAndAReleaseBeforeTheWaitIsNotLost) {
  LockGame::releaseItemUse();  // nobody waits: nothing
  // The unarmed release is counted as a call but not as a release, so it cannot satisfy a later
  // wait.
  EXPECT_EQ(LockGame::st().anyReleases, 0u);
  EXPECT_EQ(LockGame::st().releaseCalls[static_cast<size_t>(Gate::itemUse)], 1);

  // Armed before the request, released before the wait: the wait ends at once.
  GateTicket ticket = LockGame::arm(Gate::itemUse);
  LockGame::releaseItemUse();
  EXPECT_EQ(LockGame::wait(ticket), GateOutcome::replied);

  // A waiter on another thread wakes on any armed gate's release.
  std::atomic<bool> woke{false}, done{false};
  std::thread waiter;
  {
    SlotUnlock unlock;
    waiter = std::thread([&] {
      SlotBinding bind(slot);
      woke = LockGame::waitTrade();
      done = true;
    });
    // The release must come after the waiter has armed its gate and gone to sleep; an earlier one
    // would find nothing armed and be dropped.
    ASSERT_TRUE(eventually([&] { return clock->waiters() == 1; }));
  }
  LockGame::releaseTrade();
  {
    SlotUnlock unlock;
    EXPECT_TRUE(eventually([&] { return done.load(); }));
    clock->advance(20'000);
    waiter.join();
  }
  EXPECT_TRUE(woke);
}

TEST_F(HooksTest, AGateWaitEndsAtItsTimeOutOrAtTheResetOfAllGates) {
  std::atomic<int> woke{-1};
  std::thread waiter;
  {
    SlotUnlock unlock;
    waiter = std::thread([&] {
      SlotBinding bind(slot);
      woke = LockGame::wait(LockGame::arm(Gate::arrival)) == GateOutcome::timedOut ? 0 : 1;
    });
    ASSERT_TRUE(eventually([&] { return clock->waiters() == 1; }));
    // The limit is 500 ms: at 499 the result is still -1, and one more millisecond turns it to 0.
    clock->advance(499);
    EXPECT_EQ(woke, -1);
    clock->advance(1);
    ASSERT_TRUE(eventually([&] { return woke.load() != -1; }));
    waiter.join();
  }
  EXPECT_EQ(woke, 0);

  TileMap::st().isGoMap = true;
  GateTicket ticket = LockGame::arm(Gate::sell);
  LockGame::resetAllGates();
  for (size_t g = 0; g < LockGameState::kGates; ++g)
    EXPECT_FALSE(LockGame::isWaiting(static_cast<Gate>(g)));
  // The ticket was armed before the reset, so its wait returns cancelled at once, though nobody
  // advances the clock.
  EXPECT_EQ(LockGame::wait(ticket), GateOutcome::cancelled);
  EXPECT_FALSE(TileMap::st().isGoMap);
  LogCapture log;
  LockGame::notifyNoItemList();
  EXPECT_EQ(log.out(), "NotifyDV\n");
}

}  // namespace
}  // namespace qel::test
