// The task window through the real client in a real window (run under xvfb-run) against the
// scripted server: the server gives a three-step main quest and two orders; the main menu's
// "Tổng hợp", "Nhiệm vụ" opens the window on the main quest, and its "Đổi" key shows the orders.
// Each tab, painted with no failure line, is kept in the gallery as road_task_<tab>.png.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#include "handlers/WorldWindowTest.h"
#include "peer/PeerBytes.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Task.h"

namespace qel {
namespace {

constexpr int8_t kNewQuest = 47, kOrderAdded = 96;

peer::Buf questPayload() {
  peer::PeerWriter w;
  w.i16(3).i8(1).utf("Đường đến làng").utf("Gặp trưởng làng và diệt yêu quái.").i8(3);
  w.utf("Gặp trưởng làng").utf("Diệt 5 yêu quái").utf("Trở về báo cáo");
  w.i16(2).i16(-1).i16(5).i16(-1);
  return w.take();
}

peer::Buf orderPayload(int kind, int count, int max, const std::string& name) {
  peer::PeerWriter w;
  w.i8(static_cast<int8_t>(kind)).i32(count).i32(max).utf(name).utf("Hoàn thành trong ngày.");
  w.u8(0).u8(1);
  return w.take();
}

class TaskRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  int tab() {
    return slot1([](GameCanvasState&) { return GameScr::st().indexMenu; });
  }
  void picture(const std::string& name) {
    for (int i = 0; i < 5; ++i) app->frame();
    shot("road_task_" + name);
  }
};

TEST_F(TaskRoadTest, TheMenuRowOpensTheWindowAndItsChangeKeyShowsTheOrders) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  road.push(kNewQuest, questPayload());
  road.push(kOrderAdded, orderPayload(0, 3, 10, "Diệt quái"));
  road.push(kOrderAdded, orderPayload(6, 0, 1, "Đi tuần"));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const Char& me = Char::gI();
    return me.taskMaint && me.taskOrders.size() == 2;
  })) << peer->dump();
  testing::internal::CaptureStderr();

  openMainMenu();
  choose("Tổng hợp");
  ASSERT_TRUE(menuShown("Nhiệm vụ"));
  choose("Nhiệm vụ");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintTask; }));
  EXPECT_EQ(tab(), 0);
  picture("main");

  key(GLFW_KEY_ENTER);  // "Đổi"
  EXPECT_EQ(tab(), 1);
  EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::st().isPaintTask; }));
  picture("orders");
  key(GLFW_KEY_ENTER);
  EXPECT_EQ(tab(), 0);

  const std::string failures = testing::internal::GetCapturedStderr();
  EXPECT_EQ(failures.find("paintWindows"), std::string::npos) << failures;
  EXPECT_EQ(failures.find("paintTask"), std::string::npos) << failures;
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
