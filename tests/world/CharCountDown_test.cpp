// Countdowns on the manual clock and the recording batch: the announcement rule, expiry, the
// time format, the paint positions by kind with and without an icon, and the icon requests.
#include "world/CharCountDown.h"

#include <gtest/gtest.h>

#include "platform/RMS.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "world/CharTestSupport.h"
#include "world/SmallImage.h"

namespace qel {
namespace {

using test::Payload;

class CountDownTest : public test::CharModelTest {
 protected:
  void SetUp() override {
    Image::clearCachesForTests();
    batch.begin();
  }
  void TearDown() override {
    Image::clearCachesForTests();
    test::CharModelTest::TearDown();
  }
  static MyVector<std::shared_ptr<CharCountDown>>& list() { return screen().vCountDown; }
  static std::shared_ptr<CharCountDown> entry(int i) { return list().elementAt(i); }

  struct Mark {
    std::string text;
    int x, y;
    bool operator==(const Mark&) const = default;
  };
  std::vector<Mark> marks() const {
    std::vector<Mark> out;
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text)
        out.push_back({r.text, static_cast<int>(r.x), static_cast<int>(r.y)});
    return out;
  }
  // Where the icon's picture was drawn (x, y), or none.
  std::optional<std::pair<int, int>> iconAt(int id) const {
    auto entry = SmallImage::st().imgNew.get(id);
    if (!entry || !entry->img || !entry->img->texture) return std::nullopt;
    for (const Recorded& r : batch.quads())
      if (r.texture == entry->img->texture)
        return std::make_pair(static_cast<int>(r.bounds().x), static_cast<int>(r.bounds().y));
    return std::nullopt;
  }
  static Mark rightAligned(const mFont& f, const std::string& text, int x, int y) {
    return {text, x - f.getWidth(text), y};
  }
  std::vector<int> iconRequests() {
    std::vector<int> ids;
    while (auto m = SendQueue::gI().pollFirst()) {
      ByteReader in(m->getData());
      if (m->command == -28 && in.readByte() == -115) ids.push_back(in.readInt());
    }
    return ids;
  }

  RecordingBatch batch{600, 400};
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(CountDownTest, TheAnnouncementTable) {
  clock->set(1'000'000);
  CharCountDown::announce(7, "a", 30, -1, 0);
  ASSERT_EQ(list().size(), 1);
  auto a = entry(0);
  EXPECT_EQ((std::vector<int64_t>{a->id, a->iconMode, a->kind, a->endTime, a->WantDestroy}),
            (std::vector<int64_t>{7, -1, 0, 1'030'000, 0}));
  // Negative seconds change nothing, even for an existing id.
  CharCountDown::announce(7, "b", -1, 3, 1);
  CharCountDown::announce(8, "b", -1, 3, 1);
  EXPECT_EQ(list().size(), 1);
  EXPECT_EQ(std::make_pair(a->text, a->endTime),
            std::make_pair(std::string("a"), int64_t{1'030'000}));
  // A re-announcement keeps the kind and takes the text, icon mode and end time.
  clock->advance(10);
  CharCountDown::announce(7, "c", 0, 12, 1);
  EXPECT_EQ(list().size(), 1);
  EXPECT_EQ((std::vector<int64_t>{a->iconMode, a->kind, a->endTime}),
            (std::vector<int64_t>{12, 0, 1'000'010}));
  EXPECT_EQ(a->text, "c");
  // More than 24 days of seconds still gives the right end time.
  CharCountDown::announce(9, "long", 3'000'000, -1, 1);
  EXPECT_EQ(entry(1)->endTime, 1'000'010 + 3'000'000'000LL);
  // Kind -2 finishes an entry, a new one too (created already finished).
  CharCountDown::announce(9, "", 5, -1, -2);
  EXPECT_TRUE(entry(1)->WantDestroy);
  ByteReader in(Payload().s16(10).utf("gone").i32(5).s16(-1).u8(254).bytes());
  CharCountDown::readAnnouncement(in);
  ASSERT_EQ(list().size(), 3);
  EXPECT_EQ(entry(2)->kind, -2);
  EXPECT_TRUE(entry(2)->WantDestroy);
  GameScr::updateCountDowns();
  ASSERT_EQ(list().size(), 1);
  EXPECT_EQ(entry(0), a);
  // A short announcement adds nothing.
  ByteReader cut(Payload().s16(11).utf("x").i32(5).cut(1));
  EXPECT_THROW(CharCountDown::readAnnouncement(cut), GameError);
  EXPECT_EQ(list().size(), 1);
}

TEST_F(CountDownTest, TimedEntriesEndAtTheirEndTime) {
  CharCountDown::announce(1, "timed", 2, -1, 1);
  CharCountDown::announce(2, "untimed", 2, -1, 0);
  clock->advance(1'999);
  GameScr::updateCountDowns();
  EXPECT_EQ(list().size(), 2);
  clock->advance(1);
  GameScr::updateCountDowns();
  ASSERT_EQ(list().size(), 1);
  EXPECT_EQ(entry(0)->text, "untimed");
  clock->advance(1'000'000);
  GameScr::updateCountDowns();
  EXPECT_EQ(list().size(), 1);
}

TEST_F(CountDownTest, TheTimeFormat) {
  const std::pair<int, const char*> cases[] = {{59, "59"},    {60, "1:0"},   {65, "1:5"},
                                               {3600, "1:0"}, {3725, "1:2"}, {0, "0"},
                                               {-5, "0:-5"},  {7322, "2:2"}};
  for (auto [s, text] : cases) EXPECT_EQ(CharCountDown::formatTime(s), text) << s;
}

TEST_F(CountDownTest, TextOnlyEntriesPaintRightAligned) {
  const auto& shadow = mFont::tahoma_7();
  const auto& white = mFont::tahoma_7_white();
  CharCountDown timed(1, -1, "Hồi máu", 1);
  timed.endTime = clock->nowMs() + 65'500;
  timed.paint(g, 300, 40);
  const std::string t = "Hồi máu : 1:5";
  EXPECT_EQ(marks(),
            (std::vector<Mark>{rightAligned(shadow, t, 295, 41), rightAligned(white, t, 296, 40)}));
  for (int kind : {0, 5}) {
    batch.clear();
    CharCountDown plain(2, -1, "Sự kiện", static_cast<int8_t>(kind));
    plain.paint(g, 300, 40);
    EXPECT_EQ(marks(), (std::vector<Mark>{rightAligned(shadow, "Sự kiện", 301, 41),
                                          rightAligned(white, "Sự kiện", 300, 40)}))
        << kind;
  }
  // Less than a second left: nothing.
  batch.clear();
  timed.endTime = clock->nowMs() + 999;
  timed.paint(g, 300, 40);
  EXPECT_TRUE(batch.items.empty());
}

TEST_F(CountDownTest, IconEntriesPaintTheIconLeftOfTheirText) {
  RMS::saveRMS("77", test::pngBytes(12, 8, std::vector<uint32_t>(96, 0x336699FF)));
  const auto& shadow = mFont::tahoma_7();
  // Kind 0: the text after the icon.
  CharCountDown plain(77, 0, "Nhân đôi", 0);
  plain.paint(g, 300, 40);
  int w = shadow.getWidth("Nhân đôi : ");
  EXPECT_EQ(iconAt(77), std::make_pair(300 - w - 24, 42));
  EXPECT_EQ(marks(), (std::vector<Mark>{{"Nhân đôi", 300 - w - 12 + 1, 43},
                                        {"Nhân đôi", 300 - w - 12, 42}}));
  // Kind 1: the time alone after the icon.
  batch.clear();
  CharCountDown timed(77, 0, "Nhân đôi", 1);
  timed.endTime = clock->nowMs() + 3'725'000;
  timed.paint(g, 300, 40);
  w = shadow.getWidth("1:2:");
  EXPECT_EQ(iconAt(77), std::make_pair(300 - w - 24, 42));
  EXPECT_EQ(marks(),
            (std::vector<Mark>{{" : 1:2", 300 - w - 12 + 1, 43}, {" : 1:2", 300 - w - 12, 42}}));
  // Any other kind with an icon: nothing.
  batch.clear();
  CharCountDown other(77, 0, "x", 3);
  other.paint(g, 300, 40);
  EXPECT_TRUE(batch.items.empty());
  EXPECT_TRUE(iconRequests().empty());
}

TEST_F(CountDownTest, AMissingIconIsAskedForAtOnceThenOncePerMinute) {
  CharCountDown e(5, 0, "x", 0);
  e.paint(g, 300, 40);
  EXPECT_EQ(iconRequests(), std::vector<int>{5});
  EXPECT_TRUE(batch.items.empty());
  for (int s = 0; s < 60; ++s) {
    clock->advance(1'000);
    e.paint(g, 300, 40);
  }
  EXPECT_TRUE(iconRequests().empty());  // 60,000 ms after the request
  clock->advance(1);
  e.paint(g, 300, 40);
  EXPECT_EQ(iconRequests(), std::vector<int>{5});
  e.paint(g, 300, 40);
  EXPECT_TRUE(iconRequests().empty());
  // The one icon cache: the entry is the small-image cache's own, shared with its painter.
  EXPECT_EQ(SmallImage::st().imgNew.size(), 1);
  EXPECT_TRUE(SmallImage::isExitsImage(5));  // between two requests it counts as present
  EXPECT_TRUE(iconRequests().empty());
  SmallImage::storeIcon(5, test::pngBytes(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF)));
  e.paint(g, 300, 40);
  EXPECT_TRUE(iconAt(5));
}

}  // namespace
}  // namespace qel
