// The in-game screen's state under its three kinds of threads, each holding the slot lock for a
// step: a reader filling and clearing the lists, sorting the skills and placing the camera,
// the window thread updating the screen, and auto-play threads reading the lists and the
// shortcuts.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "autoplay/Code.h"
#include "screen/GameScr.h"
#include "world/CharCountDown.h"
#include "world/CharTestSupport.h"
#include "world/ItemMap.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel {
namespace {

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
      GameScr::gameAA(i, 500);
      GameScr::gameAA("-1", c->cx, c->cy, 0);
      auto cd = std::make_shared<CharCountDown>(static_cast<int16_t>(i), -1, "t", 1);
      cd->endTime = Clock::now();
      s.vCountDown.addElement(cd);
      auto skill = std::make_shared<Skill>();
      skill->template_ = templates[static_cast<size_t>((i * 5) % 8)];
      Char::gI().vSkillFight.addElement(skill);
      GameScr::gameAZ();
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
      test::SlotLock lock(slot);
      shown->update();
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
  Code::st().fieldCB->request_stop();
  SendQueue::gI().clear();
}

}  // namespace
}  // namespace qel
