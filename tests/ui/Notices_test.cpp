// The server-notice ticker and the personal notice strip, frame by frame: the slide, the hold of
// speed + 1 updates, the scroll steps with their thresholds, the pause and the take; repeats,
// merges (digits stop only the strip's), the 200-character cap, the queue of 11; the band's
// height, place and the strip's box; a slot that is never painted runs the same cycle.
#include <gtest/gtest.h>

#include <thread>

#include "ui/Dialog.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/WidgetTestSupport.h"
#include "ui/mResources.h"

namespace qel {
namespace {

class NoticesTest : public test::WidgetTest {
 protected:
  static const mFont& yellow() { return mFont::tahoma_7b_yellow(); }
  // Updates until the cycle reaches state p1 (at most `limit` updates); the count taken.
  template <class Step>
  static int until(NoticeLine& line, int p1, Step step, int limit = 2000) {
    int n = 0;
    while (line.p1 != p1 && n < limit) {
      step();
      ++n;
    }
    return n;
  }
  static std::vector<std::string> waiting(const NoticeLine& line) {
    std::vector<std::string> v;
    for (const auto& i : line.infoWaitToShow.snapshot()) v.push_back(i->s);
    return v;
  }
};

TEST_F(NoticesTest, TickerSlidesHoldsScrollsPausesAndTakes) {
  InfoState& s = Info::st();
  EXPECT_EQ(s.hI, 15);  // before the first update
  Info::addInfo("Short", 5, yellow());
  Info::tick();  // take
  ASSERT_TRUE(s.info);
  EXPECT_EQ(s.p1, 0);
  EXPECT_EQ(s.x, 240);
  EXPECT_EQ(s.hI, 20);
  EXPECT_EQ(s.strWidth, yellow().getWidth("Short"));
  // Slide in by a third of the way each update (truncating toward zero) until within 3 pixels.
  std::vector<int> xs;
  while (s.p1 == 0 && xs.size() < 50) {
    Info::tick();
    xs.push_back(s.x);
  }
  EXPECT_EQ(xs, (std::vector<int>{161, 108, 73, 50, 34, 24, 17, 12, 9, 7, 6, 5, 4}));
  EXPECT_EQ(s.p1, 2);
  // Hold: speed + 1 updates, then the first scroll step on the next one.
  EXPECT_EQ(until(s, 3, [] { Info::tick(); }), 6);
  EXPECT_EQ(s.x, 4);
  Info::tick();
  EXPECT_EQ(s.x, -2);  // a short text leaves at 6 pixels a tick
  // Out once its right end is left of limLeft; then 11 ticks of pause; then the take finds
  // nothing and the ticker goes idle.
  until(s, 4, [] { Info::tick(); });
  EXPECT_LT(s.x + s.strWidth, s.limLeft);
  EXPECT_EQ(until(s, 5, [] { Info::tick(); }), 11);
  EXPECT_TRUE(s.info);  // still the last one shown, until the take
  Info::tick();
  EXPECT_FALSE(s.info);
  EXPECT_EQ(s.hI, 0);
}

TEST_F(NoticesTest, ScrollStepsFollowTheirThresholds) {
  struct Case {
    const char* what;
    bool ticker;
    int margin;
  };
  for (Case c : {Case{"ticker", true, 160}, Case{"strip", false, 20}}) {
    SCOPED_TRACE(c.what);
    NoticeLine& line = c.ticker ? static_cast<NoticeLine&>(Info::st()) : InfoMe::st();
    auto update = [&] { c.ticker ? Info::tick() : InfoMe::tick(); };
    const std::string text(60, 'W');  // wider than the screen
    if (c.ticker)
      Info::addInfo(text, 0, yellow());
    else
      InfoMe::addInfo(text, 0, yellow());
    until(line, 3, update);
    int steps2 = 0;
    while (line.p1 == 3) {
      const int before = line.x;
      const bool fast = line.limLeft + 240 - c.margin > before + line.strWidth;
      update();
      ASSERT_EQ(line.x - before, fast ? -6 : -2) << "at x " << before;
      if (!fast) ++steps2;
    }
    EXPECT_GT(steps2, 0);  // a long text creeps first
  }
}

TEST_F(NoticesTest, RepeatsDropAndLikeTextsMerge) {
  struct Case {
    const char* what;
    bool ticker;
    std::string first, second, shown;
  };
  const std::string reward = "Bạn nhận được 100 xu";
  for (const Case& c : {
           Case{"ticker merges through digits", true, reward, "Bạn nhận được 150 xu",
                reward + ", 50 xu"},
           Case{"strip stops at the first digit", false, reward, "Bạn nhận được 150 xu",
                reward + ", 150 xu"},
           Case{"the first differing character", false, "Bạn bị đuổi ra khỏi nhóm",
                "Bạn bị đánh bại", "Bạn bị đuổi ra khỏi nhóm, ánh bại"},
           Case{"exactly the first 8 characters", false, "Ai đó nói rằng", "Ai đó nó",
                "Ai đó nói rằng, "},
           Case{"never before index 7", false, "12345678abc", "12345678xyz", "12345678abc, 8xyz"},
       }) {
    SCOPED_TRACE(c.what);
    InfoState& ti = Info::st();
    InfoMeState& me = InfoMe::st();
    NoticeLine& line = c.ticker ? static_cast<NoticeLine&>(ti) : me;
    auto post = [&](const std::string& t) {
      c.ticker ? Info::addInfo(t, 20, yellow()) : InfoMe::addInfo(t, 20, yellow());
    };
    auto update = [&] { c.ticker ? Info::tick() : InfoMe::tick(); };
    ti = InfoState{};
    me = InfoMeState{};
    post(c.first);
    update();
    until(line, 2, update);
    for (int i = 0; i < 5; ++i) update();
    post(c.second);
    ASSERT_TRUE(line.info);
    EXPECT_EQ(line.info->s, c.shown);
    EXPECT_EQ(line.p2, 0);  // the hold starts again
    EXPECT_EQ(line.strWidth, yellow().getWidth(c.shown));
    post(c.shown);  // a repeat of the shown text
    EXPECT_TRUE(line.infoWaitToShow.isEmpty());
    until(line, 5, update);
  }
}

TEST_F(NoticesTest, TheStripQueuesWhatComesWhileScrollingOut) {
  InfoMeState& s = InfoMe::st();
  InfoMe::addNotice("Bạn nhận được 1 vàng");
  InfoMe::tick();
  until(s, 3, [] { InfoMe::tick(); });
  InfoMe::addNotice("Bạn nhận được 2 vàng");
  InfoMe::addNotice("Bạn nhận được 3 vàng");  // merged into the waiting one
  InfoMe::addNotice("Ngắn");
  InfoMe::addNotice("Ngắn");  // shorter than 8: never merged, repeats still dropped
  EXPECT_EQ(waiting(s), (std::vector<std::string>{"Bạn nhận được 2 vàng, 3 vàng", "Ngắn"}));
  EXPECT_EQ(s.info->s, "Bạn nhận được 1 vàng");
  // During the pause the shown text still absorbs its repeat.
  until(s, 4, [] { InfoMe::tick(); });
  InfoMe::addNotice("Bạn nhận được 1 vàng");
  EXPECT_EQ(s.infoWaitToShow.size(), 2);
}

TEST_F(NoticesTest, AMergeNeverMakesANoticeLongerThan200Characters) {
  for (bool ticker : {true, false}) {
    SCOPED_TRACE(ticker ? "ticker" : "strip");
    NoticeLine& line = ticker ? static_cast<NoticeLine&>(Info::st()) : InfoMe::st();
    auto post = [&](const std::string& t) {
      ticker ? Info::addInfo(t, 20, yellow()) : InfoMe::addInfo(t, 20, yellow());
    };
    // A stream of like lines while one is shown: each grows it until the cap, then queues.
    post("Người chơi: câu thứ 0");
    ticker ? Info::tick() : InfoMe::tick();
    for (int i = 1; i <= 40; ++i) post("Người chơi: lời " + std::string(10, 'a' + i % 26));
    ASSERT_TRUE(line.info);
    EXPECT_LE(u16len(line.info->s), NoticeLine::kMaxMerged);
    EXPECT_GT(u16len(line.info->s), NoticeLine::kMaxMerged - 40);
    ASSERT_FALSE(line.infoWaitToShow.isEmpty());
    for (const std::string& w : waiting(line)) EXPECT_LE(u16len(w), NoticeLine::kMaxMerged);
    line.info.reset();
    line.infoWaitToShow.removeAllElements();
    line.p1 = 5;
  }
}

TEST_F(NoticesTest, TheTwelfthPostLosesTheOldestWaiting) {
  for (bool ticker : {true, false}) {
    SCOPED_TRACE(ticker ? "ticker" : "strip");
    NoticeLine& line = ticker ? static_cast<NoticeLine&>(Info::st()) : InfoMe::st();
    std::vector<std::string> posted;
    for (int i = 0; i < 12; ++i) {
      // No two share their first 8 characters.
      std::string t = std::string(1, static_cast<char>('A' + i)) + " thông báo";
      posted.push_back(t);
      ticker ? Info::addInfo(t, 20, yellow()) : InfoMe::addInfo(t, 20, yellow());
    }
    EXPECT_EQ(waiting(line), std::vector<std::string>(posted.begin() + 1, posted.end()));
  }
}

TEST_F(NoticesTest, TheTakeDropsEachWaitingRepeatOfTheShownText) {
  InfoState& s = Info::st();
  Info::addInfo("Một thông báo", 0, yellow());
  Info::tick();
  s.infoWaitToShow.addElement(std::make_shared<InfoItem>("Một thông báo", &yellow(), 0));
  s.infoWaitToShow.addElement(std::make_shared<InfoItem>("Một thông báo", &yellow(), 0));
  until(s, 5, [] { Info::tick(); });
  Info::tick();
  EXPECT_EQ(s.infoWaitToShow.size(), 1);
  EXPECT_EQ(s.p1, 5);
  Info::tick();
  EXPECT_EQ(s.infoWaitToShow.size(), 0);
  EXPECT_EQ(s.p1, 5);
  Info::tick();
  EXPECT_FALSE(s.info);
}

TEST_F(NoticesTest, TheBandSitsUnderThePlayTimeNotice) {
  for (bool banner : {false, true}) {
    SCOPED_TRACE(banner);
    batch.clear();
    Info::st() = InfoState{};
    canvas().isKiemduyet = banner;
    Info::addInfo("Thông báo máy chủ", 150, yellow());
    Info::tick();
    Info::paint(g);
    const int y = banner ? 16 : 0;
    auto quads = batch.quads();
    ASSERT_FALSE(quads.empty());
    RectF band = quads[0].bounds();
    EXPECT_EQ(band.x, 0);
    EXPECT_EQ(band.y, y);
    EXPECT_EQ(band.w, 240);
    EXPECT_EQ(band.h, 20);
    const Recorded* text = textMark("Thông báo máy chủ");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->x, 240);
  }
}

TEST_F(NoticesTest, TheStripsBoxFollowsTheSlotsWidth) {
  struct Case {
    int w;
    int left, width;
  };
  for (Case c : {Case{449, 80, 449 - 170}, Case{450, 130, 450 - 260}}) {
    SCOPED_TRACE(c.w);
    test::setCanvasSize(c.w, 320);
    InfoMeState& s = InfoMe::st();
    s.info.reset();
    s.p1 = 5;
    InfoMe::addNotice("Không đủ MP để sử dụng");
    EXPECT_EQ(s.limLeft, c.left + 2);
    until(s, 2, [] { InfoMe::tick(); });
    EXPECT_EQ(s.x, c.left + 4);  // held 2 pixels right of the box's inner edge
    batch.clear();
    InfoMe::paint(g);
    auto quads = batch.quads();
    ASSERT_FALSE(quads.empty());
    RectF frame = quads[0].bounds();
    EXPECT_EQ(frame.x, c.left);
    EXPECT_EQ(frame.y, 320 - 60 - 4);
    EXPECT_EQ(frame.w, c.width + 10);
    EXPECT_EQ(frame.h, 28);
    const Recorded* text = textMark("Không đủ MP để sử dụng");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->x, c.left + 4);
  }
  // No paint while a dialog with a centre command is open; the cycle runs on.
  canvas().currentDialog = std::make_shared<Dialog>();
  canvas().currentDialog->center = std::make_shared<Command>("OK", 1);
  batch.clear();
  InfoMe::paint(g);
  EXPECT_TRUE(batch.items.empty());
  canvas().currentDialog.reset();
}

TEST_F(NoticesTest, ASlotNeverPaintedRunsTheSameCycle) {
  // Two slots, the same posts and updates; only the first is painted.
  auto run = [&](bool paint) {
    std::vector<int> trace;
    InfoMeState& s = InfoMe::st();
    InfoMe::addNotice("Bạn nhận được 5 xu");
    for (int i = 0; i < 120; ++i) {
      InfoMe::tick();
      if (paint) InfoMe::paint(g);
      trace.push_back(s.x * 10 + s.p1);
    }
    return trace;
  };
  test::setCanvasSize(480, 320);
  std::vector<int> painted = run(true);
  Slot other{1};
  std::vector<int> unpainted;
  {
    SlotUnlock unlock;
    SlotScope scope(other);
    GameCanvas::st().instance = std::make_shared<GameCanvas>();
    test::setCanvasSize(480, 320);
    unpainted = run(false);
  }
  EXPECT_EQ(painted, unpainted);
}

TEST_F(NoticesTest, PostsFromAnotherThreadOfTheSlotHoldTheSlotLock) {
  // A reader of the slot posts while the window thread updates and paints.
  std::atomic<bool> done{false};
  std::thread reader([&] {
    for (int i = 0; i < 200; ++i) {
      test::SlotLock lock(slot);
      Info::addInfo("Thế giới: lời " + std::to_string(i % 7), 5, yellow());
      InfoMe::addNotice("Bạn nhận được " + std::to_string(i) + " xu");
    }
    done = true;
  });
  for (int i = 0; i < 2000 && !done; ++i) {
    Info::tick();
    InfoMe::tick();
    Info::paint(g);
    InfoMe::paint(g);
    SlotUnlock unlock;
    std::this_thread::yield();
  }
  {
    SlotUnlock unlock;
    reader.join();
  }
  for (NoticeLine* line :
       {static_cast<NoticeLine*>(&Info::st()), static_cast<NoticeLine*>(&InfoMe::st())}) {
    EXPECT_LE(line->infoWaitToShow.size(), NoticeLine::kMaxWaiting);
    if (line->info) {
      EXPECT_EQ(line->strWidth, line->info->f->getWidth(line->info->s));
    }
  }
}

}  // namespace
}  // namespace qel
