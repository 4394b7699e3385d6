#include "ui/TField.h"

#include <algorithm>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/Paint.h"
#include "ui/RegisterScr.h"
#include "ui/mResources.h"

namespace qel {

namespace {

constexpr const char* kQwertyRecord = "qwerty";
constexpr int kTickWrap = 10'001;  // the canvas's gameTick runs 0 to 10,000

bool asciiLetterOrDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

const mFont& font() {
  return mFont::tahoma_8b();
}

}  // namespace

TFieldState& TField::st() {
  return Slot::current().state<TFieldState>();
}

TField::TField() {
  st().CARET_HEIGHT = font().fontHeight + 1;
  cmdClear = std::make_shared<Command>(mResources::t().deleteCaption, self_.get(), kClearAction);
  // A missing or unreadable record leaves the mode as it is.
  if (RMS::loadRMSByte(kQwertyRecord) == 1) st().isQwerty = true;
}

void TField::clampCaret() {
  const int n = u16len(text);
  if (caretPos < 0) caretPos = 0;
  if (caretPos > n) caretPos = n;
  // Never between the two halves of a character outside the 16-bit range.
  if (caretPos >= 1 && caretPos < n) {
    const char16_t before = u16at(text, caretPos - 1), after = u16at(text, caretPos);
    if (before >= 0xD800 && before <= 0xDBFF && after >= 0xDC00 && after <= 0xDFFF) ++caretPos;
  }
}

void TField::setText(const std::string& s) {
  lastKey = kNoKey;
  text = s;
  paintedText = s;
  setPasswordTest();
  caretPos = u16len(text);
  setOffset();
}

bool TField::qwertyGate(bool isLetter) {
  auto& s = st();
  if (isLetter && !s.isQwerty) {
    s.isQwerty = true;
    try {
      RMS::saveRMS(kQwertyRecord, Bytes{1});
    } catch (...) {
      // The mode holds for this run even when it cannot be remembered.
    }
  }
  return s.isQwerty;
}

void TField::handleKey(int keyCode) {
  // Key codes are never printed: they may be the characters of a password.
  if (!isFocus) {
    GameCanvas::clearTextInput(this);
    return;
  }
  bool typesItself = false;
  if (GameCanvas::st().isWindowKey) {
    if (std::shared_ptr<TField> me = weak_from_this().lock()) {
      GameCanvas::setTextInput(me);
      typesItself = true;
    }
  }
  if (keyCode == -8) {
    deleteBeforeCaret();
    return;
  }
  // The character of a printable key of the window's keyboard follows through typed().
  if (typesItself && keyCode >= 32) return;
  if (!qwertyGate(keyCode >= 65 && keyCode <= 122)) return;
  if (keyCode == 45) {
    // A second minus inserts another "-", like the first: no text is ever replaced.
    lastKey = 45;
  }
  if (keyCode >= 32) insertKeyChar(keyCode);
}

void TField::typed(char32_t c) {
  if (!isFocus || c < 32) return;
  // Only a field that its owner still updates takes characters (not one of a closed dialog).
  const int tick = GameCanvas::st().gameTick;
  const int age = ((tick - updatedTick_) % kTickWrap + kTickWrap) % kTickWrap;
  if (updatedTick_ < 0 || age > 1) return;
  insertTyped(c);
}

void TField::insertTyped(char32_t c) {
  if (!isFocus || c < 32) return;
  const bool letter = (c >= 65 && c <= 122) || c >= 0x80;
  if (!qwertyGate(letter)) return;
  if (!accepts(c)) return;
  insert(fromCodePoint(c), c > 0xFFFF ? 2 : 1);
}

bool TField::accepts(char32_t c) const {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;  // not characters
  if (inputType == kPassword || inputType == kLettersDigits) return asciiLetterOrDigit(c);
  return true;
}

void TField::insertKeyChar(int keyCode) {
  if (keyCode < 0) return;
  const char32_t c = static_cast<char32_t>(keyCode);
  if (!accepts(c)) return;
  // 69 is the code the keyboard layer gives the minus key.
  insert(keyCode == 69 ? "-" : fromCodePoint(c), c > 0xFFFF ? 2 : 1);
}

void TField::insert(const std::string& s, int units) {
  clampCaret();
  if (u16len(text) + units > maxTextLenght) return;
  text = u16substr(text, 0, caretPos) + s + u16substr(text, caretPos);
  caretPos += units;
  setPasswordTest();
  setOffset();
}

void TField::deleteBeforeCaret() {
  clampCaret();
  if (caretPos < 1 || text.empty()) return;
  int from = caretPos - 1;
  // A character outside the 16-bit range goes whole.
  const char16_t unit = u16at(text, from);
  if (unit >= 0xDC00 && unit <= 0xDFFF && from >= 1) {
    const char16_t before = u16at(text, from - 1);
    if (before >= 0xD800 && before <= 0xDBFF) --from;
  }
  text = u16substr(text, 0, from) + u16substr(text, caretPos);
  caretPos = from;
  // The scroll is measured before the mask is rebuilt, as the game does.
  setOffset();
  setPasswordTest();
}

void TField::perform(int idAction, std::any) {
  if (idAction == kClearAction) deleteBeforeCaret();
}

void TField::setPasswordTest() {
  if (inputType == kPassword) passwordText.assign(static_cast<size_t>(u16len(text)), '*');
}

int TField::caretWidth(const std::string& painted) const {
  const int n = std::min(caretPos, u16len(painted));
  return font().getWidth(u16substr(painted, 0, std::max(n, 0)));
}

void TField::setOffset() {
  clampCaret();
  paintedText = inputType == kPassword ? passwordText : text;
  const int whole = font().getWidth(paintedText);
  if (offsetX < 0 && whole + offsetX < width - 17) offsetX = width - 10 - whole;
  const int c = caretWidth(paintedText);
  if (c + offsetX < 1)
    offsetX = 40 - c;
  else if (c + offsetX >= width - 12)
    offsetX = width - 18 - c;
  if (offsetX >= 1) offsetX = 0;
}

void TField::update(bool onOwnerKey) {
  auto& c = GameCanvas::st();
  updatedTick_ = c.gameTick;
  ++counter;
  if (showCaretCounter >= 1) --showCaretCounter;
  if (!c.isPointerJustRelease) return;
  // The release of the press that gave the focus is no tap elsewhere.
  const bool focusingRelease = c.isReleaseOf(focusingPress_);
  focusingPress_ = 0;
  int top = y;
  if (auto reg = std::dynamic_pointer_cast<RegisterScr>(c.currentScreen)) top -= reg->scroll.cmy;
  const bool inside = x <= c.px && c.px <= x + width && top <= c.py && c.py <= top + height;
  if (inside) {
    isFocus = true;
    isShow = true;
    if (std::shared_ptr<TField> me = weak_from_this().lock()) GameCanvas::setTextInput(me);
  } else if (!onOwnerKey && !focusingRelease) {
    isFocus = false;
    GameCanvas::clearTextInput(this);
  }
}

void TField::takeFocus() {
  const auto& c = GameCanvas::st();
  isFocus = true;
  focusingPress_ = c.pressUnderWay();
}

void TField::paintField(mGraphics& g, bool clipped) {
  const auto& cv = GameCanvas::st();
  if (clipped) g.setClip(0, 0, cv.w, cv.h);
  paintedText = inputType == kPassword ? passwordText : text;
  if (paintedText.empty()) paintedText = title_Null;
  // The text and the caret are centred in the box as it is drawn (always Paint::kTileH high,
  // whatever the field's height), and clipped to that box; the text is lowered where the marks
  // over its capitals would come within a row of the rim, so that a clear row stays between.
  const int boxH = Paint::kTileH;
  const int centred = (boxH - font().fontHeight) / 2;
  const int textX = x + offsetX + 4,
            textY = y + std::max(centred, Paint::kTileInnerTop + 1 + font().markRise);
  if (clipped) {
    Paint::paintTextFieldClipped(g, isFocus, x, y, width, boxH, textX, textY, paintedText);
    g.setClip(x + 3, y + 1, width - 4, boxH - 4);
    g.setColor(0x000000);
  } else {
    Paint::paintTextField(g, isFocus, x, y, width, textX, textY, paintedText);
  }
  if (isFocus && (showCaretCounter >= 1 || (counter / 5) % 2 == 0)) {
    const int caretH = st().CARET_HEIGHT;
    g.setColor(0xAAAAAA);
    g.fillRect(textX + caretWidth(paintedText), y + (boxH - caretH) / 2, 1, caretH);
  }
}

void TField::paint(mGraphics& g) {
  paintField(g, true);
}

void TField::paintUnclipped(mGraphics& g) {
  paintField(g, false);
}

}  // namespace qel
