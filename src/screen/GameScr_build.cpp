// The in-game screen object: its window commands with their captions, its screen-local tables,
// its soft keys and the layout values that depend on the canvas size.
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "platform/Log.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/mResources.h"

namespace qel {

namespace {

using Field = std::shared_ptr<Command> GameScr::*;
using Caption = std::string TextTable::*;

// The window commands: field, caption (none: empty) and action id; a view key is captioned in
// touch mode only.
struct CommandRow {
  // Both this and the caption are member pointers, so the table holds no text; the constructor
  // reads the captions from the text table in use when the screen is built.
  Field field;
  Caption caption;
  int idAction;
  // False unless a row says otherwise, so rows with three values are captioned on every device.
  bool touchCaption = false;
};

// The constructor creates one command per row. A new window command needs a row here or, like
// cmdFocus and cmdDead, its own line in the constructor; without either its pointer is not set
// here.
constexpr CommandRow kCommands[] = {
    {&GameScr::menu, &TextTable::MENU, 11000},
    {&GameScr::cmdAddFriend, &TextTable::ACCEPT, 11002},
    {&GameScr::cmdAddSkill, &TextTable::addPointCaption, 11003},
    {&GameScr::cmdGangTayNuView, &TextTable::VIEW, 11004, true},
    {&GameScr::cmdGangTayNuBuy, &TextTable::buyCaption, 11005},
    {&GameScr::cmdAddPotential, &TextTable::addPointCaption, 11006},
    {&GameScr::cmdGangTayNamView, &TextTable::VIEW, 11007, true},
    {&GameScr::cmdGangTayNamBuy, &TextTable::buyCaption, 11008},
    {&GameScr::cmdAoNuView, &TextTable::VIEW, 11009, true},
    {&GameScr::cmdAoNuBuy, &TextTable::buyCaption, 11010},
    {&GameScr::cmdAoNamView, &TextTable::VIEW, 11011, true},
    {&GameScr::cmdAoNamBuy, &TextTable::buyCaption, 11012},
    {&GameScr::cmdNonNuView, &TextTable::VIEW, 11013, true},
    {&GameScr::cmdNonNuBuy, &TextTable::buyCaption, 11014},
    {&GameScr::cmdNonNamView, &TextTable::VIEW, 11015, true},
    {&GameScr::cmdNonNamBuy, &TextTable::buyCaption, 11016},
    {&GameScr::cmdBookView, &TextTable::VIEW, 11017, true},
    {&GameScr::cmdBookBuy, &TextTable::buyCaption, 11018},
    {&GameScr::cmdStoreView, &TextTable::VIEW, 11019, true},
    {&GameScr::cmdStoreBuy, &TextTable::buyCaption, 11020},
    {&GameScr::cmdCloseAll, &TextTable::closeCaption, 11021},
    {&GameScr::cmdSelect, &TextTable::SELECT, 11022},
    {&GameScr::cmdBagView, &TextTable::VIEW, 11023, true},
    {&GameScr::cmdThrow, &TextTable::dropCaption, 11024},
    {&GameScr::cmdCloseInfo, &TextTable::closeCaption, 11025},
    {&GameScr::cmdUse, &TextTable::useCaption, 11026},
    {&GameScr::cmdTradeOfferSelect, &TextTable::SELECT, 11027},
    {&GameScr::cmdTradeBagSelect, &TextTable::SELECT, 11028},
    {&GameScr::cmdTradePutItem, &TextTable::SELECT, 11029},
    {&GameScr::cmdTradeOfferView, &TextTable::VIEW, 11030, true},
    {&GameScr::cmdTradeLock, &TextTable::lockTradeCaption, 11032},
    {&GameScr::cmdTradeAccept, &TextTable::ACCEPT, 11033},
    {&GameScr::cmdGetOutMain, &TextTable::MOVEOUT, 11034},
    {&GameScr::cmdGetOutWork, &TextTable::MOVEOUT, 11035},
    {&GameScr::cmdTradeSendMoney, &TextTable::sendCoinsCaption, 11036},
    {&GameScr::cmdTradeGetOut, &TextTable::MOVEOUT, 11037},
    {&GameScr::cmdFashionView, &TextTable::VIEW, 13001, true},
    {&GameScr::cmdFashionBuy, &TextTable::buyCaption, 13002},
    {&GameScr::cmdGetOutConvert, &TextTable::MOVEOUT, 14014},
    {&GameScr::cmdClanShopView, &TextTable::VIEW, 14018, true},
    {&GameScr::cmdClanShopBuy, &TextTable::buyCaption, 14019},
    {&GameScr::cmdEliteShopBuy, &TextTable::buyCaption, 14022},
    {&GameScr::cmdEliteShopView, &TextTable::VIEW, 14023, true},
    {&GameScr::cmdBagSort, &TextTable::SORT, 110221},
    {&GameScr::cmdSplit, &TextTable::splitCaption, 110244},
    {&GameScr::cmdSocketGemOut, &TextTable::MOVEOUT, 339},
    {&GameScr::cmdSocketMainOut, &TextTable::MOVEOUT, 340},
    {&GameScr::cmdSocketStoneOut, &TextTable::MOVEOUT, 343},
    {&GameScr::cmdDeliveryOut, &TextTable::MOVEOUT, 402},
    {&GameScr::cmdAddBiJuuPoint, &TextTable::addPointCaption, 5043},
    {&GameScr::cmdAddBiJuuSkill, &TextTable::addPointCaption, 5053},
    {&GameScr::cmdTrangbi2, &TextTable::equipSetTwoCaption, 2003},
};

// A command of the standard soft-key size.
std::shared_ptr<Command> command(const std::string& caption, int idAction) {
  // Width and height are copied from the base screen's state at this moment, so a later change of
  // the standard size does not reach commands already made.
  auto c = std::make_shared<Command>(caption, idAction);
  const auto& base = mScreen::st();
  c->w = base.cmdW;
  c->h = base.cmdH;
  return c;
}

}  // namespace

// The table loop has to run first: the layout code below dereferences cmdTrangbi2 and menu, which
// are null until their rows have been processed. Sizes are read once, so positions set here do not
// follow a later canvas change by themselves.
GameScr::GameScr() {
  const auto& canvas = GameCanvas::st();
  auto& s = st();
  // Either condition is enough: a canvas exactly 128 wide, or one less than 209 high. Otherwise
  // indexSize keeps the value it already has in the shared state.
  if (canvas.w == 128 || canvas.h < 209) s.indexSize = 20;
  const TextTable& t = mResources::t();
  for (const CommandRow& row : kCommands) {
    // A row with a null caption pointer gets an empty caption. Without touch, cmdBagView is empty
    // too while cmdUse keeps its text; the action id is set in both cases.
    const bool captioned = row.caption && (!row.touchCaption || canvas.isTouch);
    this->*row.field = command(captioned ? t.*row.caption : std::string(), row.idAction);
  }
  cmdFocus = command("Focus", 11001);
  // An empty text list gives an empty caption instead of an access past its end.
  cmdDead = command(t.deadMenuTexts.empty() ? std::string() : t.deadMenuTexts[0], 11038);
  timeLeftFont = &mFont::tahoma_7b_yellow;

  // Equipment 2 sits at the bottom centre.
  cmdTrangbi2->x = canvas.w / 2 - cmdTrangbi2->w / 2 + 55;
  cmdTrangbi2->y = canvas.h - 26;
  if (QEL::zoomLevel() == 2) {
    cmdTrangbi2->x = canvas.w / 2 - cmdTrangbi2->w / 2 + 35;
    // At this zoom a canvas taller than it is wide lifts the key 20 pixels further; a wide one
    // keeps the usual distance of 26.
    cmdTrangbi2->y = canvas.w < canvas.h ? canvas.h - 46 : canvas.h - 26;
  }
  // gW and gH come from the shared state that loadCamera fills, so these positions rest on the
  // view size it last left there.
  if (canvas.isTouchControl) {
    menu->x = s.gW - 135;
    menu->y = 6;
    menu->img = s.imgMenu;
    cmdFocus->x = s.gW;
    cmdFocus->y = s.gH;
    // Small screens move only the menu key: with a view of 320 by 240 it goes to x 122, y 206.
    // Focus stays at the corner set above.
    if (canvas.isTouchControlSmallScreen) {
      menu->x = s.gW / 2 - 38;
      menu->y = s.gH - 34;
    }
  }
  printLine("MenuPos: " + std::to_string(menu->x) + " - " + std::to_string(menu->y));
  cmdFocus->img = GameCanvas::loadImage("/u/fc.png");
  // The soft keys share the command objects instead of copying them, so a later change to menu or
  // cmdFocus shows on left and right too.
  left = menu;
  right = cmdFocus;
  // A fifth of the height, capped at 100: a height of 240 gives 48, and from 500 on the value
  // stays 100.
  s.countDownTop = std::min(canvas.h / 5, 100);
}

}  // namespace qel
