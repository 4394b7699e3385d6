#include "host/mScreen.h"

#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "ui/Paint.h"

namespace qel {

mScreenState::mScreenState() : ITEM_HEIGHT(mFont::tahoma_8b().fontHeight + 8) {}

mScreenState& mScreen::st() {
  return Slot::current().state<mScreenState>();
}

bool mScreen::inSoftKeyArea(int key, int x, int y) {
  const auto& s = st();
  const auto& c = GameCanvas::st();
  if (y < c.h - s.cmdH - 5 || y > c.h + 5) return false;
  int left = 0;
  if (key == 1) left = (c.w - s.cmdW) >> 1;
  if (key == 2) left = c.w - s.cmdW;
  return x >= left && x <= left + s.cmdW;
}

namespace {

bool pointerIn(int key) {
  const auto& c = GameCanvas::st();
  return (c.isPointerDown || c.isPointerJustRelease) && mScreen::inSoftKeyArea(key, c.px, c.py);
}

bool clicked() {
  const auto& c = GameCanvas::st();
  return c.isPointerClick && c.isPointerJustRelease;
}

// The command in the left (key 0) or right (key 2) soft key's place over the current screen: the
// chat line's own while it is shown.
std::shared_ptr<Command> sideKey(int key) {
  const ChatTextField& chat = ChatTextField::gI();
  if (chat.isShow) return key == 0 ? chat.left : chat.right;
  std::shared_ptr<mScreen> scr = GameCanvas::st().currentScreen;
  if (!scr) return nullptr;
  return key == 0 ? scr->left : scr->right;
}

}  // namespace

bool mScreen::isCommandClicked(const std::shared_ptr<Command>& cmd) {
  if (!cmd) return false;
  auto& c = GameCanvas::st();
  auto& s = st();
  if (cmd->x != 0 && cmd->y != 0) {
    int x0 = cmd->x - 3, y0 = cmd->y - 3;
    if ((c.isPointerDown || c.isPointerJustRelease) && c.px >= x0 && c.px <= x0 + cmd->w + 6 &&
        c.py >= y0 && c.py <= y0 + cmd->h + 6) {
      cmd->isFocus = true;
      return clicked();
    }
    cmd->isFocus = false;
    return false;
  }
  std::shared_ptr<Dialog> d = c.currentDialog;
  if (!d) {
    if (cmd == sideKey(0) && pointerIn(0)) {
      s.keyTouch = 0;
      if (clicked()) return true;
    }
    if (cmd == sideKey(2) && pointerIn(2)) {
      s.keyTouch = 2;
      if (clicked()) return true;
    }
    std::shared_ptr<mScreen> scr = c.currentScreen;
    bool popup = ChatPopup::st().currentMultilineChatPopup != nullptr;
    if (((scr && cmd == scr->center) || popup) && pointerIn(1)) {
      s.keyTouch = 1;
      return clicked();
    }
    return false;
  }
  if (d->center && pointerIn(1)) {
    s.keyTouch = 1;
    if (cmd == d->center && clicked()) return true;
  }
  if (d->left && pointerIn(0)) {
    s.keyTouch = 0;
    if (cmd == d->left && clicked()) return true;
  }
  if (!d->right || !pointerIn(2)) return false;
  s.keyTouch = 2;
  if (cmd == d->right || cmd == ChatTextField::gI().right) return clicked();
  return false;
}

void mScreen::updateKey() {
  auto& c = GameCanvas::st();
  // Each step tests the command in the key's place at that moment: a command run by an earlier
  // step may have switched screens or shown the chat line.
  auto fire = [&](int index, const std::shared_ptr<Command>& shown) {
    if (!c.keyPressedz[index] && !isCommandClicked(shown)) return false;
    c.keyPressedz[index] = false;
    st().keyTouch = -1;
    c.isPointerJustRelease = false;
    return true;
  };
  auto centerKey = [&] {
    std::shared_ptr<mScreen> scr = c.currentScreen;
    return scr ? scr->center : nullptr;
  };
  if (fire(5, centerKey())) {
    if (std::shared_ptr<Command> cmd = center) cmd->performAction();
  }
  // The soft keys go to the chat line while it is shown; the fire key never does.
  auto softKey = [&](std::shared_ptr<Command> ChatTextField::*chatCmd,
                     const std::shared_ptr<Command>& own) {
    ChatTextField& chat = ChatTextField::gI();
    std::shared_ptr<Command> cmd = chat.isShow ? chat.*chatCmd : own;
    if (cmd) cmd->performAction();
  };
  if (fire(12, sideKey(0))) softKey(&ChatTextField::left, left);
  if (fire(13, sideKey(2))) softKey(&ChatTextField::right, right);
}

void mScreen::switchToMe() {
  auto& c = GameCanvas::st();
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
  c.keyHold.fill(false);
  if (std::shared_ptr<mScreen> old = c.currentScreen) old->onLeave();
  c.currentScreen = shared_from_this();
}

void mScreen::paint(mGraphics& g) {
  // Back to the whole game area; what is left of the translation is below one zoom step.
  const auto& c = GameCanvas::st();
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, 0, c.w, c.h + 1);
  Paint::paintSoftKeyBand(g);
  if (std::shared_ptr<ChatPopup> popup = ChatPopup::st().currentMultilineChatPopup) {
    Paint::paintSoftKeys(g, nullptr, popup->cmdNextLine, nullptr);
    return;
  }
  ChatTextField& chat = ChatTextField::gI();
  if (chat.isShow) {
    Paint::paintSoftKeys(g, chat.left, chat.center, chat.right);
    return;
  }
  // A dialog or the menu paints its own soft keys.
  if (c.currentDialog || (c.menu && c.menu->showMenu)) return;
  Paint::paintSoftKeys(g, left, center, right);
}

}  // namespace qel
