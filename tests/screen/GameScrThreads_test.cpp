// The in-game screen's state under its three kinds of threads, each holding the slot lock for a
// step: a reader filling and clearing the lists, sorting the skills and placing the camera,
// the window thread updating the screen, and auto-play threads reading the lists and the
// shortcuts; then the windows opened and closed by a reader and an auto-play thread while the
// window thread paints and takes keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "autoplay/Code.h"
#include "screen/GameScr.h"
#include "screen/GameScrPaintTestSupport.h"
#include "world/CharCountDown.h"
#include "world/CharTestSupport.h"
#include "world/ItemMap.h"
#include "world/ItemStands.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel {
namespace {

// A window thread leaves the lock free between frames, as the frame pacing does; a loop that
// takes it back at once starves the other threads' bounded takes on a loaded machine.
void betweenFrames() {
  std::this_thread::sleep_for(std::chrono::microseconds(300));
}

class ScreenThreadsTest : public test::CharModelTest {};

TEST_F(ScreenThreadsTest, ReaderWindowAndWorkerShareTheLists) {
  test::setCanvasSize(400, 300);
  GameScr::loadCamera(false);
  std::vector<std::shared_ptr<SkillTemplate>> templates;
  for (int id = 0; id < 8; ++id) {
    auto t = std::make_shared<SkillTemplate>();
    t->id = static_cast<int8_t>(id);
    t->type = 1;
    templates.push_back(t);
  }
  screen().exps = {100, 200, 400};
  auto shown = std::make_shared<GameScr>();
  shown->switchToMe();  // starts the slot's worker too
  constexpr int kRounds = 300;
  std::atomic<bool> readerDone{false};

  SlotUnlock unlock;  // the fixture's hold, given up while the threads run
  std::thread reader([&] {
    for (int i = 0; i < kRounds; ++i) {
      test::SlotLock lock(slot);
      auto& s = GameScr::st();
      auto c = std::make_shared<Char>();
      c->charID = i;
      c->cx = 10 * (i % 40);
      c->cy = 100;
      s.vCharInMap.addElement(c);
      auto item = std::make_shared<ItemMap>(i, 0, 0, 0, 20, 0);
      item->status = static_cast<int8_t>(i % 3);
      s.vItemMap.addElement(item);
      GameScr::addLantern(i, 500);
      GameScr::startFlyText("-1", c->cx, c->cy, 0);
      auto cd = std::make_shared<CharCountDown>(static_cast<int16_t>(i), -1, "t", 1);
      cd->endTime = Clock::now();
      s.vCountDown.addElement(cd);
      auto skill = std::make_shared<Skill>();
      skill->template_ = templates[static_cast<size_t>((i * 5) % 8)];
      Char::gI().vSkillFight.addElement(skill);
      GameScr::sortFightSkills();
      GameScr::setLevel_Exp(i * 3, true);
      if (i % 10 == 0) {
        GameScr::onKSkill({});
        GameScr::onOSkill(test::bytes({1, 2, 3}));
        SendQueue::gI().clear();
      }
      if (i % 25 == 24) {
        GameScr::resetAllvector();
        GameScr::loadCamera(false);
        GameScr::gI().loadGameScr();
        Char::gI().vSkillFight.removeAllElements();
      }
    }
    readerDone = true;
  });
  std::atomic<int> seen{0};
  std::thread worker([&] {
    do {
      test::SlotLock lock(slot);
      auto& s = GameScr::st();
      for (int i = 0; i < s.vCharInMap.size(); ++i)
        if (auto c = elementOrNull(s.vCharInMap, i)) seen += c->charID >= 0 ? 1 : 0;
      GameScr::findCharByName("nobody");
      GameScr::findCharInMap(5);
      for (const auto& k : s.onScreenSkill)
        if (k) seen += 1;
      SlotUnlock rest;
      std::this_thread::yield();
    } while (!readerDone);
  });
  {
    test::WindowThreadScope window;
    while (!readerDone) {
      {
        test::SlotLock lock(slot);
        shown->update();
      }
      betweenFrames();
    }
  }
  reader.join();
  worker.join();
  test::SlotLock lock(slot);
  shown->update();
  // Each round's list walks left the lists consistent: no entry is empty.
  for (const auto& c : screen().vCharInMap.snapshot()) EXPECT_TRUE(c);
  for (const auto& it : screen().vItemMap.snapshot()) EXPECT_TRUE(it);
  EXPECT_TRUE(screen().vCountDown.isEmpty());
  Code::st().isAuto = false;
  Code::st().workerThread->request_stop();
  SendQueue::gI().clear();
}

class WindowThreadsTest : public test::PaintTest {
 protected:
  static constexpr int kItems = 4;  // bag items of slots 6 to 9 that move to working slots
  // Every place an item can be: the bag, the working slots, the trade offer.
  static std::vector<std::shared_ptr<Item>> everywhere() {
    auto& s = GameScr::st();
    std::vector<std::shared_ptr<Item>> out;
    for (const auto* a : {&me().arrItemBag, &s.arrItemUpGrade, &s.arrItemSplit, &s.arrItemTradeMe})
      for (const auto& i : *a)
        if (i) out.push_back(i);
    for (const auto* i : {&s.itemUpGrade, &s.itemSplit})
      if (*i) out.push_back(*i);
    return out;
  }
  // Moves the item of bag slot `from` into a slot while its window is open.
  static void place(std::vector<std::shared_ptr<Item>>& slots, size_t at, int from) {
    auto& bag = me().arrItemBag;
    auto& item = bag[static_cast<size_t>(from)];
    if (!item || at >= slots.size() || slots[at]) return;
    slots[at] = item;
    item.reset();
  }
};

TEST_F(WindowThreadsTest, WindowsOpenAndCloseUnderTheReaderAutoPlayAndWindowThreads) {
  me().arrItemBag.assign(12, nullptr);
  for (int i = 6; i < 6 + kItems; ++i) {
    auto item = std::make_shared<Item>();
    item->indexUI = i;
    me().arrItemBag[static_cast<size_t>(i)] = item;
  }
  GameScr& gs = *screen;
  constexpr int kRounds = 200;
  std::atomic<int> running{2};
  SlotUnlock unlock;  // the fixture's hold, given up while the threads run
  // A reader: the server opens a crafting window, the player's items go into it, a trade opens
  // over it (closing it) and gets an offer.
  std::thread reader([&] {
    for (int i = 0; i < kRounds; ++i) {
      {
        test::SlotLock lock(slot);
        gs.doOpenUI(i % 2 == 0 ? 10 : 44);
      }
      {
        test::SlotLock lock(slot);
        auto& s = GameScr::st();
        if (s.isPaintUpGrade) {
          place(s.arrItemUpGrade, 0, 6);
          if (!s.itemUpGrade) std::swap(s.itemUpGrade, me().arrItemBag[7]);
        }
        if (s.isPaintTinhLuyen) place(s.arrItemSplit, 3, 8);
      }
      {
        test::SlotLock lock(slot);
        gs.openTrade();
        place(GameScr::st().arrItemTradeMe, 1, 9);
      }
      if (i % 3 == 0) {
        test::SlotLock lock(slot);
        gs.resetButton();
      }
    }
    --running;
  });
  // An auto-play task: opens its shop, card flip or value picker and closes every window.
  std::thread task([&] {
    for (int i = 0; i < kRounds; ++i) {
      test::SlotLock lock(slot);
      gs.doOpenUI(i % 3 == 0 ? 2 : i % 3 == 1 ? 38 : 40);
      if (i % 2 == 0) gs.resetButton();
    }
    --running;
  });
  std::vector<std::string> torn;
  {
    test::WindowThreadScope window;
    for (int frame = 0; running > 0; ++frame) {
      test::SlotLock lock(slot);
      auto& s = GameScr::st();
      if (frame % 10 == 0) GameCanvas::st().keyPressedz[13] = true;  // the right soft key
      gs.updateKey();
      batch.clear();
      s.windowsPainted.clear();
      gs.paint(g);
      // No item doubled or lost, a trade window with both offers, a plain screen with its keys.
      const auto items = everywhere();
      if (items.size() != kItems) torn.push_back("items " + std::to_string(items.size()));
      if (s.isPaintTrade && (s.arrItemTradeMe.size() != 12 || s.arrItemTradeOrder.size() != 12))
        torn.push_back("trade offers");
      if (!GameScr::isPaintPopup() && (gs.left != gs.menu || gs.right != gs.cmdFocus))
        torn.push_back("soft keys");
      SlotUnlock pause;
      betweenFrames();
    }
  }
  reader.join();
  task.join();
  test::SlotLock lock(slot);
  EXPECT_TRUE(torn.empty()) << (torn.empty() ? "" : torn.front());
  gs.resetButton();
  EXPECT_EQ(everywhere().size(), static_cast<size_t>(kItems));
  for (int i = 6; i < 6 + kItems; ++i) EXPECT_TRUE(me().arrItemBag[static_cast<size_t>(i)]) << i;
  SendQueue::gI().clear();
}

// The command bar recomputed by a reader (a handler after a bag change) while the window thread
// takes keys, recomputes and paints, on the large-screen touch layout, over a shop and over the
// stall list (whose bar runs the stall entry's details action): each item's details go out
// once however often the bar runs, and the answers the reader hands in stop nothing they should
// not.
TEST_F(WindowThreadsTest, TheCommandBarUnderTheReaderAndWindowThreads) {
  ManualClockScope clock;
  auto& s = GameScr::st();
  GameScr& gs = *screen;
  GameCanvas::st().isTouchControlLargeScreen = true;
  GameCanvas::st().isTouchControlSmallScreen = false;
  me().arrItemBag.assign(6, nullptr);
  const auto good = [](int slot) {
    auto item = std::make_shared<Item>();
    item->typeUI = 2;
    item->indexUI = slot;
    item->itemId = 70 + slot;
    return item;
  };
  struct Case {
    const char* window;
    std::function<void()> open;
    int asks;  // the details request
    std::vector<test::Sent> details;
    int left;  // the left key back on the first item
  };
  const Case cases[] = {
      {"shop",
       [&] {
         s.arrItemWeapon.clear();
         for (int i = 0; i < 3; ++i) s.arrItemWeapon.push_back(good(i));
         gs.doOpenUI(2);
       },
       42,
       {{42, {2, 0}}, {42, {2, 1}}, {42, {2, 2}}},
       11092},
      {"stall list",
       [&] {
         s.arrItemStands.clear();
         for (int i = 0; i < 3; ++i) {
           auto stand = std::make_shared<ItemStands>();
           stand->item = good(i);
           s.arrItemStands.push_back(stand);
         }
         gs.doOpenUI(37);
       },
       104,
       {{104, {0, 0, 0, 70}}, {104, {0, 0, 0, 71}}, {104, {0, 0, 0, 72}}},
       1504},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    gs.resetButton();
    c.open();
    s.indexTitle = 1;
    SendQueue::gI().clear();
    constexpr int kRounds = 150;
    std::atomic<bool> done{false};
    std::vector<test::Sent> requests;
    {
      SlotUnlock unlock;  // the fixture's hold, given up while the threads run
      std::thread reader([&] {
        for (int i = 0; i < kRounds; ++i) {
          test::SlotLock lock(slot);
          GameScr::st().indexSelect = i % 3;
          gs.left.reset();
          gs.center.reset();
          gs.updateCommandForUI();
        }
        done = true;
      });
      {
        test::WindowThreadScope window;
        for (int frame = 0; !done; ++frame) {
          test::SlotLock lock(slot);
          if (frame % 4 == 0) GameCanvas::st().keyPressedz[6] = true;  // right
          gs.updateKey();
          gs.updateCommandForUI();
          batch.clear();
          gs.paint(g);
          for (test::Sent& r : sent()) requests.push_back(std::move(r));
          SlotUnlock pause;
          betweenFrames();
        }
      }
      reader.join();
    }
    for (test::Sent& r : sent()) requests.push_back(std::move(r));
    std::vector<test::Sent> details;
    for (const test::Sent& r : requests)
      if (r.command == c.asks) details.push_back(r);
    std::sort(details.begin(), details.end(),
              [](const test::Sent& a, const test::Sent& b) { return a.payload < b.payload; });
    EXPECT_EQ(details, c.details);
    // Back on the first item: its left key, and its details not asked again.
    s.indexSelect = 0;
    gs.updateCommandForUI();
    EXPECT_EQ(gs.left ? gs.left->idAction : 0, c.left);
    EXPECT_TRUE(sent().empty());
  }
  gs.resetButton();
  GameCanvas::st().isTouchControlLargeScreen = false;
}

}  // namespace
}  // namespace qel
