// The in-game screen's pointer pass: the message notices, the map and chat buttons, the
// direction pad (buttons or analog pad), the fire, potion and change-target buttons, the skill
// bar, and taps on the world that set the own character's focus. The buttons only set the key
// flags that the keyboard sets.
#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "screen/GameScr.h"
#include "screen/GameScr_input_kit.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTab.h"
#include "ui/ChatTextField.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

namespace {

using input::inside;

bool windowsHideTheWorld() {
  return GameScr::isPaintPopup() || GameScr::isPaintUI() || GameScr::isOpenUI();
}

// Needs both flags, so a handler that has used a tap clears them to keep later readers in the same
// frame from acting on it again.
bool tapped() {
  const auto& c = GameCanvas::st();
  return c.isPointerClick && c.isPointerJustRelease;
}

// The private tab of the first partner waiting with a private line; the current tab when none.
int waitingPrivateTab(const ChatManager& chat) {
  // Goes by tab order, not by who wrote first: with tabs 4 and 6 both waiting, 4 is returned.
  for (int i = 0; i < chat.chatTabs.size(); ++i) {
    std::shared_ptr<ChatTab> tab = elementOrNull(chat.chatTabs, i);
    if (tab && tab->type == ChatTab::kPrivate && chat.isOnWaitList(tab->ownerName)) return i;
  }
  return chat.currentTabIndex;
}

// Notice 0 (private line), notice 1 (party or clan line): a tap opens the chat window there.
void notices(GameScr& scr) {
  if (!GameCanvas::st().isPointerClick) return;
  for (size_t i = 0; i < scr.noticeX.size(); ++i) {
    // A negative coordinate marks a hidden notice, which is why both are set to -1 once the notice
    // has been opened.
    if (scr.noticeX[i] < 0 || scr.noticeY[i] < 0) continue;  // not shown
    if (!inside(scr.noticeX[i], scr.noticeY[i], 100, 12) || !GameCanvas::st().isPointerJustRelease)
      continue;
    // The notice keeps its place here, so it can still be tapped once the windows are closed.
    if (windowsHideTheWorld()) return;
    ChatManager& chat = ChatManager::gI();
    if (i == 1) {
      // A party line wins over a clan line when both wait; with neither flag set the current tab
      // stays.
      if (ChatManager::st().isMessagePt)
        chat.currentTabIndex = 1;
      else if (ChatManager::st().isMessageClan)
        chat.currentTabIndex = 3;
    } else {
      chat.currentTabIndex = waitingPrivateTab(chat);
    }
    scr.openMessage();
    scr.noticeX[i] = scr.noticeY[i] = -1;
    return;
  }
}

// The mark and the speech bubble live on the non-player character itself, so they are cleared
// before the pointer to it is dropped.
void releaseNpcFocus(Char& me) {
  if (std::shared_ptr<Npc> npc = me.npcFocus) {
    npc->focusMark = 0;
    npc->chatPopup.reset();
  }
  me.npcFocus.reset();
}

// A tap on the world: monsters, then non-player characters, characters, ground items.
void worldTaps() {
  auto& s = GameScr::st();
  auto& canvas = GameCanvas::gI();
  Char& me = Char::gI();
  // Drops the focuses other than the kind just tapped: 0 monster, 1 non-player character, 2
  // character, 3 item. The non-player character's focus stays if npcFocusRelease is false.
  auto focusOthers = [&](int kind) {
    if (kind != 0) me.mobFocus.reset();
    if (kind != 1 && me.npcFocusRelease) releaseNpcFocus(me);
    if (kind != 2) me.charFocus.reset();
    if (kind != 3) me.itemFocus.reset();
    Char::st().isManualFocus = true;
  };
  // The first hit ends the search, so on overlapping figures a monster wins over anything behind
  // it. Positions are the middle of the feet: x 100, y 200, w 40, h 50 gives a box from 80 to 120
  // across and 150 to 200 down.
  for (int i = 0; i < s.vMob.size(); ++i) {
    std::shared_ptr<Mob> mob = elementOrNull(s.vMob, i);
    if (mob && mob->isDrawable() &&
        canvas.isPointerInGame(mob->x - mob->w / 2, mob->y - mob->h, mob->w, mob->h)) {
      me.mobFocus = mob;
      return focusOthers(0);
    }
  }
  auto charBox = [&](const Char& c) {
    return canvas.isPointerInGame(c.cx - c.cw / 2, c.cy - c.ch, c.cw, c.ch);
  };
  for (int i = 0; i < s.vNpc.size(); ++i) {
    std::shared_ptr<Npc> npc = elementOrNull(s.vNpc, i);
    if (npc && npc->isInCamera() && charBox(*npc)) {
      me.npcFocus = npc;
      return focusOthers(1);
    }
  }
  for (int i = 0; i < s.vCharInMap.size(); ++i) {
    std::shared_ptr<Char> c = elementOrNull(s.vCharInMap, i);
    if (c && c->isInCamera() && !c->untargetable && charBox(*c)) {
      me.charFocus = c;
      return focusOthers(2);
    }
  }
  for (int i = 0; i < s.vItemMap.size(); ++i) {
    std::shared_ptr<ItemMap> item = elementOrNull(s.vItemMap, i);
    if (item && canvas.isPointerInGame(item->x - 12, item->y - 24, 24, 24)) {
      me.itemFocus = item;
      return focusOthers(3);
    }
  }
}

// The skill bar: a tap fires the tapped button's skill (the last one beyond the end).
bool skillBar(GameScr& scr) {
  auto& s = GameScr::st();
  auto& c = GameCanvas::st();
  // The first slot's offsets are read just below, so both lists must hold an entry.
  if (s.skillSlotDx.empty() || s.skillSlotY.empty()) return false;
  const int n = static_cast<int>(s.onScreenSkill.size());
  const int x0 = s.skillBarX + s.skillSlotDx[0], y0 = s.skillSlotY[0];
  const bool horizontal = c.isTouchControl;
  const bool in = horizontal ? inside(x0, y0, 30 * n, 30) : inside(x0, y0, 30, 25 * n);
  if (!in || !tapped()) return false;
  int slot = horizontal ? (c.pxLast - x0) / 30 : (c.pyLast - (s.skillBarY + y0)) / 25;
  if (slot < 0) slot = 0;
  scr.skillBarSlot = slot;
  if (s.indexSelect < 0) s.indexSelect = 0;
  // The box includes its far edge, so a tap there lands one past the end: with 5 skills and pxLast
  // 150 beyond x0, 150 / 30 gives 5, brought back to 4.
  if (slot > n - 1) scr.skillBarSlot = slot = n - 1;
  // Marked first, as the skill keys do: the tap's own act opens no player menu.
  scr.skillKeyUsed = true;
  GameScr::useSkill(s.onScreenSkill[static_cast<size_t>(slot)], false, true);
  return true;
}

}  // namespace

namespace input {

bool inside(int x, int y, int w, int h) {
  const auto& c = GameCanvas::st();
  // A position counts only during a press or in its release frame; otherwise coordinates left from
  // an earlier touch would still hit.
  if (!c.isPointerDown && !c.isPointerJustRelease) return false;
  return x <= c.px && c.px <= x + w && y <= c.py && c.py <= y + h;
}

bool menuShown() {
  const auto& menu = GameCanvas::st().menu;
  return menu && menu->showMenu;
}

// Runs early in updateKey, before the key flags are read, so a button touched here acts in the
// same frame.
void pointerPass() {
  auto& c = GameCanvas::st();
  auto& s = GameScr::st();
  GameScr& scr = GameScr::gI();
  Char& me = Char::gI();
  auto& touch = mScreen::st().keyTouch;
  notices(scr);
  touch = -1;
  bool handled = false;
  // The mini-map is the map button.
  const TileMapState& map = TileMap::st();
  if (inside(map.posMiniMapX, map.posMiniMapY, map.wMiniMap, map.hMiniMap) && tapped()) {
    scr.openMap();
    handled = true;
  }
  if (c.currentDialog || ChatPopup::st().currentMultilineChatPopup || input::menuShown() ||
      GameScr::isPaintPopup())
    return;
  if (inside(s.xC, s.yC, 34, 34)) {
    touch = 15;
    if (tapped()) {
      const TextList& title = mResources::t().publicChatTexts;
      ChatTextField::gI().startChat(title.empty() ? std::string() : title[0]);
      // Both flags are cleared so that the soft keys and the world taps don't take this release
      // too.
      c.isPointerJustRelease = false;
      c.isPointerClick = false;
    }
    handled = true;
  }
  if (scr.isNotPaintTouchControl()) return;

  // The touch field goes to keyTouch, with -1 for none; key is the index into keyHold.
  struct Button {
    int x, y, w, h, touch, key;
  };
  const Button up{s.upBtnX, s.upBtnY, 34, 34, 3, 2};
  // Shares its right edge with the up button. A pointer exactly at upBtnX holds keys 1 and 2, and
  // movementKeys then takes 2, straight up.
  const Button upLeft{s.upBtnX - 30, s.upBtnY, 30, 34, -1, 1};
  const Button upRight{s.upBtnX + 34, s.upBtnY, 30, 34, -1, 3};
  const Button left{s.leftBtnX, s.leftBtnY, 34, 34, 4, 4};
  const Button right{s.rightBtnX - 5, s.rightBtnY, 40, 34, 6, 6};
  auto in = [](const Button& b) { return inside(b.x, b.y, b.w, b.h); };
  if (me.isCaptcha) {
    // The order gives the answer number, left 0, up 1, right 2, as in readCaptchaKeys.
    const Button answers[] = {left, up, right};
    for (int k = 0; k < 3; ++k) {
      if (c.isPointerJustRelease && in(answers[k])) {
        scr.captchaAnswer(k);
        // Holds are cleared because readCaptchaKeys runs later in the frame and would send a
        // second answer.
        c.keyHold.fill(false);
        break;
      }
    }
  } else if (c.isAnalog) {
    if (s.pad) s.pad->update();
  } else {
    for (const Button& b : {up, upLeft, upRight, left, right}) {
      if (in(b)) {
        if (b.touch >= 0) touch = b.touch;
        c.keyHold[static_cast<size_t>(b.key)] = true;
        scr.stopAutoFight();
        handled = true;
      } else if (c.isPointerDown) {
        // A finger sliding off a button lets go of its key. With no pointer down, holds set by the
        // keyboard are left alone.
        c.keyHold[static_cast<size_t>(b.key)] = false;
      }
    }
  }
  if (!me.isCaptcha && inside(s.fireBtnX, s.fireBtnY, 54, 54)) {
    c.keyHold[5] = true;
    touch = 5;
    // The press is set on release only, so one touch counts as one press for the double press in
    // updateKey.
    if (c.isPointerJustRelease) {
      c.keyPressedz[5] = true;
      handled = true;
    }
  }
  if (me.ctaskId >= 2) {
    if (inside(s.mpBtnX, s.mpBtnY, 34, 34)) {
      touch = 11;
      if (tapped()) c.keyPressedz[11] = true;
    }
    if (inside(s.hpBtnX, s.hpBtnY, 34, 34)) {
      touch = 10;
      if (tapped()) c.keyPressedz[10] = true;
    }
    if (inside(s.focusBtnX, s.focusBtnY, 34, 34)) {
      touch = 13;
      if (tapped()) {
        c.isPointerJustRelease = false;
        c.isPointerClick = false;
        me.focusNext();
        handled = true;
      }
    }
  }
  if (!handled && me.vSkill.size() >= 2) handled = skillBar(scr);
  // The release frame still counts as inside, so the loop above has just set the hold again;
  // without this the character would keep walking.
  if (c.isPointerJustRelease) {
    for (size_t k : {1, 2, 3, 4, 6}) c.keyHold[k] = false;
  }
  // Comes last, and reads the tap flags afresh, since a button above may have cleared them.
  if (handled || windowsHideTheWorld() || !c.isPointerClick || !c.isPointerJustRelease) return;
  worldTaps();
}

}  // namespace input

}  // namespace qel
