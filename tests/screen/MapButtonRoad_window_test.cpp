// The mini-map as the map button through the real client in a real window (run under xvfb-run)
// against the scripted server: a tap in the middle of the mini-map opens the world map screen,
// kept in the gallery as road_map_button.png.
#include <gtest/gtest.h>

#include <utility>

#include "handlers/WorldWindowTest.h"
#include "ui/MapScr.h"
#include "world/TileMap.h"

namespace qel {
namespace {

class MapButtonRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120), 40, 6);
    oneFightSkill();
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
};

TEST_F(MapButtonRoadTest, ATapOnTheMiniMapOpensTheWorldMap) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 5; ++i) app->frame();  // the information bar places the mini-map
  const auto [x, y] = slot1([](GameCanvasState&) {
    const TileMapState& map = TileMap::st();
    return std::make_pair(map.posMiniMapX + map.wMiniMap / 2, map.posMiniMapY + map.hMiniMap / 2);
  });
  ASSERT_FALSE(current<MapScr>());
  click(x, y);
  ASSERT_TRUE(frameUntilScreen<MapScr>(20)) << "the tap at " << x << "," << y;
  for (int i = 0; i < 5; ++i) app->frame();
  shot("road_map_button");
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
