// The in-game screen's key update: the fire double press and the automatic attack tick, speech
// pages, the chat line, the soft keys, typing, and the world keys (movement, potions, the
// key-entry check, skill and letter keys); the small input operations.
#include <exception>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "screen/GameScr_input_kit.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Places.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kFirePairMs = 800;
constexpr int64_t kLongPressMs = 800;

std::string publicChatTitle() {
  const TextList& title = mResources::t().publicChatTexts;
  return title.empty() ? std::string() : title[0];
}

// The fire key's automatic attack may start: a usable current skill with mana enough, a weapon
// and a focused monster.
bool canStartAutoAttack(const Char& me) {
  const std::shared_ptr<Skill> skill = me.myskill;
  if (!skill || me.cMP < skill->manaUse || !me.mobFocus || !input::hasWeapon(me)) return false;
  auto t = skill->template_.lock();
  return !t || t->type < SkillTemplate::kAttack || skill->point >= 1;
}

// A soft-key command used by key or by pointer: its press consumed, then performed.
bool softKey(const std::shared_ptr<Command>& cmd, int key, bool pointerClickToo) {
  auto& c = GameCanvas::st();
  if (!cmd || (!c.keyPressedz[static_cast<size_t>(key)] && !mScreen::isCommandClicked(cmd)))
    return false;
  c.isPointerJustRelease = false;
  if (pointerClickToo) c.isPointerClick = false;
  c.keyPressedz[static_cast<size_t>(key)] = false;
  mScreen::st().keyTouch = -1;
  cmd->performAction();
  return true;
}

}  // namespace

void GameScr::updateKey() {
  auto& c = GameCanvas::st();
  auto& s = st();
  auto& kp = c.keyPressedz;
  if (input::menuShown()) return;
  // While the own character's keys are locked (changing map, stunned, dying) the keys that move
  // or act with it are dropped; the soft keys, windows and chat line still answer, since a dead
  // character's way back is its centre key.
  const bool keysLocked = Char::st().isLockKey;
  ChatTextField& chat = ChatTextField::gI();
  if (!chat.isShow) input::pointerPass();

  Char& me = Char::gI();
  // The fire key: a second press within 800 ms starts the automatic attack, a third one while
  // it runs toggles stand-and-fight; a direction ends it. Every tenth frame the attack acts.
  if (!keysLocked && TileMap::st().mapID != kCandyMap && !isFocusCandyStore()) {
    const int64_t now = Clock::now();
    if (kp[2] || kp[4] || kp[6] || kp[1] || kp[3]) {
      s.auto_ = 0;
      if (standFireToggle) {
        standFireToggle = false;
        me.standFire = false;
      }
    }
    if (kp[5] && !isPaintPopup()) {
      if (s.auto_ != 0) {
        if (!standFireToggle && me.statusMe != 14) {
          standFireToggle = !standFireToggle;
          me.standFire = !me.standFire;
          lastFireTime = now;
          // The press is taken here: left set, the next frame would read it again and end the
          // fight.
          kp[5] = false;
          return;
        }
        s.auto_ = 0;
        standFireToggle = false;
        me.standFire = false;
        kp[4] = kp[6] = false;
      } else if (now - lastFireTime < kFirePairMs && canStartAutoAttack(me)) {
        s.auto_ = 10;
        kp[5] = false;
      }
      lastFireTime = now;
    }
    if (c.gameTick % 10 == 0 && s.auto_ >= 1 && (me.mobFocus || me.itemFocus)) actOnFocus(true);
    if (s.auto_ >= 2) --s.auto_;
  }

  // A long press on the change-target button opens the players in the zone.
  if (c.isPointerDown && !c.isPointerJustRelease && !s.isPaintCharInMap && c.isPointerClick &&
      Clock::now() - c.lastTimePress >= kLongPressMs &&
      input::inside(s.focusBtnX, s.focusBtnY, 34, 34))
    openCharInMap();

  // Speech pages, then the chat line or the soft keys.
  if (std::shared_ptr<ChatPopup> bubble = ChatPopup::st().currentMultilineChatPopup) {
    std::shared_ptr<Command> next = bubble->cmdNextLine;
    if (next && (kp[5] || mScreen::isCommandClicked(next))) {
      c.isPointerJustRelease = false;
      kp[5] = false;
      mScreen::st().keyTouch = -1;
      next->performAction();
    }
  } else if (chat.isShow) {
    auto perform = [&](const std::shared_ptr<Command>& cmd, int key) {
      if (cmd && (kp[static_cast<size_t>(key)] || mScreen::isCommandClicked(cmd)))
        cmd->performAction();
    };
    perform(chat.left, 12);
    perform(chat.right, 13);
    perform(chat.center, 5);
    kp.fill(false);
    c.isPointerJustRelease = false;
  } else {
    // Lifting a finger from a pad button is no tap elsewhere.
    if (mScreen::st().keyTouch != -1 && c.isPointerJustRelease &&
        (input::inside(s.leftBtnX, s.leftBtnY, 34, 34) ||
         input::inside(s.rightBtnX - 5, s.rightBtnY, 40, 34) ||
         input::inside(s.upBtnX, s.upBtnY, 34, 34)))
      c.isPointerJustRelease = false;
    softKey(left, 12, true);
    softKey(right, 13, true);
    softKey(center, 5, false);
  }

  updateKeyWindows();
  updateKeyAlert();
  updateKeyMessage();

  if (me.currentMovePoint) {
    for (bool pressed : kp) {
      if (pressed) {
        me.currentMovePoint.reset();
        break;
      }
    }
  }
  if (chat.isShow && c.keyAsciiPress != 0) {
    chat.keyPressed(c.keyAsciiPress);
    c.keyAsciiPress = 0;
  }
  if (windowKeyLock || keysLocked) {
    input::clearInput();
    return;
  }
  if (input::menuShown() || isOpenUI()) return;
  worldKeys();
}

void GameScr::worldKeys() {
  auto& c = GameCanvas::st();
  auto& kp = c.keyPressedz;
  if (Char::st().ischangingMap) return;
  if (kp[10] || kp[11]) {
    const bool hp = kp[10];
    kp[hp ? 10 : 11] = false;
    if (hp)
      useHpPotion();
    else
      useMpPotion();
    kp.fill(false);  // the holds still act below
    c.isPointerJustRelease = false;
  }
  Char& me = Char::gI();
  if (me.skillPaint) return;
  if (me.isCaptcha) {
    readCaptchaKeys();
    skillAndLetterKeys(false);
    return;
  }
  movementKeys();
  skillAndLetterKeys(true);
}

void GameScr::movementKeys() {
  auto& c = GameCanvas::st();
  auto& kp = c.keyPressedz;
  auto& kh = c.keyHold;
  Char& me = Char::gI();
  const int speed = me.moveSpeed();
  const bool locked = me.standFire || me.attackRecent;
  const int state = me.statusMe;
  auto fire = [&](bool acts) {
    if (!kp[5]) return false;
    kp[5] = false;
    if (acts) actOnFocus(false);
    return true;
  };
  auto jumpVy = [&] { return me.canJumpHigh ? -10 : -8; };
  // Turns the character first; false when it already faced dir.
  auto turn = [&](int dir) {
    if (me.cdir == dir) return false;
    me.cdir = dir;
    return true;
  };
  // The first held direction, in the order up, up-left, up-right, left, right; -1 none.
  int held = -1;
  for (int k : {2, 1, 3, 4, 6}) {
    if (kh[static_cast<size_t>(k)]) {
      held = k;
      break;
    }
  }
  switch (state) {
    case 1:
      if (fire(true)) return;
      if (held == 2) {
        if (!locked) startJump(0);
      } else if (held == 1 || held == 3) {
        const int dir = held == 1 ? -1 : 1;
        me.cdir = dir;
        if (!locked) startJump(4 * dir);
      } else if (held == 4 || held == 6) {
        const int dir = held == 4 ? -1 : 1;
        if (!turn(dir) && !locked) {
          me.statusMe = 2;
          me.cvx = dir * speed;
        }
      }
      return;
    case 2:
      if (fire(true)) return;
      if (held == 2 || held == 1 || held == 3) {
        if (held != 2) {
          me.cdir = held == 1 ? -1 : 1;
          me.cvx = 4 * me.cdir;
        }
        me.cvy = jumpVy();
        me.statusMe = 3;
        me.cp1 = 0;
      } else if (held == 4 || held == 6) {
        const int dir = held == 4 ? -1 : 1;
        if (!turn(dir)) me.cvx = dir * speed;
      }
      return;
    case 3:
      fire(true);
      if (kh[4] || kh[1]) {
        if (!turn(-1)) me.cvx = -speed;
      } else if (kh[6] || kh[3]) {
        if (!turn(1)) me.cvx = speed;
      }
      if ((kh[2] || kh[1] || kh[3]) && me.canJumpHigh && me.cp1 == 0 && me.cvy >= -3) {
        ++me.cp1;
        me.cvy = -7;
      }
      return;
    case 4:
      fire(true);
      if (held == 2) {
        if (kp[2]) input::clearInput();
      } else if (held == 4 || held == 6) {
        const int dir = held == 4 ? -1 : 1;
        if (!turn(dir)) me.cvx = dir * speed;
      }
      return;
    case 7:
      if (fire(false)) return;
      if (held == 4 || held == 6) {
        const int dir = held == 4 ? -1 : 1;
        if (!turn(dir)) me.cvx = dir * (speed - 2);
      }
      return;
    case 10:
    case 11:
      fire(true);
      if (held == 2) {
        me.cvy = -10;
        me.statusMe = 3;
        me.cp1 = 0;
      } else if (state == 10 && (held == 4 || held == 6)) {
        const int dir = held == 4 ? -1 : 1;
        if (!turn(dir)) me.cvx = dir * 5;
      }
      return;
    default: return;
  }
}

void GameScr::skillAndLetterKeys(bool downKeyToo) {
  auto& c = GameCanvas::st();
  if (downKeyToo && c.keyPressedz[8] && c.keyAsciiPress != 56) {
    c.keyPressedz[8] = false;
    stepSkillBarCursor();
  }
  const int code = c.keyAsciiPress;
  if (code == 0) return;
  int slot = -1;
  ChatTextField& chat = ChatTextField::gI();
  if (TField::st().isQwerty) {
    slot = code == 113 ? 0 : code == 119 ? 1 : code == 101 ? 2 : -1;
    if (slot < 0) chat.startChat(code, st().instance, publicChatTitle());
  } else {
    slot = code >= 55 && code <= 57 ? code - 55 : -1;
    if (code == 48) chat.startChat(publicChatTitle());
  }
  if (slot >= 0) {
    skillKeyUsed = true;
    if (std::shared_ptr<Skill> skill = st().keySkill[static_cast<size_t>(slot)])
      useSkill(skill, true, true);
  }
  c.keyAsciiPress = 0;
}

void GameScr::keyPress(int keyCode) {
  if (textField && textField->isFocus) textField->handleKey(keyCode);
}

void GameScr::readCaptchaKeys() {
  auto& kh = GameCanvas::st().keyHold;
  int answer = kh[4] ? 0 : kh[2] ? 1 : kh[6] ? 2 : -1;
  if (answer < 0) return;
  captchaAnswer(answer);
  kh.fill(false);
}

void GameScr::captchaAnswer(int k) {
  for (size_t i = 0; i + 1 < captchaKeys.size(); ++i) captchaKeys[i] = captchaKeys[i + 1];
  captchaKeys.back() = static_cast<int8_t>(k);
  try {
    Service::gI().request_imgEffAuto(4, k);
  } catch (const std::exception& e) {
    printLine(std::string("GameScr.captchaAnswer: ") + e.what());
  }
}

void GameScr::startJump(int vx) {
  Char& me = Char::gI();
  me.cvy = me.canJumpHigh ? -10 : -8;
  me.cvx = vx;
  me.statusMe = 3;
  me.cp1 = 0;
}

}  // namespace qel
