// Handlers on other threads open dialogs, menus and the busy box under the slot lock while the
// window thread updates and paints them.
#include <thread>

#include "screen/GameScr.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

// Both loops run 200 rounds with no order between them, so several openings may fall between two
// frames or none at all. The test asks for no crash at any interleaving and for the reader's last
// message at the end.
TEST(WidgetThreadsTest, AReaderThreadOpensWidgetsUnderTheSlotLock) {
  test::TempHome home;
  Display::setZoomLevel(1);
  Slot slot(0);
  RecordingBatch batch(480, 640);
  Graphics context(&batch);
  mGraphics g(&context);
  {
    SlotScope scope(slot);
    Res::init();
    auto& c = GameCanvas::st();
    c.w = 240;
    c.h = 320;
    c.hw = 120;
    c.isTouch = true;
    c.msgdlg = std::make_shared<MsgDlg>();
    c.menu = std::make_shared<Menu>();
  }
  constexpr int kRounds = 200;
  std::thread reader([&] {
    for (int i = 0; i < kRounds; ++i) {
      test::SlotLock lock(slot);
      auto& c = GameCanvas::st();
      auto items = std::make_shared<CommandList>();
      // One to seven entries: round 6 builds seven and round 7 one again, so the menu's size
      // changes between frames.
      for (int k = 0; k < 1 + i % 7; ++k)
        items->addElement(std::make_shared<Command>("Mục " + std::to_string(k), 0));
      c.menu->show(items);
      c.msgdlg->setInfo("Tin nhắn " + std::to_string(i), nullptr, nullptr, nullptr);
      c.currentDialog = c.msgdlg;
      auto& box = InfoDlg::st();
      box.isShow = true;
      box.isLock = true;
      box.title = "Đợi";
      box.delay = InfoDlg::kBusyDelay - 20;
    }
  });
  batch.begin();
  for (int i = 0; i < kRounds; ++i) {
    test::SlotLock lock(slot);
    auto& c = GameCanvas::st();
    if (auto d = c.currentDialog) d->update();
    // The window thread can win the lock before the reader's first round, when no menu is shown
    // and no dialog is set.
    if (c.menu->showMenu) {
      c.menu->updateKey();
      c.menu->update();
      c.menu->paint(g);
    }
    InfoDlg::paint(g);
    if (auto d = c.currentDialog) d->paint(g);
    batch.clear();
  }
  batch.end();
  // Once joined, the reader has finished round 199, so its message is the final one.
  reader.join();
  SlotScope scope(slot);
  EXPECT_EQ(GameCanvas::st().msgdlg->info.front(), "Tin nhắn " + std::to_string(kRounds - 1));
}

}  // namespace
}  // namespace qel
