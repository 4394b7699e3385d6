// Key state of the slot: presses and releases recorded in the key arrays, typed characters, and
// the dialog end.
#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/Dialog.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"

namespace qel {

namespace {

// The codes that set an index on press and clear the same index on release.
int keyIndexBoth(int keyCode) {
  switch (keyCode) {
    case 48: return 0;
    case -38:
    case -1:
    case 1: return 2;
    case -3:
    case 2: return 4;
    case -5:
    case 10: return 5;
    case -4:
    case 5: return 6;
    case -39:
    case -2:
    case 6: return 8;
    case 42: return 10;
    case 35: return 11;
    case -21:
    case -6: return 12;
    case -22:
    case -7: return 13;
    default: return -1;
  }
}

}  // namespace

int keyIndexOnPress(int keyCode) {
  return keyCode == -26 ? 14 : keyIndexBoth(keyCode);
}

int keyIndexOnRelease(int keyCode, bool inGame) {
  int i = keyIndexBoth(keyCode);
  if (i >= 0) return i;
  switch (keyCode) {
    case 55: return 7;
    case 57: return 9;
    case 27: return 13;
    default: break;
  }
  if (!inGame) return -1;
  switch (keyCode) {
    case 49: return 1;
    case 50: return 2;
    case 51: return 3;
    case 52: return 4;
    case 53: return 5;
    case 54: return 6;
    case 56: return 8;
    default: return -1;
  }
}

namespace {

bool isAsciiKey(int code) {
  return (code >= 48 && code <= 57) || (code >= 65 && code <= 122) || code == -8 || code == 8 ||
         code == 10 || code == 13 || code == 32;
}

// The digit releases that count only in the in-game screen with the chat line closed.
bool digitReleaseCounts() {
  return GameScr::isCurrent() && GameCanvas::st().isDigitKeyMode && !ChatTextField::gI().isShow;
}

}  // namespace

void GameCanvas::keyPressed(int keyCode) {
  auto& c = st();
  int64_t now = Clock::now();
  c.lastTimePress = now;
  c.lastKeyFromWindow = c.isWindowKey;
  c.typedByLastKey = 0;
  if (isAsciiKey(keyCode)) {
    c.keyAsciiPress = keyCode;
    c.keyAsciiUnseen = true;
    c.keyAsciiReleased = false;
  }
  c.lastActionTime = now;
  c.keyToggledSleep = keyCode == 91;
  if (c.keyToggledSleep) {
    c.isSleeping = !c.isSleeping;
    return;
  }
  // The key that wakes the slot goes on as any other: nothing shows the sleep, so it is not lost.
  c.isSleeping = false;
  // Key codes are not printed: they may be the characters of a password.
  if (std::shared_ptr<Dialog> d = c.currentDialog) {
    d->keyPress(keyCode);
    c.keyAsciiPress = 0;
    return;
  }
  if (std::shared_ptr<mScreen> scr = c.currentScreen) scr->keyPress(keyCode);
  int i = keyIndexOnPress(keyCode);
  if (i < 0) return;
  c.keyPressedz[i] = true;
  if (i < static_cast<int>(c.keyHold.size())) c.keyHold[i] = true;
}

void GameCanvas::keyReleased(int keyCode) {
  auto& c = st();
  if (c.keyAsciiUnseen)
    c.keyAsciiReleased = true;
  else
    c.keyAsciiPress = 0;
  if (keyCode == 27) keyCode = -7;
  bool digit = keyCode >= 49 && keyCode <= 56 && keyCode != 55;
  int i = keyIndexOnRelease(keyCode, digit && digitReleaseCounts());
  if (i < 0) return;
  c.keyHold[i] = false;
  if (keyCode == 53) c.keyHold[6] = false;
}

void GameCanvas::charTyped(char32_t codePoint) {
  auto& c = st();
  if (codePoint < 32 || c.keyToggledSleep) return;
  c.typedByLastKey = codePoint;
  if (std::shared_ptr<TextInputTarget> t = c.textInput.lock()) t->typed(codePoint);
}

void GameCanvas::setTextInput(const std::shared_ptr<TextInputTarget>& target) {
  st().textInput = target;
}

void GameCanvas::clearTextInput(const TextInputTarget* target) {
  auto& c = st();
  if (c.textInput.lock().get() == target) c.textInput.reset();
}

void GameCanvas::endDlg() {
  SlotScope scope;
  auto& c = st();
  if (c.inputDlg) c.inputDlg->tfInput->maxTextLenght = 500;
  if (c.input2Dlg) {
    c.input2Dlg->tfInput->maxTextLenght = 500;
    c.input2Dlg->tfInput2->maxTextLenght = 500;
  }
  c.currentDialog.reset();
  logDialog("END");
}

}  // namespace qel
