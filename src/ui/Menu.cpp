#include "ui/Menu.h"

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/Slot.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/InfoDlg.h"
#include "ui/mResources.h"

namespace qel {

MenuState::MenuState()
    : imgNormal(GameCanvas::loadImage("/hd/btnlBig0.png")),
      imgChosen(GameCanvas::loadImage("/hd/btnlBig1.png")) {}

MenuState& Menu::st() {
  return Slot::current().state<MenuState>();
}

void Menu::paintButton(mGraphics& g, int i, int x, int y) {
  const MenuState& s = st();
  g.drawImage(i == menuSelectedItem ? s.imgChosen : s.imgNormal, x, y, Graphics::kTopLeft);
}

bool Menu::keys() {
  auto& c = GameCanvas::st();
  const auto& k = c.keyPressedz;
  const int n = count();
  bool arrow = false;
  if (k[2] || k[4]) {
    if (--menuSelectedItem < 0) menuSelectedItem = n - 1;
    arrow = true;
  } else if (k[8] || k[6]) {
    if (++menuSelectedItem > n - 1) menuSelectedItem = 0;
    arrow = true;
  } else if (k[5]) {
    if (!center) {
      chooseCountDown = 2;
    } else if (center->idAction >= 1) {
      GameScr& game = GameScr::gI();
      if (isListener(center->actionListener, &game))
        game.actionPerform(center->idAction, center->p);
      else
        perform(center->idAction, center->p);
    }
  } else if (k[12]) {
    if (left && left->idAction >= 1)
      perform(left->idAction, left->p);
    else
      chooseCountDown = 2;
  } else if (!closingBlocked && (k[13] || mScreen::isCommandClicked(right))) {
    showMenu = false;
    menuSelectedItem = -1;
    InfoDlg::hide();
  }
  center.reset();
  if (!c.isTouch && GameScr::st().isChatTabMenu && menuSelectedItem >= 0 && menuSelectedItem < n) {
    std::shared_ptr<Command> chosen = menuItems->elementAt(menuSelectedItem);
    if (chosen) {
      std::shared_ptr<ChatTab> tab = ChatManager::gI().findTab(chosen->caption);
      if (tab && tab->type == ChatTab::kPrivate)
        center = std::make_shared<Command>(mResources::t().hideTabCaption, self_.get(), kHideTab,
                                           std::any(tab));
    }
  }
  if (arrow) scrollToSelection();
  return arrow;
}

}  // namespace qel
