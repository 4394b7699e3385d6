// The form's keys, its per-frame update and the pointer: drags scroll the list, taps focus a
// field.
#include <cmath>

#include "autoplay/forms/BaseForm.h"
#include "platform/Log.h"

namespace qel {

namespace {

// The cast cuts toward zero, so 7.9 gives 7 and -7.9 gives -7.
int trunc(float v) {
  return static_cast<int>(v);
}

}  // namespace

void BaseForm::keyPress(int keyCode) {
  printLine("BaseFormGdx.keyPress: " + std::to_string(keyCode));
  // The message box closes only by its command.
  if (okDialog) return;
  const std::string code = std::to_string(keyCode);
  switch (keyCode) {
    case -1:
    case 40:
      printLine("UP ARROW pressed (keyCode: " + code + ")");
      // The arrows have two jobs: with a focused field they move the focus, without one they
      // scroll by 20. scrollY is 0 at the top of the list and -maxScrollY at its end, so going up
      // adds and going down subtracts.
      if (focusedField)
        switchToPrevField();
      else if (maxScrollY > 0)
        scrollY = std::min(0.0f, scrollY + 20);
      return;
    case -2:
    case 38:
      printLine("DOWN ARROW pressed (keyCode: " + code + ")");
      if (focusedField)
        switchToNextField();
      else if (maxScrollY > 0)
        scrollY = std::max(-maxScrollY, scrollY - 20);
      return;
    // Codes 33 and 34 scroll even while a field has the focus, and never reach that field.
    case 33:
      if (maxScrollY > 0) scrollY = std::min(0.0f, scrollY + 20);
      return;
    case 34:
      if (maxScrollY > 0) scrollY = std::max(-maxScrollY, scrollY - 20);
      return;
    default: break;
  }
  // The local copy keeps the field alive while it handles the key, even if the focus changes
  // meanwhile.
  if (std::shared_ptr<FormField> f = focusedField)
    f->handleKeyPress(keyCode);
  else
    Dialog::keyPress(keyCode);
}

void BaseForm::update() {
  // Holds the form until the update returns, in case something it runs drops the last other
  // reference, such as the one in currentDialog.
  std::shared_ptr<Dialog> keep = shared_from_this();
  if (!okDialog) handleDragScrolling();
  Dialog::update();
}

// Called once per update. A press inside the band starts a drag, later frames move the list by the
// pointer's step, and the release decides whether it was a tap. A pointer held down outside the
// band changes nothing, so a drag that strays out can go on when it returns.
void BaseForm::handleDragScrolling() {
  const auto& c = GameCanvas::st();
  const float px = static_cast<float>(c.px), py = static_cast<float>(c.py);
  const int top = trunc(formY + 30);
  const int bottom = top + trunc(formHeight - 100);
  if (c.isPointerDown && py >= static_cast<float>(top) && py <= static_cast<float>(bottom)) {
    if (!isDragging) {
      isDragging = true;
      lastTouchY = dragStartY = py;
      return;
    }
    const float d = py - lastTouchY;
    // Steps of 2 pixels or less do not scroll, yet lastTouchY still follows the pointer, so they
    // do not add up.
    if (std::fabs(d) > 2) scrollY = clampScroll(scrollY + d);
    lastTouchY = py;
    return;
  }
  if (c.isPointerJustRelease) {
    if (isDragging) {
      // A release less than 10 pixels from the starting point counts as a tap: pressed at 100 and
      // released at 106 selects, released at 115 only ends the drag.
      if (std::fabs(py - dragStartY) < 10) handleFieldSelection(px, py);
      isDragging = false;
    } else {
      // No drag was noted, for instance when press and release both fell between two updates; this
      // is taken as a tap.
      handleFieldSelection(px, py);
    }
  } else if (!c.isPointerDown) {
    isDragging = false;
  }
}

void BaseForm::handleFieldSelection(float px, float py) {
  // Fields keep their unscrolled positions, so the scroll is taken off the pointer: with scrollY
  // at -50, a tap at 120 looks for a field at 170.
  const float cy = py - scrollY;
  std::shared_ptr<FormField> hit;
  for (const auto& f : allFields) {
    if (f->x <= px && px <= f->x + f->width && f->y <= cy && cy <= f->y + f->height &&
        formX + 20 <= px && px <= formWidth - 40 && formY + 30 <= py && py <= formHeight - 30) {
      hit = f;
      break;
    }
  }
  // The old focus goes before the hit is tested, so a tap beside the fields leaves none focused.
  clearFocus();
  if (!hit) return;
  focus(hit);
  scrollToFocusedField();
  // The tap that focuses a choice also advances it; there is no separate tap to open it.
  if (auto choice = std::dynamic_pointer_cast<CustomChoiceField>(hit)) {
    choice->cycle();
    printLine("Choice cycled to: " + choice->getDisplayText());
  } else if (GameCanvas::st().isTouch) {
    openMobileKeyboard(*hit);
  }
}

}  // namespace qel
