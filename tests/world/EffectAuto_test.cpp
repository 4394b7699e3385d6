// Auto effects: their template and picture requests with the retry times, play by loop count
// and end time, the two evictions and the paint, on the manual clock with the requests read from
// the send queue.
#include "world/EffectAuto.h"

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/MyImage.h"
#include "world/EffAtutoTemp.h"
#include "world/EffectBlob.h"
#include "world/EffectTestSupport.h"

namespace qel {
namespace {

using test::Sent;

// A template of three frames, each one 6 x 4 part at offset (dx, dy).
Bytes threeFrames(int dx = 3, int dy = 2) {
  return test::autoTemplate({{0, 0, 6, 4}, {6, 0, 6, 4}},
                            {{{dx, dy, 0}}, {{dx, dy, 1}}, {{dx, dy, 0}}}, {0, 1, 2});
}

class AutoEffectTest : public test::WorldTest {
 protected:
  static Sent askTemplate(int id) { return {-28, test::bytes({122, 1, id})}; }
  static Sent askImage(int id) { return {-28, test::bytes({122, 0, id})}; }
  std::shared_ptr<EffectAuto> start(int id, int8_t loop = 1, int seconds = 0, int dir = 1) {
    EffectAuto::playAt(static_cast<int16_t>(id), 100, 50, loop, seconds, dir);
    return std::dynamic_pointer_cast<EffectAuto>(effects().lastElement());
  }
  // Starts id and delivers both pieces, so that its next update plays.
  std::shared_ptr<EffectAuto> ready(int id, int8_t loop = 1, int seconds = 0, int dir = 1) {
    auto e = start(id, loop, seconds, dir);
    e->update();
    EffectAuto::storeTemplate(static_cast<int16_t>(id), threeFrames());
    EffectAuto::storeImage(static_cast<int16_t>(id), png(12, 4));
    sent();
    return e;
  }
  // The position after each update while the effect stays, and the update that removed it.
  std::pair<std::vector<int>, int> play(const std::shared_ptr<EffectAuto>& e, int most,
                                        int stepMs = 0) {
    std::vector<int> f;
    for (int n = 1; n <= most; ++n) {
      clock->advance(stepMs);
      e->update();
      if (!effects().contains(e)) return {f, n};
      f.push_back(e->f);
    }
    return {f, 0};
  }
};

TEST_F(AutoEffectTest, TemplateIsAskedForAtOnceThenAfterMoreThanThreeSeconds) {
  auto e = start(4);
  e->update();
  EXPECT_EQ(sent(), (std::vector<Sent>{askTemplate(4)}));
  for (int ms = 0; ms < 3000; ms += 1000) {
    clock->advance(1000);
    e->update();
  }
  EXPECT_TRUE(sent().empty());  // 3000 ms
  clock->advance(1);
  e->update();
  e->update();
  EXPECT_EQ(sent(), (std::vector<Sent>{askTemplate(4)}));
  EXPECT_EQ(e->f, 0);
  e->paint(g);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(AutoEffectTest, PictureIsAskedForOnceTheTemplateIsThereThenEverySixSeconds) {
  auto e = start(4);
  e->update();
  sent();
  EffectAuto::storeTemplate(4, threeFrames());
  e->update();
  EXPECT_EQ(sent(), (std::vector<Sent>{askImage(4)}));
  clock->advance(6000);
  e->update();
  EXPECT_TRUE(sent().empty());
  clock->advance(1);
  e->update();
  EXPECT_EQ(sent(), (std::vector<Sent>{askImage(4)}));
  // An undecodable answer leaves the holder without a picture; the retry rule goes on.
  EffectAuto::storeImage(4, test::bytes({1, 2, 3}));
  e->update();
  EXPECT_EQ(e->f, 0);
  EffectAuto::storeImage(4, png(12, 4));
  e->update();
  EXPECT_EQ(e->f, 1);
  EXPECT_TRUE(sent().empty());
}

TEST_F(AutoEffectTest, StoredPictureRecordIsUsedBeforeTheServer) {
  RMS::saveRMS("effauto 5", png(12, 4));
  auto e = start(5);
  e->update();
  EffectAuto::storeTemplate(5, threeFrames());
  sent();
  e->update();
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(e->f, 1);
}

TEST_F(AutoEffectTest, LoopCountsAndEndTimes) {
  int id = 7;  // each case its own id, its pieces arriving after its first update
  struct Case {
    int8_t loop;
    int seconds, stepMs;
    std::vector<int> positions;
    int removedAt;
  };
  for (const Case& c :
       {Case{1, 0, 0, {1, 2}, 3}, Case{0, 0, 0, {1, 2}, 3}, Case{2, 0, 0, {1, 2, 0, 1, 2}, 6},
        Case{3, 2, 500, {1, 2, 0, 1, 2}, 6},  // the first pass end after 2 s
        Case{-1, 0, 0, std::vector<int>(30), 0}}) {
    auto e = ready(id++, c.loop, c.seconds);
    auto [positions, removedAt] = play(e, 30, c.stepMs);
    EXPECT_EQ(removedAt, c.removedAt) << int{c.loop};
    if (c.removedAt) {
      EXPECT_EQ(positions, c.positions) << int{c.loop};
    }
  }
  // Seconds of 1 or more give an end time (the product in 32 bits), otherwise none.
  EXPECT_EQ(start(3, 1, 2)->endTime, Clock::now() + 2000);
  EXPECT_EQ(start(3, 1, 0)->endTime, -1);
  EXPECT_TRUE(start(3, -2, -5)->isInfinite_loop);
}

TEST_F(AutoEffectTest, OutOfRangeIdIsRefusedAtTheStart) {
  for (int id : {-1, 20, 255}) EXPECT_THROW(start(id), GameError) << id;
  EXPECT_EQ(effects().size(), 0);
  EXPECT_NO_THROW(start(19));
  // An update that fails prints its line and keeps the effect as it was.
  auto broken = std::make_shared<EffectAuto>();
  broken->id = 25;
  effects().addElement(broken);
  LogCapture log;
  broken->update();
  EXPECT_TRUE(log.outHas("Err update effauto:"));
  EXPECT_TRUE(effects().contains(broken));
}

TEST_F(AutoEffectTest, TemplateStoreNeedsItsPlaceholderAndKeepsTheFirstTemplate) {
  EXPECT_THROW(EffectAuto::storeTemplate(8, threeFrames()), GameError);
  EXPECT_FALSE(EffectAuto::st().dataEffAuto.get("8"));
  auto e = start(8);
  e->update();
  auto placeholder = EffectAuto::st().dataEffAuto.get("8");
  ASSERT_TRUE(placeholder);
  EXPECT_FALSE(placeholder->frameRunning);
  EXPECT_THROW(EffectAuto::storeTemplate(8, std::nullopt), GameError);
  EXPECT_THROW(EffectAuto::storeTemplate(8, test::bytes({1, 0})), GameError);
  EXPECT_EQ(EffectAuto::st().dataEffAuto.get("8"), placeholder);
  EffectAuto::storeTemplate(8, threeFrames());
  auto loaded = EffectAuto::st().dataEffAuto.get("8");
  EXPECT_EQ(loaded->frameRunning, (std::vector<int16_t>{0, 1, 2}));
  EffectAuto::storeTemplate(8, test::autoTemplate({}, {}, {5}));
  EXPECT_EQ(EffectAuto::st().dataEffAuto.get("8"), loaded);
}

TEST_F(AutoEffectTest, TemplateParser) {
  struct Case {
    const char* name;
    Bytes data;
    bool ok;
  };
  Bytes whole = threeFrames();
  for (const Case& c : {Case{"whole", whole, true},
                        Case{"trailing bytes ignored",
                             [&] {
                               Bytes b = whole;
                               b.push_back(7);
                               return b;
                             }(),
                             true},
                        Case{"cut short", Bytes(whole.begin(), whole.end() - 1), false},
                        Case{"negative parts", test::bytes({-1}), false},
                        Case{"negative frames", test::bytes({0, -1, -1}), false},
                        Case{"negative frame parts", test::bytes({0, 0, 1, -2}), false},
                        Case{"negative sequence", test::bytes({0, 0, 0, -128, 0}), false},
                        Case{"empty", Bytes{}, false}}) {
    EXPECT_EQ(EffectAuto::parseTemplate(1, c.data) != nullptr, c.ok) << c.name;
  }
  auto t =
      EffectAuto::parseTemplate(1, test::autoTemplate({{1, 2, 250, 4}}, {{{-3, 400, -56}}}, {9}));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->imginfo[0].w, 250);
  EXPECT_EQ(t->frameEffAuto[0].dy[0], 400);
  EXPECT_EQ(t->frameEffAuto[0].idImg[0], -56);
  EXPECT_EQ(t->timerequest, 0);
  EXPECT_EQ(t->timeUse, Clock::now());
}

TEST_F(AutoEffectTest, PictureForAnIdNobodyAskedForIsHeldAndShared) {
  EffectAuto::storeImage(6, png(12, 4));
  auto a = start(6), b = start(6);
  a->update();
  EffectAuto::storeTemplate(6, threeFrames());
  sent();
  a->update();
  b->update();
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(a->img, b->img);
  EXPECT_EQ(a->f, 1);
  EXPECT_EQ(b->f, 1);
}

TEST_F(AutoEffectTest, EvictionsOfUnusedPicturesAndOldTemplates) {
  auto e = ready(2, -1);
  e->update();
  EffectAuto::storeImage(9, png(4, 4));  // never used
  auto unused = EffectAuto::st().imgEffAuto.get("9");
  unused->img->getTexture();
  clock->advance(60'000);
  e->update();
  EffectAuto::evictImages();
  EXPECT_TRUE(EffectAuto::st().imgEffAuto.get("9"));
  clock->advance(1);
  e->update();
  EffectAuto::evictImages();
  EXPECT_FALSE(EffectAuto::st().imgEffAuto.get("9"));
  EXPECT_FALSE(unused->img->texture);
  EXPECT_TRUE(EffectAuto::st().imgEffAuto.get("2"));  // in use

  // Templates go ten minutes after they were made, even in use.
  clock->advance(600'000 - 60'001);
  EffectAuto::evictTemplates();
  EXPECT_TRUE(EffectAuto::st().dataEffAuto.get("2"));
  clock->advance(1);
  EffectAuto::evictTemplates();
  EXPECT_FALSE(EffectAuto::st().dataEffAuto.get("2"));
  const int f = e->f;
  e->update();
  EXPECT_EQ(sent(), (std::vector<Sent>{askTemplate(2)}));
  e->update();
  EXPECT_EQ(e->f, f);  // stands still until the template is back
  e->paint(g);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(AutoEffectTest, PaintDrawsTheFramePartsAsRegions) {
  auto e = ready(1, -1, 0, 1);
  e->update();  // position 1: frame 1, part 1 (x0 6)
  e->paint(g);
  auto q = drawn();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].bounds().x, 103);
  EXPECT_EQ(q[0].bounds().y, 51);
  EXPECT_EQ(q[0].bounds().w, 6);
  EXPECT_FALSE(mirrored(q[0]));
  EXPECT_FLOAT_EQ(std::min(q[0].v[0].u, q[0].v[2].u), 0.5f);
  e->dir = 0;
  e->paint(g);
  q = drawn();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].bounds().x, 97 - 6);  // top-right corner at x - dx
  EXPECT_TRUE(mirrored(q[0]));

  // A frame number outside the frames or a part index outside the parts draws nothing.
  auto& t = EffectAuto::st().arrEffAtutoTemplate[1];
  t->frameRunning = std::vector<int16_t>{0, 7, -1};
  e->f = 1;
  e->paint(g);
  e->f = 2;
  e->paint(g);
  EXPECT_TRUE(drawn().empty());
  t->frameEffAuto[0].idImg = {-56};
  e->f = 0;
  e->paint(g);
  EXPECT_TRUE(drawn().empty());
}

}  // namespace
}  // namespace qel
