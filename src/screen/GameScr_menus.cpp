// The main game menu and its sub-menus: Myself, map/quest/clan/lucky draw/config, the feature
// menu, the PK modes, the clan tabs, the account protection and the exit question. Each builder
// makes its commands anew with the captions of the current language and shows them on the
// slot's popup menu (the exit question on the message dialog); none sends a request.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_menu_items.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/Scroll.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel {

namespace {

using MenuList = MenuItems;

// A list scroll back at its top, at rest.
void toTop(Scroll& s) {
  s.cmx = s.cmy = s.cmtoX = s.cmtoY = s.cmdx = s.cmdy = s.cmRun = s.cmxLim = s.cmyLim = 0;
}

constexpr int kLevelToVerify = 3;  // a quick-play account is asked to register from this level

}  // namespace

void GameScr::doMainMenu() {
  if (st().timeChatHold >= 1) return;
  const TextTable& t = mResources::t();
  MenuList menu;
  if (Char::gI().clevel >= kLevelToVerify && SelectServerScr::hasTemporaryAccount())
    menu.add("Xác thực tài khoản", 1100181);
  menu.add(textAt(t.mainMenuTexts, 1), 110001);
  menu.add("MenuAuto", 110021);
  menu.add("MenuAuto VIP", 11);
  menu.add(textAt(t.mainMenuTexts, 3), 110003);
  menu.add(textAt(t.mainMenuTexts, 6), 110006);
  menu.add(textAt(t.mainMenuTexts, 18), 110018);
  menu.add("Thủ khố", 110014);
  menu.add("Tự sát", 110020);
  menu.add("Khu Vực", 110016);
  menu.add(textAt(t.mainMenuTexts, 4), 110004);
  menu.show();
}

void GameScr::myselfMenu() {
  GameScrState& s = st();
  for (const auto& scroll : {s.scrMain, s.scrInfo})
    if (scroll) toTop(*scroll);
  s.isUpgradePreview = false;
  const TextTable& t = mResources::t();
  MenuList menu;
  size_t kept = 0;
  for (int tab = 0; tab < 8; ++tab) {
    std::shared_ptr<Command> c = menu.add(textAt(t.MENUME, tab), 1100011 + tab);
    // The mounts item is the only one not kept.
    if (tab != 5) myselfCommands[kept++] = std::move(c);
  }
  menu.show();
}

void GameScr::generalMenu() {
  const TextTable& t = mResources::t();
  MenuList menu;
  menu.add(t.generalMenuTexts, {{0, 110002}, {1, 1100032}, {2, 1100033}});
  menu.add(t.luckyDrawTitle, 1100034);
  // The login screen's configuration menu opens over the game: the dispatcher never sees it.
  std::shared_ptr<LoginScr> login = LoginScr::gI();
  need(login, "no login screen");
  menu.add(std::make_shared<Command>(t.settingsCaption, login, LoginScr::kOptions));
  menu.show();
}

void GameScr::featureMenu() {
  const TextTable& t = mResources::t();
  MenuList menu;
  menu.add(t.featureMenuTexts,
           {{6, 1100067}, {3, 1100062}, {1, 1100063}, {2, 1100064}, {0, 1100065}, {7, 1100068}});
  menu.show();
}

void GameScr::pkMenu() {
  MenuList menu;
  // "PK Bang" (entry 2) is not offered.
  menu.add(mResources::t().pkModeNames, {{0, 11000651}, {1, 11000652}, {3, 11000653}});
  menu.show();
}

void GameScr::clanMenu() {
  MenuList menu;
  menu.add(mResources::t().CLAN,
           {{0, 11000661}, {1, 11000662}, {2, 11000663}, {3, 11000664}, {4, 11000666}});
  menu.show();
}

void GameScr::protectMenu() {
  const TextTable& t = mResources::t();
  const int8_t& state = st().typeActive;
  MenuList menu;
  if (state == 1)
    menu.add(t.unlockCaption, 11000672);
  else if (state == 0)
    menu.add(t.activateCaption, 11000671);
  if (state == 1 || state == 2) {
    menu.add(t.cancelProtectionCaption, 11000674);
    menu.add(t.changePasswordCaption, 11000673);
  }
  menu.show();
}

void GameScr::askExit() {
  const TextTable& t = mResources::t();
  showMessage(t.exitQuestion, std::make_shared<Command>(t.YES, 1100041), nullptr,
              std::make_shared<Command>(t.NO, 1));
}

}  // namespace qel
