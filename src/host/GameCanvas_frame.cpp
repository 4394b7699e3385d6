// The slot's per-frame update and paint.
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "host/mScreen.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Res.h"
#include "render/Display.h"
#include "render/Graphics.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/AccountRecords.h"
#include "ui/Dialog.h"
#include "ui/InfoDlg.h"
#include "ui/KeyBoard.h"
#include "ui/Menu.h"
#include "ui/MenuDoiTab.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int64_t kSleepAfterMs = 30'001;
constexpr int64_t kCountDownStepMs = 1'000;
constexpr int64_t kPulse1Ms = 780;
constexpr int64_t kPulse2Ms = 7'800;
constexpr int kGameTickWrap = 10'001;
constexpr int kPaintTickWrap = 60;
constexpr int kNoticeRestart = -440;

// True in exactly one frame per period; the period counts from that frame.
void pulse(int64_t now, int64_t periodMs, int64_t& last, bool& flag) {
  if (now - last >= periodMs && !flag) {
    last = now;
    flag = true;
  } else {
    flag = false;
  }
}

// The wait count-down: a frame with the spinner and the seconds left.
void paintCountDown(const GameCanvasState& c, mGraphics& g) {
  Paint::paintFrame(30, c.h - 118, c.w - 60, 80, g);
  GameCanvas::paintShukiren(c.hw, c.h - 98, g);
  mFont::tahoma_8b().drawString(g, "Xin chờ " + std::to_string(c.waitCountDown) + "s...", c.hw,
                                c.h - 78, mFont::kAlignCentre);
}

// The play-time notice band at the top; a text wider than the game area moves one pixel a frame.
void paintPlayTimeNotice(GameCanvasState& c, mGraphics& g) {
  const mFont& font = mFont::tahoma_7b_yellow();
  const std::string& text = mResources::t().kiemduyet;
  if (font.getWidth(text) > c.w && --c.xKd < kNoticeRestart) c.xKd = c.w;
  g.setColor(0x000000);
  g.fillRect(0, 0, c.w, 16);
  font.drawString(g, text, 20 + c.xKd, 3, mFont::kAlignLeft);
  g.drawImage(c.imgPlus12, 0, 0, Graphics::kTopLeft);
}

}  // namespace

void GameCanvas::update() {
  auto& c = st();
  if (!c.bRun) return;
  // The update has seen the typed code; released meanwhile, it goes when the update ends.
  struct SeenKey {
    GameCanvasState& c;
    ~SeenKey() {
      c.keyAsciiUnseen = false;
      if (c.keyAsciiReleased) c.keyAsciiPress = 0;
      c.keyAsciiReleased = false;
    }
  } seen{c};
  guard("GameCanvas.update", [&] {
    int64_t now = Clock::now();
    if (!c.isSleeping && now - c.lastActionTime >= kSleepAfterMs) c.isSleeping = true;

    checkSending();
    if (c.waitCountDown >= 1) {
      c.countDownTickTime = now;
      if (c.countDownTickTime - c.countDownStepTime >= kCountDownStepMs) {
        if (c.waitCountDown-- == 1) lostConnection();
        c.countDownStepTime = c.countDownTickTime;
      }
    } else {
      checkSilence();
    }

    now = Clock::now();
    pulse(now, kPulse1Ms, c.timeTickEff1, c.isEff1);
    pulse(now, kPulse2Ms, c.timeTickEff2, c.isEff2);

    if (QEL::showKeyBoard && c.keyBoard) std::shared_ptr<KeyBoard>(c.keyBoard)->update();

    if (c.taskTick >= 1) --c.taskTick;
    // The tile pictures load after the first frame, which shows none (a map entered before
    // loads its own tile set, TileMap::selectTileSet).
    if (!c.tileSetsLoaded && c.gameTick >= 1) {
      c.tileSetsLoaded = true;
      TileMap::loadAllTileSets();
    }
    if (++c.gameTick >= kGameTickWrap) c.gameTick = 0;
    if (++c.paintTick >= kPaintTickWrap) c.paintTick = 0;

    if (c.currentScreen) {
      xuLyButtonDoiTab();
      if (std::shared_ptr<Dialog> d = c.currentDialog) d->update();
      std::shared_ptr<Menu> menu = c.menu;
      std::shared_ptr<MenuDoiTab> tabs = c.menuDoiTab;
      if (menu && menu->showMenu && !(tabs && tabs->showMenu)) {
        menu->updateKey();
        menu->update();
      }
      if (tabs && tabs->showMenu) {
        tabs->updateKey();
        tabs->update();
      }
      if (!c.isLoading) {
        if (std::shared_ptr<mScreen> scr = c.currentScreen) scr->update();
      }
      if (!QEL::isDragDoiTab) {
        if (std::shared_ptr<mScreen> scr = c.currentScreen) scr->updateKey();
      }
    }

    auto& gs = GameScr::st();
    if (gs.isDelayedAction && Clock::now() > gs.timeDelayedAction) {
      gs.isDelayedAction = false;
      if (gs.idDelayedAction >= 1)
        guard("GameScr.perform", [&] { GameScr::gI().perform(gs.idDelayedAction, {}); });
    }

    runDueTasks();
    // The failed writes kept to be tried again (the account, the device id) once their interval
    // has passed.
    RMS::retryKeptWrites();
    // The waiting password sealed, and the account's notices.
    AccountRecords::update();

    auto& info = InfoDlg::st();
    if (info.delay >= 1 && info.delay-- == 1) InfoDlg::hide();

    if (c.resetToLoginScrz) doResetToLoginScr();
  });
}

void GameCanvas::paint(Graphics& gr) {
  auto& c = st();
  g->graphics = &gr;
  guard("GameCanvas.paint", [&] {
    int z = Display::zoomLevel();
    std::shared_ptr<mScreen> scr = c.currentScreen;
    if (scr && !c.isLoading) {
      scr->paint(*g);
      gr.setClip(0, 0, c.w * z, c.h * z);
      g->drawImage(c.imgDoiTab, QEL::pxImgDoiTab, QEL::pyImgDoiTab, Graphics::kTopLeft);
    }
    Res::resetTranslateAndClip(*g);
    InfoDlg::paint(*g);
    if (std::shared_ptr<Dialog> d = c.currentDialog) d->paint(*g);
    if (std::shared_ptr<Menu> menu = c.menu; menu && menu->showMenu) menu->paint(*g);
    if (std::shared_ptr<MenuDoiTab> tabs = c.menuDoiTab; tabs && tabs->showMenu) tabs->paint(*g);
    GameScr::resetTranslate(*g);
    if (c.waitCountDown >= 1) {
      paintCountDown(c, *g);
    } else if (c.isKiemduyet) {
      paintPlayTimeNotice(c, *g);
    }
  });
  if (QEL::showKeyBoard && c.keyBoard) {
    guard("GameCanvas.paint keyboard", [&] { std::shared_ptr<KeyBoard>(c.keyBoard)->paint(*g); });
  }
}

}  // namespace qel
