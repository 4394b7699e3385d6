// The gem-refining menu of the auto-play layer: the switch, the gem to refine and the level to
// refine up to. The values last until the slot ends.
#include <memory>
#include <string>

#include "autoplay/Code.h"
#include "autoplay/tasks/AutoLuyenNgoc.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Menu.h"

namespace qel {

namespace {

// Builds the popup menus for gem refining and stores what they choose. The values live in Code's
// static state and its AutoLuyenNgoc object, not in GameScr, so gemRefineMenu reads them afresh
// whenever it builds its captions. The mode and level menus attach their choice to the command as
// an int, the type that setGemMode and setGemLevel take.
constexpr const char* kSlotOne = "Luyện Ngọc tại ô số 1 trong Túi";
constexpr const char* kHighest = "Luyện Ngọc LV cao nhất trong Túi";

AutoLuyenNgoc& refiner() {
  return need(Code::st().aLuyenNgoc, "slot without a gem refiner");
}

void show(const std::shared_ptr<CommandList>& items) {
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

}  // namespace

void GameScr::gemRefineMenu() {
  const AutoLuyenNgoc& r = refiner();
  auto items = std::make_shared<CommandList>();
  items->addElement(
      std::make_shared<Command>(Code::st().isALuyenNgoc ? "Tắt Auto" : "Bật Auto", 11000881));
  // Mode 0 is slot one and a non-zero mode shows as the highest level, matching the 0 and 1 that
  // gemModeMenu attaches.
  items->addElement(std::make_shared<Command>(r.typeLuyen != 0 ? kHighest : kSlotOne, 11000882));
  items->addElement(
      std::make_shared<Command>("Luyện Đến Cấp: " + std::to_string(r.levelLuyen), 11000884));
  show(items);
}

void GameScr::gemModeMenu() {
  auto items = std::make_shared<CommandList>();
  items->addElement(std::make_shared<Command>(kSlotOne, 11000883, std::any(0)));
  items->addElement(std::make_shared<Command>(kHighest, 11000883, std::any(1)));
  show(items);
}

void GameScr::gemLevelMenu() {
  auto items = std::make_shared<CommandList>();
  // Level 1 is not offered as a target; the nine entries run from 2 to 10.
  for (int level = 2; level <= 10; ++level)
    items->addElement(
        std::make_shared<Command>("Cấp " + std::to_string(level), 11000885, std::any(level)));
  show(items);
}

void GameScr::flipGemRefine() {
  Code::st().isALuyenNgoc = !Code::st().isALuyenNgoc;
}

void GameScr::setGemMode(int mode) {
  refiner().typeLuyen = mode;
}

void GameScr::setGemLevel(int level) {
  refiner().levelLuyen = level;
}

}  // namespace qel
