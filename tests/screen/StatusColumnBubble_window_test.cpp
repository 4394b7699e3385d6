// The auto-play status column and the own speech bubble, through the real client in a real
// window (run under xvfb-run) against the scripted server, at zoom 1 and 2: the column's lines
// and their backings step aside from a bubble over their place while it is shown, and stand at
// their own place again once its time has run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "render/mFont.h"
#include "screen/HudText.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"

namespace qel {
namespace {

struct Variant {
  const char* name;
  int clientType;  // 1, a Java variant, draws at zoom 1
  int zoom;
};

void PrintTo(const Variant& v, std::ostream* out) {
  *out << v.name;
}

// Pixels of the drawing context (game pixels times the zoom level): left, top, right and bottom
// edges (right and bottom outside).
struct Edges {
  float l = 0, t = 0, r = 0, b = 0;
  bool meets(const Edges& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
  bool operator==(const Edges&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Edges& e) {
  return o << "[" << e.l << ", " << e.r << ") x [" << e.t << ", " << e.b << ")";
}

// One line of the column as drawn: where its text starts and the backing under that start.
struct Drawn {
  float x = 0, y = 0;
  std::optional<Edges> backing;
};

const std::vector<std::string> kLines = {"HS bằng lượng: Tắt", "Hang động: Tắt/Tắt", "Lọc đồ: Tắt"};

class StatusColumnBubbleWindowTest : public test::WorldWindowTest,
                                     public ::testing::WithParamInterface<Variant> {
 protected:
  void SetUp() override {
    // A map wide and tall enough that the camera stands at its left and top edges while the
    // own character stands near the left, under the column.
    oneCharacterRoad(entryAt("Rừng", 84), 48, 26);
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
    const auto type = static_cast<int8_t>(GetParam().clientType);
    beforeStart([type] { RMS::saveRMS("typeClient", Bytes{type}); });
  }
  // The column's lines in the shown frame (none when a line is not drawn).
  std::vector<Drawn> column() {
    RecordingBatch rec(app->view().windowW, app->view().windowH);
    recordFrame(rec);
    Graphics probe(nullptr);
    probe.setColor(hud::kBackingColor);
    probe.a = hud::kBackingAlpha;
    const std::shared_ptr<Texture> dark = Graphics::cachedTexture(probe.colorKey());
    const float z = static_cast<float>(QEL::zoomLevel());
    std::vector<Drawn> out;
    for (const std::string& text : kLines) {
      const auto mark = std::find_if(rec.items.begin(), rec.items.end(), [&](const Recorded& r) {
        return r.kind == Recorded::Kind::text && r.text == text;
      });
      if (mark == rec.items.end()) {
        ADD_FAILURE() << "\"" << text << "\" not drawn";
        return {};
      }
      Drawn d{mark->x, mark->y, std::nullopt};
      // The backing holds the text's start half a line down.
      const float px = d.x + z / 2, py = d.y + 6 * z;
      for (const Recorded& q : rec.items) {
        if (q.kind != Recorded::Kind::quad || !dark || q.texture != dark) continue;
        const RectF b = q.bounds();
        if (b.x <= px && px < b.x + b.w && b.y <= py && py < b.y + b.h)
          d.backing = Edges{b.x, b.y, b.x + b.w, b.y + b.h};
      }
      out.push_back(d);
    }
    return out;
  }
  // Whether a text is drawn in the shown frame.
  bool drawn(const std::string& text) {
    RecordingBatch rec(app->view().windowW, app->view().windowH);
    recordFrame(rec);
    return std::any_of(rec.items.begin(), rec.items.end(), [&](const Recorded& r) {
      return r.kind == Recorded::Kind::text && r.text == text;
    });
  }
};

TEST_P(StatusColumnBubbleWindowTest, TheColumnStepsAsideForTheOwnBubbleUntilItsTimeRunsOut) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  ASSERT_EQ(QEL::zoomLevel(), GetParam().zoom);
  for (int i = 0; i < 30; ++i) app->frame();
  const float z = static_cast<float>(QEL::zoomLevel());
  const std::vector<Drawn> home = column();
  ASSERT_EQ(home.size(), kLines.size());
  for (const Drawn& d : home) ASSERT_TRUE(d.backing);

  // The own character onto the tile row 54 to 78 game pixels below the column's top: the box
  // of its two-line bubble starts 90 above its feet and so covers the column's first lines.
  const float top = home[0].backing->t / z;
  slot1([&](GameCanvasState&) {
    Char& me = Char::gI();
    me.cx = 84;
    me.cy = (static_cast<int>(top) + 66 + 12) / 24 * 24;
    return 0;
  });
  for (int i = 0; i < 60; ++i) app->frame();
  const std::string said = "Đã bật tự đánh quái ở bản đồ này";
  // The own public line, shown for 100 frames.
  const std::shared_ptr<ChatPopup> bubble =
      slot1([&](GameCanvasState&) { return ChatPopup::addChatPopup(said, 100, Char::gIPtr()); });
  for (int i = 0; i < 8; ++i) app->frame();  // risen to its place
  const Edges box = slot1([&](GameCanvasState&) {
    const auto& s = GameScr::st();
    const std::array<int, 4> a = bubble->area();
    return Edges{(a[0] - s.cmx) * z, (a[1] - s.cmy) * z, (a[0] + a[2] - s.cmx) * z,
                 (a[1] + a[3] - s.cmy) * z};
  });
  ASSERT_TRUE(box.meets(*home[0].backing))
      << "the bubble " << box << " is off the column " << *home[0].backing;
  ASSERT_TRUE(drawn(bubble->says.front()));

  // While it is shown the lines and their backings stand beside it.
  const std::vector<Drawn> aside = column();
  ASSERT_EQ(aside.size(), kLines.size());
  for (size_t i = 0; i < aside.size(); ++i) {
    SCOPED_TRACE(kLines[i]);
    ASSERT_TRUE(aside[i].backing);
    EXPECT_FALSE(aside[i].backing->meets(box)) << *aside[i].backing << " under " << box;
    EXPECT_NE(aside[i].x, home[i].x);
  }

  // Its time runs out: it is taken off, and the column is back at its own place.
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return !bubble->shown(); }, 300));
  app->frame();
  EXPECT_FALSE(drawn(bubble->says.front()));
  const std::vector<Drawn> back = column();
  ASSERT_EQ(back.size(), kLines.size());
  for (size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(kLines[i]);
    EXPECT_EQ(back[i].x, home[i].x);
    EXPECT_EQ(back[i].y, home[i].y);
    ASSERT_TRUE(back[i].backing);
    EXPECT_EQ(*back[i].backing, *home[i].backing);
  }
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

INSTANTIATE_TEST_SUITE_P(Zooms, StatusColumnBubbleWindowTest,
                         ::testing::Values(Variant{"zoom1", 1, 1}, Variant{"zoom2", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qel
