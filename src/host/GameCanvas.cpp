// The slot's canvas: construction, the pre-game screens and the reset to login.
#include "host/GameCanvas.h"

#include <utility>

#include "host/GameMidlet.h"
#include "host/MotherCanvas.h"
#include "host/QEL.h"
#include "host/mScreen.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Image.h"
#include "render/Sprite.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Dialog.h"
#include "ui/InfoDlg.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/KeyBoard.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MenuDoiTab.h"
#include "ui/MsgDlg.h"
#include "ui/Paint.h"
#include "ui/RegisterScr.h"
#include "ui/SelectServerScr.h"
#include "world/Char.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"

namespace qel {

// Builds the canvas of the bound slot and fills the state that the static methods share through
// st(). create() measures the game area first, since the touch control flags and the place of the
// tab handle follow from it, then loads the pictures and effect sprites. initGameCanvas() measures
// again and makes the server selection, login and register screens. doResetToLoginScr() leads back
// to that server selection screen, so the screen must exist before a reset is asked for.
GameCanvasState::GameCanvasState()
    : menu(std::make_shared<Menu>()),
      menuDoiTab(std::make_shared<MenuDoiTab>()),
      idEffect{{15200, 15201, 15202, 15203, 15204, 15205, 15206, 15207},
               {15200, 15201, 15202, 15203, 15204, 15205, 15206, 15207},
               {15100, 15101, 15102, 15103, 15104, 15105, 15106, 15107, 15108, 15109},
               {15300, 15301, 15302, 15303, 15304, 15305, 15306, 15307}} {}

GameCanvasState::~GameCanvasState() = default;

GameCanvasState& GameCanvas::st() {
  // Looked up through the current slot on each call: a reference taken under one slot must not be
  // used for another.
  return Slot::current().state<GameCanvasState>();
}

GameCanvas& GameCanvas::gI() {
  auto& c = st();
  // create() stores the object in `instance` before it loads the graphics level and the effect
  // sprites, so a call to gI() from there finds it instead of starting a second canvas.
  if (!c.instance) create();
  return need(c.instance, "slot without a canvas");
}

GameCanvas::GameCanvas() : g(std::make_unique<mGraphics>()) {}

GameCanvas::~GameCanvas() = default;

namespace {

// Turns the window size into game pixels: a window 1024 wide at zoom 2 gives w = 512 and hw = 256.
// Everything placed from w and h must be computed after this.
void gameArea(GameCanvasState& c) {
  int zoom = MotherCanvas::gI().zoomLevel;
  c.w = idiv(QEL::WIDTH(), zoom);
  c.h = idiv(QEL::HEIGHT(), zoom);
  c.hw = c.w / 2;
  c.hh = c.h / 2;
}

// A missing picture counts as width 0, so the layout below still gets a number to work with.
int gameWidth(const std::shared_ptr<Image>& img) {
  return img ? img->getWidth() : 0;
}
int gameHeight(const std::shared_ptr<Image>& img) {
  return img ? img->getHeight() : 0;
}

}  // namespace

std::shared_ptr<GameCanvas> GameCanvas::create() {
  auto& c = st();
  // Kept in the state: a canvas made later in the same slot reuses the picture.
  if (!c.imgDoiTab) c.imgDoiTab = loadImage("/hd/dt.png");

  auto gc = std::make_shared<GameCanvas>();
  c.isSleeping = false;
  c.lastActionTime = Clock::now();
  c.bRun = true;
  MotherCanvas::gI().tCanvas = gc;
  gameArea(c);
  if (QEL::showKeyBoard) c.keyBoard = std::make_shared<KeyBoard>();

  c.isAltConnection = false;
  c.isTouch = true;
  // From 320 up the large-screen layout is chosen, from 240 to 319 the small one, both with
  // isTouchControl. Below 240 only the small-screen flag is set and isTouchControl is left alone.
  if (c.w >= 240) {
    c.isTouchControl = true;
    if (c.w >= 320)
      c.isTouchControlLargeScreen = true;
    else
      c.isTouchControlSmallScreen = true;
  } else {
    c.isTouchControlSmallScreen = true;
  }
  c.msgdlg = std::make_shared<MsgDlg>();
  if (c.h < 161) {
    Paint::st().hTab = 15;
    mScreen::st().cmdH = 17;
  }
  c.instance = gc;

  // The scene background pieces load when a background is first chosen (GameCanvas::loadBG).
  // Low graphics goes without the dust puffs.
  loadGraphicsLevel();
  if (!c.lowGraphic) {
    // The frames belong to the state, not to the canvas object, so they load once however many
    // canvases the slot makes.
    if (c.imgDust.empty()) loadDustFrames();
    gc->dustState = {-1, -1};
  }
  // Effect sprites: one at scale 1 and one at 0.9 per picture id.
  c.resItem20.assign(c.idEffect.size(), {});
  // Both lists start afresh, so a second create() does not append the same sprites again.
  c.resItem20Body.assign(c.idEffect.size(), {});
  std::string zoomFolder = "/x" + std::to_string(Display::zoomLevel());
  for (size_t i = 0; i < c.idEffect.size(); ++i) {
    for (int id : c.idEffect[i]) {
      std::shared_ptr<Sprite> sprite, body;
      // Over the picture: its pixels are decoded when an effect first draws it.
      if (std::shared_ptr<Image> img =
              Image::_createImage(zoomFolder + "/Small" + std::to_string(id) + ".png")) {
        sprite = std::make_shared<Sprite>(img);
        body = std::make_shared<Sprite>(img);
        body->setScale(0.9f, 0.9f);
      }
      // A missing picture still adds an entry, a null one, to both lists: position j here must
      // stay the position j of idEffect[i].
      c.resItem20[i].push_back(sprite);
      c.resItem20Body[i].push_back(body);
    }
  }
  loadWaterSplash();
  GameMidlet::loadServerList();
  c.imgShuriken = loadImage("/u/f.png");
  loadBorders();
  SmallImage::loadBigImage();
  mScreen::st().cmdH = 26;
  c.languageScr = std::make_shared<LanguageScr>();

  // Places the tab handle at the right edge with one free pixel column, centred vertically: with w
  // = 512 and a picture 20 wide, x is 491 and column 511 stays free.
  QEL::pxImgDoiTab = c.w - gameWidth(c.imgDoiTab) - 1;
  QEL::pyImgDoiTab = c.hh - gameHeight(c.imgDoiTab) / 2;
  return gc;
}

void GameCanvas::loadGraphicsLevel() {
  st().lowGraphic = RMS::loadRMSByte(kLowGraphicsRecord) == 1;
}

void GameCanvas::loadBackgroundPieces() {
  auto& c = st();
  // Group and picture number make up the file name, so group 1, picture 12 is /bg/bg112.png. A
  // picture that fails to load keeps its place as nullptr, which keeps the indices right.
  c.gameDl.assign(4, {});
  for (int group = 0; group < 4; ++group) {
    int n = group == 3 ? 15 : 17;
    for (int i = 0; i < n; ++i)
      c.gameDl[static_cast<size_t>(group)].push_back(
          loadImage("/bg/bg" + std::to_string(group) + std::to_string(i) + ".png"));
  }
}

void GameCanvas::loadDustFrames() {
  auto& c = st();
  c.imgDust.assign(2, {});
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 5; ++j)
      c.imgDust[static_cast<size_t>(i)].push_back(
          loadImage("/e/d" + std::to_string(i) + std::to_string(j) + ".png"));
}

void GameCanvas::loadBorders() {
  auto& c = st();
  c.imgBorder[0] = loadImage("/hd/bd0.png");
  c.imgBorder[1] = loadImage("/hd/bd1.png");
  c.borderConnerW = gameWidth(c.imgBorder[0]);
  c.borderConnerH = gameHeight(c.imgBorder[0]);
}

void GameCanvas::initGameCanvas() {
  auto& c = st();
  // Measured again before the screens are made, so that they find the present size of the window.
  gameArea(c);
  if (QEL::showKeyBoard) c.keyBoard = std::make_shared<KeyBoard>();
  c.selectsvScr = std::make_shared<SelectServerScr>();
  c.loginScr = std::make_shared<LoginScr>();
  c.regScr = std::make_shared<RegisterScr>();
  c.inputDlg = std::make_shared<InputDlg>();
  c.input2Dlg = std::make_shared<Input2Dlg>();
}

bool GameCanvas::isPaint(int x, int y) {
  const auto& s = GameScr::st();
  // Edges are included, and the area reaches 30 pixels below the view: with cmy = 100 and gH =
  // 200, y may be 100 to 330.
  return x >= s.cmx && x <= s.cmx + s.gW && y >= s.cmy && y <= s.cmy + s.gH + 30;
}

bool GameCanvas::isPointerInGame(int x, int y, int width, int height) {
  const auto& c = st();
  const auto& s = GameScr::st();
  // The pointer is in view pixels; adding the camera gives map pixels, so px = 50 with cmx = 100
  // is tested as 150.
  int mx = c.px + s.cmx, my = c.py + s.cmy;
  bool inside = x <= mx && mx <= x + width && y <= my && my <= y + height;
  return c.isPointerDown ? inside : inside && c.isPointerJustRelease;
}

void GameCanvas::doResetToLoginScr() {
  auto& c = st();
  // Cleared before the work starts, so one request leads to one reset.
  c.resetToLoginScrz = false;
  // A request for the verification form is its connection's: the next one asks anew.
  c.isKiemduyet_info = false;
  logDialog("RESET");
  // This copy holds the screen alive while the switch runs. The switch comes before the character
  // and the game screen are dropped below.
  std::shared_ptr<mScreen> select = c.selectsvScr;
  need(select, "no server selection screen").switchToMe();
  guard("GameCanvas.doResetToLoginScr", [] {
    Char::st().myChar.reset();
    auto& s = GameScr::st();
    s.instance.reset();
    s.arrItemTradeOrder.clear();
    s.arrItemTradeMe.clear();
    s.arrItemSplit.clear();
    s.arrItemUpGrade.clear();
    s.arrItemUpPeal.clear();
    s.itemSplit.reset();
    s.itemUpGrade.reset();
    GameScr::resetAllvector();
    endDlg();
    InfoDlg::hide();
    GameScr::loadCamera(true);
    // Set after loadCamera, so 100 replaces whatever scroll position that call left; the
    // background layers are shifted by this value.
    s.cmx = 100;
    loadBG(TileMap::st().bgID);
    s.vParty.removeAllElements();
    s.vClan.removeAllElements();
    s.vFriend.removeAllElements();
    s.vEnemies.removeAllElements();
    Char::st().clan.reset();
  });
  // Comes after endDlg() above, which would otherwise close the notice at once. The exchange
  // empties the text, so a later reset does not show it again.
  if (!c.noticeAfterReset.empty()) startOKDlg(std::exchange(c.noticeAfterReset, {}));
}

}  // namespace qel
