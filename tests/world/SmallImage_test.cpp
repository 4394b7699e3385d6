// Icons from the atlas or one by one, with their fetch and purge timing, and the effect images
// with their 10-second rule, on the manual clock; requests checked in the slot's send queue.
#include "world/SmallImage.h"

#include <gtest/gtest.h>

#include "net/SendQueue.h"
#include "net/Session_ME.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/mGraphics.h"
#include "support/TestSupport.h"
#include "world/GameData.h"

namespace qel {
namespace {

// A PNG of w x h opaque pixels.
Bytes png(int w, int h) {
  return test::pngBytes(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0x336699FF));
}

struct Entry {
  int sheet, x, y, w, h;
};

Bytes atlas(int count, const std::vector<Entry>& entries) {
  ByteWriter out;
  out.writeShort(count);
  for (const Entry& e : entries) {
    out.writeByte(e.sheet);
    out.writeShort(e.x);
    out.writeShort(e.y);
    out.writeShort(e.w);
    out.writeShort(e.h);
  }
  return out.take();
}

class IconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Image::clearCachesForTests();
    batch.begin();
  }
  void TearDown() override {
    queue().clear();
    Image::clearCachesForTests();
  }
  static SendQueue& queue() { return SendQueue::gI(); }
  // The ids of the icon requests queued since the last call.
  std::vector<int> iconRequests() {
    std::vector<int> ids;
    while (auto m = queue().pollFirst()) {
      ByteReader in(m->getData());
      if (m->command == -28 && in.readByte() == -115) ids.push_back(in.readInt());
    }
    return ids;
  }
  std::vector<int> effectRequests() {
    std::vector<int> ids;
    while (auto m = queue().pollFirst()) {
      ByteReader in(m->getData());
      if (m->command == 125 && in.readByte() == 1) ids.push_back(in.readShort());
    }
    return ids;
  }
  // Sheet k as a blank picture of w x h game pixels.
  static void sheet(int k, int w, int h) {
    SmallImage::st().imgbig[static_cast<size_t>(k)] = Image::_createImage(w, h);
  }

  test::TempHome home;
  ManualClockScope clock;
  Slot slot{0};
  SlotScope scope{slot};
  RecordingBatch batch{400, 400};
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(IconTest, AtlasRecordReading) {
  // Missing record: printed, no table.
  {
    LogCapture log;
    SmallImage s;
    EXPECT_FALSE(SmallImage::st().smallImg);
    EXPECT_TRUE(log.errHas("xq_image"));
  }
  RMS::saveRMS("xq_image", atlas(0, {}));
  SmallImage::loadAtlas();
  ASSERT_TRUE(SmallImage::st().smallImg);
  EXPECT_TRUE(SmallImage::st().smallImg->empty());

  // More entries promised than held: the entries present are used, the rest stay zero.
  RMS::saveRMS("xq_image", atlas(3, {{1, -2, 3, 40, 50}}));
  {
    LogCapture log;
    SmallImage::loadAtlas();
    EXPECT_FALSE(log.err().empty());
  }
  auto table = SmallImage::st().smallImg;
  ASSERT_EQ(table->size(), 3u);
  EXPECT_EQ((*table)[0], (std::array<int, 5>{1, -2, 3, 40, 50}));
  EXPECT_EQ((*table)[2], (std::array<int, 5>{0, 0, 0, 0, 0}));

  // A negative count leaves the previous table in force.
  RMS::saveRMS("xq_image", atlas(-1, {}));
  {
    LogCapture log;
    SmallImage::loadAtlas();
  }
  EXPECT_EQ(SmallImage::st().smallImg, table);
  // Sheet numbers are unsigned bytes.
  RMS::saveRMS("xq_image", atlas(1, {{200, 1, 2, 3, 4}}));
  SmallImage::loadAtlas();
  EXPECT_EQ((*SmallImage::st().smallImg)[0][0], 200);
}

TEST_F(IconTest, FitTestComparesEachValueWithTheSheet) {
  sheet(0, 100, 80);
  sheet(1, 100, 80);
  RMS::saveRMS("xq_image", atlas(8, {{0, 99, 0, 50, 10},
                                     {0, 100, 0, 50, 10},
                                     {0, 0, 79, 50, 79},
                                     {0, 0, 80, 50, 10},
                                     {5, 0, 0, 1, 1},
                                     {2, 0, 0, 1, 1},
                                     {1, 0, 0, 100, 10},
                                     {1, 10, 10, 20, 20}}));
  SmallImage::loadAtlas();
  const bool expected[] = {true, false, true, false, false, false, false, true};
  for (int id = 0; id < 8; ++id) EXPECT_EQ(SmallImage::fitsAtlas(id), expected[id]) << id;
  EXPECT_FALSE(SmallImage::fitsAtlas(8));  // id == count
  EXPECT_FALSE(SmallImage::fitsAtlas(-1));
  // Sheets are measured in game pixels.
  test::ZoomScope zoom(2);
  EXPECT_FALSE(SmallImage::fitsAtlas(0));  // 99 >= 100 / 2
  EXPECT_TRUE(SmallImage::fitsAtlas(7));
}

TEST_F(IconTest, AtlasIconsDrawFromTheirSheetWithoutTheCache) {
  sheet(1, 64, 64);
  RMS::saveRMS("xq_image", atlas(1, {{1, 8, 16, 10, 12}}));
  SmallImage::loadAtlas();
  SmallImage::drawSmallImage(g, 0, 50, 60, 0, 3);
  auto q = batch.quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].texture, SmallImage::st().imgbig[1]->getTexture());
  EXPECT_EQ(q[0].bounds().x, 45);
  EXPECT_EQ(q[0].bounds().y, 54);
  EXPECT_EQ(q[0].bounds().w, 10);
  EXPECT_EQ(SmallImage::st().imgNew.size(), 0);
  EXPECT_TRUE(SmallImage::isExitsImage(0));
  EXPECT_TRUE(iconRequests().empty());
  // Without the sheets (the world map holds them back) the id is fetched one by one.
  SmallImage::st().imgbig = {};
  SmallImage::drawSmallImage(g, 0, 50, 60, 0, 3);
  EXPECT_EQ(iconRequests(), std::vector<int>{0});
}

TEST_F(IconTest, IconFromItsRecordIsDrawnAtOnce) {
  RMS::saveRMS("77", png(12, 10));
  SmallImage::drawSmallImage(g, 77, 20, 20, 0, 0);
  auto q = batch.quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].bounds().w, 12);
  EXPECT_EQ(q[0].bounds().h, 10);
  EXPECT_TRUE(iconRequests().empty());

  RMS::saveRMS("78", png(4, 4));
  EXPECT_FALSE(SmallImage::isExitsImage(78));
  EXPECT_TRUE(SmallImage::isExitsImage(78));
  EXPECT_TRUE(iconRequests().empty());
}

TEST_F(IconTest, MissingIconIsAskedForOncePerMinute) {
  EXPECT_FALSE(SmallImage::isExitsImage(5));
  EXPECT_EQ(iconRequests(), std::vector<int>{5});
  for (int frame = 0; frame < 60; ++frame) {
    SmallImage::drawSmallImage(g, 5, 0, 0, 0, 0);
    EXPECT_TRUE(SmallImage::isExitsImage(5));  // between two requests it counts as present
    clock->advance(1000);
  }
  EXPECT_TRUE(batch.quads().empty());
  EXPECT_TRUE(iconRequests().empty());  // 60,000 ms after the request
  clock->advance(1);
  SmallImage::drawSmallImage(g, 5, 0, 0, 0, 0);
  EXPECT_EQ(iconRequests(), std::vector<int>{5});
  clock->advance(60'001);
  EXPECT_FALSE(SmallImage::isExitsImage(5));
  EXPECT_EQ(iconRequests(), std::vector<int>{5});

  // The answer makes it drawable and is written to its record; an answer that does not decode
  // is not kept.
  SmallImage::storeIcon(5, png(8, 8));
  SmallImage::drawSmallImage(g, 5, 0, 0, 0, 0);
  EXPECT_EQ(batch.quads().size(), 1u);
  EXPECT_EQ(RMS::loadRMS("5", RMS::Kind::data), png(8, 8));
  SmallImage::storeIcon(6, Bytes{});
  EXPECT_FALSE(SmallImage::st().imgNew.get(6)->img);
  EXPECT_EQ(RMS::loadRMS("6", RMS::Kind::data), std::nullopt);
}

TEST_F(IconTest, IdleIconsArePurgedAndFetchedAgainFromTheirRecord) {
  RMS::saveRMS("9", png(6, 6));
  RMS::saveRMS("10", png(6, 6));
  SmallImage::drawSmallImage(g, 9, 0, 0, 0, 0);
  SmallImage::drawSmallImage(g, 10, 0, 0, 0, 0);
  auto first = SmallImage::st().imgNew.get(10)->img;
  ASSERT_TRUE(first->texture);
  for (int i = 0; i < 3; ++i) {
    clock->advance(180'000);
    SmallImage::drawSmallImage(g, 9, 0, 0, 0, 0);  // drawn every 180,000 ms: kept
    SmallImage::releaseIdleIcons();
    EXPECT_TRUE(SmallImage::st().imgNew.get(9));
  }
  EXPECT_FALSE(SmallImage::st().imgNew.get(10));
  EXPECT_FALSE(first->texture);
  EXPECT_FALSE(first->pixmap);

  clock->advance(180'000);
  SmallImage::releaseIdleIcons();
  EXPECT_TRUE(SmallImage::st().imgNew.get(9));
  clock->advance(1);
  SmallImage::releaseIdleIcons();
  EXPECT_FALSE(SmallImage::st().imgNew.get(9));
  batch.clear();
  SmallImage::drawSmallImage(g, 9, 0, 0, 0, 0);
  EXPECT_EQ(batch.quads().size(), 1u);
  EXPECT_TRUE(iconRequests().empty());
}

// The draws of one paint stamp the clock read when it opened (a nested paint keeps it); a missing
// icon is still asked for again on the clock itself.
TEST_F(IconTest, DrawsOfOnePaintStampTheClockReadWhenItOpened) {
  RMS::saveRMS("9", png(6, 6));
  const int64_t opened = Clock::now();
  {
    const SmallImage::PaintClock paint;
    clock->advance(500);
    {
      const SmallImage::PaintClock inner;
      SmallImage::drawSmallImage(g, 9, 0, 0, 0, 0);
    }
    SmallImage::drawSmallImageFrame(g, 9, 0, 0, 0, 0, 1);
    EXPECT_EQ(SmallImage::st().imgNew.get(9)->timeUse, opened);
    EXPECT_FALSE(SmallImage::isExitsImage(5));
    EXPECT_EQ(iconRequests(), std::vector<int>{5});
    clock->advance(60'000);
    SmallImage::drawSmallImage(g, 5, 0, 0, 0, 0);
    EXPECT_TRUE(iconRequests().empty());
    clock->advance(1);
    SmallImage::drawSmallImage(g, 5, 0, 0, 0, 0);
    EXPECT_EQ(iconRequests(), std::vector<int>{5});
  }
  clock->advance(10);
  SmallImage::drawSmallImage(g, 9, 0, 0, 0, 0);
  EXPECT_EQ(SmallImage::st().imgNew.get(9)->timeUse, Clock::now());
}

// Within one paint, an icon drawn again, tested again or drawn as a frame draws what it would
// draw outside one after each change: a new picture stored, bytes that do not decode, a purge,
// the atlas read and the sheets let go.
TEST_F(IconTest, APaintDrawsEachChangeOfAnIconItHasDrawn) {
  RMS::saveRMS("9", png(6, 6));
  auto width = [&](int id) {
    batch.clear();
    SmallImage::drawSmallImage(g, id, 0, 0, 0, 0);
    auto q = batch.quads();
    return q.empty() ? 0 : static_cast<int>(q[0].bounds().w);
  };
  const SmallImage::PaintClock paint;
  EXPECT_EQ(width(9), 6);
  EXPECT_TRUE(SmallImage::isExitsImage(9));
  EXPECT_EQ(width(9), 6);
  SmallImage::storeIcon(9, png(8, 8));
  EXPECT_EQ(width(9), 8);
  batch.clear();
  SmallImage::drawSmallImageFrame(g, 9, 0, 0, 0, 0, 0);
  EXPECT_EQ(batch.quads().size(), 1u);
  SmallImage::storeIcon(9, Bytes{1, 2, 3});
  EXPECT_EQ(width(9), 0);
  EXPECT_EQ(iconRequests(), std::vector<int>{9});
  SmallImage::storeIcon(9, png(5, 5));
  EXPECT_EQ(width(9), 5);
  // Purged (it was last drawn when the paint opened): read again from its record.
  RMS::saveRMS("9", png(7, 7));
  clock->advance(SmallImage::kIdleReleaseMs + 1);
  SmallImage::releaseIdleIcons();
  EXPECT_FALSE(SmallImage::st().imgNew.get(9));
  EXPECT_EQ(width(9), 7);
  // An atlas read that holds it: drawn from its sheet; one read again without it: one by one.
  sheet(1, 64, 64);
  RMS::saveRMS("xq_image", atlas(10, {{}, {}, {}, {}, {}, {}, {}, {}, {}, {1, 8, 16, 10, 12}}));
  SmallImage::loadAtlas();
  EXPECT_EQ(width(9), 10);
  EXPECT_TRUE(SmallImage::isExitsImage(9));
  RMS::saveRMS("xq_image", atlas(1, {{1, 8, 16, 10, 12}}));
  SmallImage::loadAtlas();
  EXPECT_EQ(width(9), 7);
}

TEST_F(IconTest, CentredDrawPicksOneOfThreeFramesOfATallIcon) {
  RMS::saveRMS("40", png(10, 36));
  RMS::saveRMS("41", png(10, 35));
  SmallImage::drawSmallImageFrame(g, 40, 100, 100, 0, 3, 2);
  SmallImage::drawSmallImageFrame(g, 41, 100, 100, 0, 3, 2);
  auto q = batch.quads();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].bounds().h, 12);
  EXPECT_EQ(q[0].bounds().y, 94);
  // Rows 24 to 35 of the picture: v from 24/36 to 36/36 (flipped upright).
  float v0 = std::min(q[0].v[0].v, q[0].v[2].v), v1 = std::max(q[0].v[0].v, q[0].v[2].v);
  EXPECT_FLOAT_EQ(v0, 24.0f / 36);
  EXPECT_FLOAT_EQ(v1, 1.0f);
  EXPECT_EQ(q[1].bounds().h, 35);
}

class EffectImageTest : public IconTest {};

TEST_F(EffectImageTest, TriedAtOnceThenOnceEveryElevenSeconds) {
  Session_ME::gI().connected = true;
  auto e = GameData::getIcon(12);
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->img);
  EXPECT_EQ(effectRequests(), std::vector<int>{12});
  int64_t tried = e->timeGetBack;
  EXPECT_EQ(tried, GameData::nowSeconds());
  for (int s = 0; s < 10; ++s) {
    clock->advance(1000);
    EXPECT_EQ(GameData::getIcon(12), e);
  }
  EXPECT_TRUE(effectRequests().empty());  // 10 whole seconds later
  clock->advance(999);
  GameData::getIcon(12);
  EXPECT_TRUE(effectRequests().empty());
  clock->advance(1);
  GameData::getIcon(12);
  EXPECT_EQ(effectRequests(), std::vector<int>{12});
  EXPECT_EQ(e->timeGetBack, tried + 11);
  Session_ME::gI().connected = false;
}

TEST_F(EffectImageTest, WithoutConnectionOnlyTheRecordAndResourceAreTried) {
  auto e = GameData::getIcon(3);
  EXPECT_EQ(e->timeGetBack, GameData::nowSeconds());
  clock->advance(11'000);
  GameData::getIcon(3);
  EXPECT_EQ(e->timeGetBack, GameData::nowSeconds());
  EXPECT_TRUE(effectRequests().empty());
  // A resource file in Qel/ of the working directory is found.
  test::writeFile(home.path() / "Qel/x1/eff_auto/3.png", png(5, 5));
  clock->advance(11'000);
  EXPECT_TRUE(GameData::getIcon(3)->img);
  // So is a record, at every look-up of a missing picture.
  RMS::saveRMS("effect 4", png(5, 5));
  EXPECT_TRUE(GameData::getIcon(4)->img);
}

TEST_F(EffectImageTest, NegativeIdsAreOnlyAskedOfTheServer) {
  Session_ME::gI().connected = true;
  test::writeFile(home.path() / "Qel/x1/eff_auto/-2.png", png(5, 5));
  auto e = GameData::getIcon(-2);
  EXPECT_FALSE(e->img);
  EXPECT_EQ(effectRequests(), std::vector<int>{-2});
  Session_ME::gI().connected = false;
}

TEST_F(EffectImageTest, AnswersFillOrHoldBackTheEntry) {
  Session_ME::gI().connected = true;
  // An answer for an id never looked up creates its entry.
  GameData::storeIconPicture(20, std::make_shared<const Bytes>(png(4, 4)));
  EXPECT_TRUE(GameData::getIcon(20)->img);
  EXPECT_TRUE(effectRequests().empty());
  // Zero bytes: no picture, and the next try waits more than 10 seconds.
  auto e = GameData::getIcon(21);
  EXPECT_EQ(effectRequests(), std::vector<int>{21});
  clock->advance(20'000);
  GameData::storeIconPicture(21, std::make_shared<const Bytes>());
  EXPECT_FALSE(e->img);
  clock->advance(10'000);
  GameData::getIcon(21);
  EXPECT_TRUE(effectRequests().empty());
  clock->advance(1'000);
  GameData::getIcon(21);
  EXPECT_EQ(effectRequests(), std::vector<int>{21});
  // No bytes at all only makes the entry; bytes that do not decode leave it without a picture.
  GameData::storeIconPicture(22, nullptr);
  EXPECT_TRUE(GameData::st().listImgIcon.get("22"));
  GameData::storeIconPicture(22, std::make_shared<const Bytes>(Bytes{1, 2, 3}));
  EXPECT_FALSE(GameData::st().listImgIcon.get("22")->img);
  Session_ME::gI().connected = false;
}

}  // namespace
}  // namespace qel
