// The monster's paint on the recording batch: whole frames and their mirroring, the sinking
// death, framed and two-layer bodies, the health bar, the rank title, the status icons and the
// failure lines of a broken layer.
#include "platform/Log.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "world/MobTestSupport.h"

namespace qel {
namespace {

class MobPaintTest : public test::MobPaintTestBase {
 protected:
  // Bounds of the quads drawn, game pixels: x, y, w, h; and whether mirrored.
  struct Quad {
    int x, y, w, h;
    bool mirrored;
    bool operator==(const Quad&) const = default;
  };
  friend void PrintTo(const Quad& q, std::ostream* os) {
    *os << q.x << "," << q.y << " " << q.w << "x" << q.h << (q.mirrored ? " mirrored" : "");
  }
  std::vector<Quad> quads() const {
    const int z = mGraphics::zoomLevel();
    std::vector<Quad> out;
    for (const Recorded& r : batch.quads()) {
      const RectF b = r.bounds();
      // Mirrored: the left edge samples the texture's right side.
      const Vertex *left = &r.v[0], *right = &r.v[0];
      for (const Vertex& v : r.v) {
        if (v.x < left->x) left = &v;
        if (v.x > right->x) right = &v;
      }
      out.push_back({static_cast<int>(b.x) / z, static_cast<int>(b.y) / z,
                     static_cast<int>(b.w) / z, static_cast<int>(b.h) / z, left->u > right->u});
    }
    return out;
  }
};

TEST_F(MobPaintTest, WholeFramesAndMirroring) {
  tmpl(100, 1, 3, 2, 100, 20, 30);
  tmpl(219, 1, 3, 2, 100, 20, 30);
  struct Row {
    int templateId, dir;
    bool mirrored;
  };
  for (const Row& r :
       std::vector<Row>{{100, 1, false}, {100, -1, true}, {100, 0, true}, {219, -1, false}}) {
    SCOPED_TRACE(r.templateId * 10 + r.dir);
    batch.clear();
    auto m = mob(r.templateId, 100, 200, 2);
    m->dir = r.dir;
    m->paint(g);
    EXPECT_EQ(quads(), (std::vector<Quad>{{90, 170, 20, 30, r.mirrored}}));
    EXPECT_EQ(std::make_pair(m->w, m->h), std::make_pair(20, 30));
  }
}

TEST_F(MobPaintTest, SinkingHeights) {
  tmpl(98, 1, 3, 2, 100, 20, 30);
  struct Row {
    int elapsed, height;
  };
  for (const Row& r :
       std::vector<Row>{{399, 30}, {400, 18}, {799, 18}, {800, 10}, {1199, 10}, {1200, 0}}) {
    SCOPED_TRACE(r.elapsed);
    batch.clear();
    auto m = mob(98, 100, 200, 1);
    m->timeStartDie = clock->now() - r.elapsed;
    m->paint(g);
    const auto q = quads();
    if (r.height == 0) {
      EXPECT_TRUE(q.empty());
    } else {
      ASSERT_EQ(q.size(), 1u);
      EXPECT_EQ(q[0].h, r.height);
      EXPECT_EQ(q[0].y + q[0].h, 200);
    }
  }
}

TEST_F(MobPaintTest, FramedAndTwoLayerBodies) {
  // A sheet of 64 x 64 with two rectangles; frame 0 draws both parts.
  for (int id : {150, 240}) {
    auto& t = tmpl(id, 4, 1, 2, 100, 64, 64);
    t.imginfo = {ImageInfo{0, 0, 10, 8}, ImageInfo{20, 20, 6, 4}};
    Frame f;
    f.dx = {-5, 3};
    f.dy = {-20, -10};
    f.idImg = {0, 1};
    f.flip = {0, 1};
    f.onTop = {1, 0};
    t.frameBoss = {f};
    t.frameBossMove = Bytes{0};
  }
  auto framed = mob(150, 100, 200, 2, 0, true);
  framed->paint(g);
  EXPECT_EQ(quads(), (std::vector<Quad>{{95, 179, 10, 8, false}, {103, 189, 6, 4, false}}));
  batch.clear();
  framed->dir = -1;
  framed->paint(g);
  EXPECT_EQ(quads(), (std::vector<Quad>{{95, 179, 10, 8, true}, {91, 189, 6, 4, true}}));
  // Two layers: the onTop part first, then the second layer; facing right mirrors the unflipped.
  batch.clear();
  auto layered = mob(240, 100, 200, 2, 0, true);
  layered->paint(g);
  EXPECT_EQ(quads(), (std::vector<Quad>{{95, 180, 10, 8, true}, {109, 190, 6, 4, false}}));
  // The preview draws each layer mirrored at the point given.
  batch.clear();
  layered->paintPreviewTop(g, 50, 60);
  layered->paintPreviewBottom(g, 50, 60);
  EXPECT_EQ(quads(), (std::vector<Quad>{{45, 40, 10, 8, true}, {41, 50, 6, 4, true}}));
  // A layer whose part index is outside the sheet's rectangles prints the game's lines.
  Mob::st().arrMobTemplate[240]->frameBoss[0].idImg = {5, 5};
  batch.clear();
  LogCapture log;
  layered->paint(g);
  EXPECT_TRUE(quads().empty());
  EXPECT_NE(log.err().find("Err paintTopMobNew:240"), std::string::npos);
  EXPECT_NE(log.err().find("Err DataSkillEff  paintBottomEff:240"), std::string::npos);
}

TEST_F(MobPaintTest, HealthBarTitleAndIcons) {
  tmpl(100, 1, 3, 2, 100, 20, 30);
  struct Row {
    const char* name;
    int hp, maxHp, levelBoss;
    bool isBoss;
    int width, height, fill;
  };
  for (const Row& r : std::vector<Row>{
           {"half", 50, 100, 0, false, 22, 4, 11},
           {"ranked", 100, 100, 1, false, 32, 6, 32},
           {"framed", 100, 100, 0, true, 62, 6, 62},
           {"hp above maxHp", 150, 100, 0, false, 22, 4, 22},
           {"both 0", 0, 0, 0, false, 22, 4, 2},
       }) {
    SCOPED_TRACE(r.name);
    batch.clear();
    auto m = mob(100, 100, 200, 2, 0, r.isBoss);
    m->hp = r.hp;
    m->maxHp = r.maxHp;
    m->levelBoss = static_cast<int16_t>(r.levelBoss);
    m->mobId = -1;  // no fall at 0 health
    Char::gI().mobFocus = m;
    m->paint(g);
    std::vector<Quad> bar;
    for (const Quad& q : quads())
      if (q.h == r.height && q.y == 200 - m->h - 12) bar.push_back(q);
    ASSERT_GE(bar.size(), 2u);
    EXPECT_EQ(bar[0].w, r.width);
    EXPECT_EQ(bar[1].w, r.fill);
  }
  Char::gI().mobFocus.reset();
  // The status icons by tick, and the rank title's text.
  auto m = mob(100, 100, 200, 2);
  m->isDontMove = m->isIce = m->isWind = m->isFire = m->isDisable = true;
  m->levelBoss = 2;
  GameCanvas::st().gameTick = 5;
  batch.clear();
  m->paint(g);
  EXPECT_EQ(icons(), (std::vector<int>{494, 1084, 290, 1000, 1014}));
  bool titled = false;
  for (const Recorded& r : batch.items)
    titled = titled || (r.kind == Recorded::Kind::text && !r.text.empty());
  EXPECT_TRUE(titled);
}

}  // namespace
}  // namespace qel
