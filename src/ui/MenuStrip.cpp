/*
 * Runs a scrolling row of command buttons from opening to choice. show() lays the row out from the
 * size its subclass gives; after that updateKey() moves the scroll and counts down to the command,
 * while update() reads keys and pointer. Input does not perform an entry itself: a tap or long
 * press sets menuSelectedItem and chooseCountDown, and updateKey() closes the strip and performs
 * the command when the count reaches 0. Input, motion and painting share the MenuScroll that
 * scrollState() returns.
 */
#include "ui/MenuStrip.h"

#include <cstdlib>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/Glide.h"
#include "ui/InfoDlg.h"
#include "ui/Paint.h"
#include "ui/mResources.h"

namespace qel {

MenuStrip::MenuStrip() {
  left = std::make_shared<Command>(mResources::t().SELECT, 0);
  // The slot's first menu is made with the canvas state itself, before touch mode is on.
  const GameCanvasState* c = Slot::current().stateIfMade<GameCanvasState>();
  if (!c || !c->isTouch) {
    right = std::make_shared<Command>(mResources::t().closePopupCaption, 0);
    right->x = (c ? c->w : 0) - 71;
    right->y = (c ? c->h : 0) - mScreen::st().cmdH + 1;
  }
}

int MenuStrip::count() const {
  return menuItems ? menuItems->size() : 0;
}

void MenuStrip::show(std::shared_ptr<CommandList> items) {
  closingBlocked = false;
  openingPress_ = 0;
  ChatPopup::st().currentMultilineChatPopup.reset();
  InfoDlg::hide();
  // An empty list leaves a strip that is already open with its old entries; the popup and info
  // dialog above are gone either way.
  if (!items || items->isEmpty()) return;
  const auto& c = GameCanvas::st();
  menuItems = std::move(items);
  // The size has to be known first, since the whole layout follows from it. On a canvas 320 wide,
  // three 60-pixel items give menuX 70, limit 0 and menuWidth 179; seven give menuX 1, limit 100
  // and menuWidth 318.
  itemSize(itemWidth, itemHeight);
  const int n = count();
  menuX = (c.w - n * itemWidth) / 2;
  if (menuX < 1) menuX = 1;
  menuY = c.h - itemHeight - Paint::st().hTab - 1;
  if (c.isTouch) menuY -= 3;
  showMenu = true;
  if (!keepsSelection()) menuSelectedItem = 0;
  MenuScroll& s = scrollState();
  s.limit = std::max(0, n * itemWidth - c.w);
  s.offset = s.target = 0;
  menuWidth = std::min(n * itemWidth - 1, c.w - 2);
  onShow();
}

void MenuStrip::guardOpeningPress() {
  const auto& c = GameCanvas::st();
  pressGuard = kOpeningPressGuard;
  // Call this after show(), which resets openingPress_ to 0.
  openingPress_ = c.pressUnderWay();
}

void MenuStrip::scrollToSelection() {
  const auto& c = GameCanvas::st();
  MenuScroll& s = scrollState();
  // Puts the right edge of the highlighted entry near the middle of the canvas: with 60-pixel
  // items on a width of 320, entry 3 aims at 4 * 60 - 160 = 80, held within the limit.
  s.target = glide::clamp((menuSelectedItem + 1) * itemWidth - c.w / 2, s.limit);
  if (menuSelectedItem == 0 || menuSelectedItem == count() - 1) s.offset = s.target;
}

bool MenuStrip::insideStrip(int px, int py) const {
  return menuX <= px && px <= menuX + menuWidth && menuY <= py && py <= menuY + itemHeight;
}

void MenuStrip::update() {
  if (!showMenu) return;
  if (pressGuard >= 1) --pressGuard;
  beforeInput();
  keys();
  auto& c = GameCanvas::st();
  // The release of the press that opened the strip is not a release outside.
  const bool openingRelease = c.isReleaseOf(openingPress_);
  // Forgotten once the release has been compared, so that later releases outside can close the
  // strip.
  if (c.isPointerJustRelease) openingPress_ = 0;
  // A release outside closes the strip without a choice.
  if (pressGuard == 0 && !closingBlocked && c.isPointerJustRelease && !openingRelease &&
      !dragging && !insideStrip(c.px, c.py)) {
    pressX = 0;
    pressFrames = 0;
    showMenu = false;
    if (!keepsSelection()) menuSelectedItem = -1;
    c.isPointerJustRelease = false;
    return;
  }
  pointerStep();
  // Nothing pressed while the strip is open reaches the screen below.
  c.keyPressedz.fill(false);
  c.keyHold.fill(false);
  c.isPointerJustRelease = false;
}

void MenuStrip::pointerStep() {
  auto& c = GameCanvas::st();
  MenuScroll& s = scrollState();
  const int px = c.px;
  if (c.isPointerDown && !dragging) {
    // The current position is tested, so a held pointer that slides into the strip starts a drag
    // there.
    if (!insideStrip(px, c.py)) return;
    // All three positions start equal, which makes the first drag step 0 instead of a jump.
    pointerHistory.fill(px);
    pressX = px;
    dragging = true;
    // Must be read before the velocity is cleared: a press that stops a fling is not taken for a
    // tap.
    wasScrolling = flingVelocity != 0;
    flingVelocity = 0;
    return;
  }
  if (c.isPointerDown && dragging) {
    ++pressFrames;
    // A long press highlights the entry after six frames without sideways movement. Setting pressX
    // to -1000 keeps this from running again and makes the release fail the tap test below, so it
    // takes the long-press branch.
    if (pressFrames >= 6 && px == pressX && !wasScrolling) {
      pressX = -1000;
      menuSelectedItem = idiv(s.target + px - menuX, itemWidth);
    }
    // Sideways movement drops the highlight, which turns the release into a scroll unless it still
    // counts as a tap.
    if (px != pointerHistory[0] && menuSelectedItem != -1) menuSelectedItem = -1;
    const int dx = px - pointerHistory[0];
    pointerHistory[2] = pointerHistory[1];
    pointerHistory[1] = pointerHistory[0];
    pointerHistory[0] = px;
    s.target = glide::clamp(s.target - dx, s.limit);
    // The strip resists being pulled past its ends.
    s.offset -= (s.offset >= 0 && s.offset <= s.limit) ? dx : dx / 2;
  }
  if (c.isPointerJustRelease && dragging) {
    c.isPointerJustRelease = false;
    const int moved = std::abs(px - pointerHistory[0]);
    // A tap is a release within 20 pixels of both the press and the last drag position. The target
    // is set to the offset so that the row stops where it was tapped; with offset 100, menuX 1 and
    // px 131, the entry is 230 / 60 = 3.
    if (moved < 20 && std::abs(px - pressX) < 20 && !wasScrolling) {
      flingVelocity = 0;
      s.target = s.offset;
      pressX = -1000;
      menuSelectedItem = idiv(s.offset + px - menuX, itemWidth);
      pressFrames = 0;
      chooseCountDown = 10;
    } else if (menuSelectedItem != -1 && pressFrames >= 6) {
      pressFrames = 0;
      chooseCountDown = 1;
    } else if (menuSelectedItem == -1 && !wasScrolling) {
      // A row pulled past an end glides back to it; otherwise the distance from the oldest kept
      // position gives the fling its speed.
      if (s.offset < 0)
        s.target = 0;
      else if (s.offset > s.limit)
        s.target = s.limit;
      else
        flingVelocity = glide::flick(px - pointerHistory[2]);
    }
    dragging = false;
    pressFrames = 0;
  }
}

void MenuStrip::updateKey() {
  MenuScroll& s = scrollState();
  // Neither motion runs during a drag, when pointerStep() moves the offset itself.
  if (flingVelocity != 0 && !dragging) glide::fling(flingVelocity, s.target, s.offset, s.limit);
  if (s.offset != s.target && !dragging) glide::ease(s.offset, s.target, glideRemainder);
  if (chooseCountDown >= 1) {
    --chooseCountDown;
    // Ends the red blinking of chat names as soon as the count-down starts, since paint() reads
    // this flag.
    GameScr::st().isChatTabMenu = false;
    if (chooseCountDown == 0) {
      // Closed before the command runs, so a command that opens this strip again leaves it open.
      // The range test covers -1 and a list that has become shorter since the choice.
      showMenu = false;
      if (menuSelectedItem >= 0 && menuSelectedItem < count()) {
        if (std::shared_ptr<Command> cmd = menuItems->elementAt(menuSelectedItem))
          cmd->performAction();
      }
    }
  }
}

void MenuStrip::paint(mGraphics& g) {
  guard("Menu.paint", [&] {
    const auto& c = GameCanvas::st();
    const bool keyMode = !c.isTouch;
    const bool chatTabs = GameScr::st().isChatTabMenu;
    // Six ticks in the normal colour, then four in red.
    const bool blinkRed = c.gameTick % 10 >= 6;
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.translate(-scrollState().offset, 0);
    const std::vector<std::shared_ptr<Command>> items =
        menuItems ? menuItems->snapshot() : std::vector<std::shared_ptr<Command>>{};
    for (size_t i = 0; i < items.size(); ++i) {
      const Command& cmd = need(items[i], "menu entry");
      const int left = menuX + static_cast<int>(i) * itemWidth;
      const int top = keyMode ? menuY - 22 : touchButtonY();
      paintButton(g, static_cast<int>(i), left + 1, top);
      const bool red = chatTabs && blinkRed && ChatManager::gI().isOnWaitList(cmd.caption);
      Paint::paintCaption(g, cmd.caption, left + 1 + kCaptionInset, top + kCaptionInset,
                          itemWidth - 3 - 2 * kCaptionInset, itemHeight - 3 - 2 * kCaptionInset,
                          red ? mFont::tahoma_7_red() : mFont::tahoma_7b_white(), kLineStep);
    }
  });
  // Takes the scroll shift back, so that whatever is painted next starts from the canvas origin.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
}

std::shared_ptr<CommandList> MenuStrip::chatTabCommands() {
  auto list = std::make_shared<CommandList>();
  const auto tabs = ChatManager::gI().chatTabs.snapshot();
  for (size_t i = 0; i < tabs.size(); ++i) {
    const ChatTab& tab = need(tabs[i], "chat tab");
    // The argument is the tab's index at this moment, so the list must be rebuilt when a tab is
    // removed, as perform() does.
    list->addElement(
        std::make_shared<Command>(tab.ownerName, 12001, std::any(static_cast<int>(i))));
  }
  list->addElement(std::make_shared<Command>(mResources::t().blockChatCaption, 12006));
  list->addElement(std::make_shared<Command>(mResources::t().reportBugCaption, 12008));
  return list;
}

void MenuStrip::perform(int idAction, std::any p) {
  if (idAction != kHideTab) return;
  // The argument must hold exactly a shared_ptr<ChatTab>; any_cast throws on another type.
  auto tab = std::any_cast<std::shared_ptr<ChatTab>>(p);
  if (menuItems) menuItems->removeAllElements();
  ChatManager& chat = ChatManager::gI();
  chat.closeTab(tab);
  std::shared_ptr<CommandList> rebuilt = chatTabCommands();
  if (!menuItems) menuItems = std::make_shared<CommandList>();
  // The existing list object is refilled rather than replaced, so other holders of it see the new
  // entries.
  for (const std::shared_ptr<Command>& cmd : rebuilt->snapshot()) menuItems->addElement(cmd);
  MenuScroll& s = scrollState();
  // The new limit has to be in place before scrollToSelection(), which clamps to it.
  s.limit = std::max(0, count() * itemWidth - GameCanvas::st().w);
  scrollToSelection();
}

}  // namespace qel
