#pragma once
// Fixtures of the monster tests: templates with blank pictures in the slot's table, monsters put
// into the map's list, a camera over a small tile map, and frames of the update on the manual
// clock and the canvas's frame counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "platform/Res.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/MoveTestSupport.h"

namespace qel::test {

class MobTest : public MoveTest {
 protected:
  void SetUp() override {
    MoveTest::SetUp();
    // Every effect a far strike or a hit names exists.
    auto& efs = screen().efs;
    for (int i = static_cast<int>(efs.size()); i < 200; ++i) {
      auto e = std::make_shared<EffectCharPaint>();
      e->idEf = static_cast<int16_t>(i);
      efs.push_back(e);
    }
    Res::init();  // the darts steer by its angle tables
    Res::r().setSeed(7);
    // A floor two cells down on a 40 x 20 cell map, the camera at the origin over 480 x 360.
    std::vector<std::string> rows(20, std::string(40, '.'));
    for (int r = 12; r < 20; ++r) rows[static_cast<size_t>(r)] = std::string(40, '#');
    drawMap(rows);
    auto& s = screen();
    s.cmx = s.cmy = 0;
    s.gW = 480;
    s.gH = 360;
    s.viewTilesW = 480 / 24 + 2;  // the view's tiles, as the camera set-up counts them
    s.viewTilesH = 360 / 24 + 2;
    GameScr::updateTileWindow();
    GameCanvas::st().gameTick = 0;
  }

  // Template id of `type` with n blank w x h pictures, speed and band, in the slot's table.
  static MobTemplate& tmpl(int id, int type = 1, int n = 4, int speed = 2, int rangeMove = 100,
                           int w = 20, int h = 30) {
    auto& table = Mob::st().arrMobTemplate;
    if (static_cast<int>(table.size()) <= id) table.resize(static_cast<size_t>(id) + 1);
    auto t = std::make_shared<MobTemplate>();
    t->mobTemplateId = static_cast<int16_t>(id);
    t->type = static_cast<int8_t>(type);
    t->speed = static_cast<uint8_t>(speed);
    t->rangeMove = static_cast<uint8_t>(rangeMove);
    t->hp = 500;
    t->name = "mob " + std::to_string(id);
    t->imgs.emplace();
    for (int i = 0; i < n; ++i) t->imgs->push_back(Image::_createImage(w, h));
    table[static_cast<size_t>(id)] = t;
    return *t;
  }
  // A monster of template id at (x, y) in status s with 100 of 100 health, in vMob.
  static std::shared_ptr<Mob> mob(int id, int x = 200, int y = 288, int s = 2, int16_t mobId = 0,
                                  bool isBoss = false) {
    auto m = std::make_shared<Mob>(mobId, false, false, false, false, false, id, 1, 100, 10, 100, x,
                                   y, s, 0, isBoss, false);
    m->isBusyAttackSomeOne = false;
    screen().vMob.addElement(m);
    return m;
  }
  // n frames of m: the canvas's frame counter advances first, as in the slot's update.
  static void step(Mob& m, int n = 1) {
    auto& canvas = GameCanvas::st();
    for (int i = 0; i < n; ++i) {
      if (++canvas.gameTick > 10'000) canvas.gameTick = 0;
      m.update();
    }
  }
  // Ticks the counter to the next value with that remainder mod `by`, without an update.
  static void tickTo(int remainder, int by) {
    auto& canvas = GameCanvas::st();
    while (canvas.gameTick % by != remainder) ++canvas.gameTick;
  }
};

// The same with a recording batch begun for the paint, and the icons the paint asked for.
class MobPaintTestBase : public MobTest {
 protected:
  void SetUp() override {
    MobTest::SetUp();
    Image::clearCachesForTests();
    batch.begin();
  }
  void TearDown() override {
    Image::clearCachesForTests();
    MobTest::TearDown();
  }
  // Icon ids asked of the server since the last call, in order: the icons a paint tried.
  static std::vector<int> icons() {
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

}  // namespace qel::test
