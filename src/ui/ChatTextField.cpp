/*
 * Runs the chat input line from opening to sending and closing. Either startChat sets the
 * addressee and the tab kind, then open shows the line and directs the window's typed characters
 * to its field through typer_. Other keys come in through keyPressed, and the two commands through
 * perform. Sending and closing both end in a call to parentScreen, which may itself close or
 * reopen the line.
 */
#include "ui/ChatTextField.h"

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace qel {

ChatTextFieldState& ChatTextField::st() {
  return Slot::current().state<ChatTextFieldState>();
}

ChatTextField& ChatTextField::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<ChatTextField>();
  return *s.instance;
}

ChatTextField::ChatTextField() {
  const TextTable& t = mResources::t();
  left = std::make_shared<Command>(t.chatCaption, self_.get(), kSend);
  right = std::make_shared<Command>(t.closePopupCaption, self_.get(), kClose);
  tfChat = std::make_shared<TField>();
  tfChat->x = 16;
  // The screen width in game pixels less 16 at each side: 480 pixels at zoom 2 give 240 - 32 =
  // 208. The max keeps a zoom level of 0 from dividing by zero.
  tfChat->width = idiv(Display::WIDTH(), std::max(1, Display::zoomLevel())) - 32;
  tfChat->height = mScreen::st().ITEM_HEIGHT + 2;
  tfChat->isFocus = true;
  tfChat->maxTextLenght = kMaxLength;
}

void ChatTextField::open() {
  isShow = true;
  GameCanvas::setTextInput(typer_);
}

void ChatTextField::Typer::typed(char32_t codePoint) {
  // close() leaves this target registered, so characters typed while the line is hidden are
  // dropped here.
  if (line_->isShow) line_->tfChat->typed(codePoint);
}

void ChatTextField::startChat(int firstKey, const std::shared_ptr<IChatable>& parent,
                              const std::string& addressee) {
  GameCanvasState& c = GameCanvas::st();
  right->caption = mResources::t().closePopupCaption;
  to = addressee;
  kind = ChatTab::kPublic;
  // A hidden line opens with a focused field, however the field lost the focus when last shown.
  if (!isShow) tfChat->isFocus = true;
  if (c.lastKeyFromWindow) {
    // The keystroke's own character, once; a key that typed nothing leaves the field empty.
    const char32_t typed = c.typedByLastKey;
    c.typedByLastKey = 0;
    if (typed) tfChat->insertTyped(typed);
  } else {
    tfChat->handleKey(firstKey);
  }
  if (!tfChat->text.empty() && !c.currentDialog) {
    parentScreen = parent;
    open();
  }
  tfChat->title_Null = addressee;
}

void ChatTextField::startChat(const std::string& addressee, int tabKind) {
  right->caption = mResources::t().closePopupCaption;
  to = addressee;
  kind = tabKind;
  if (!GameCanvas::st().currentDialog) {
    // send() hides the field but leaves isShow as it is, so a line still open may have a hidden
    // field that has to be brought back. parentScreen is not set here, and send() does nothing
    // while there is none.
    if (!isShow || !tfChat->isShow) {
      tfChat->isShow = true;
      tfChat->isFocus = true;
    }
    open();
  }
  tfChat->title_Null = addressee;
}

void ChatTextField::keyPressed(int keyCode) {
  if (keyCode == 8) {
    send();
    return;
  }
  // These characters already arrived through Typer::typed; passing them on would enter them twice.
  if (GameCanvas::st().lastKeyFromWindow && keyCode >= 32) return;
  tfChat->handleKey(keyCode);
}

void ChatTextField::perform(int idAction, std::any) {
  if (idAction == kSend)
    send();
  else if (idAction == kClose)
    close();
}

void ChatTextField::send() {
  if (!parentScreen) return;
  const int64_t now = Clock::now();
  // After a send at 5000 one at 5999 is ignored and its text stays in the field; one at 6000 goes
  // through.
  if (now - lastChatTime < kSendGapMs) return;
  lastChatTime = now;
  // The parent may close or reopen the line; it keeps its own reference meanwhile.
  std::shared_ptr<IChatable> parent = parentScreen;
  parent->onChatFromMe(tfChat->text, to);
  tfChat->setText("");
  right->caption = mResources::t().closePopupCaption;
  tfChat->isShow = false;
}

void ChatTextField::close() {
  tfChat->setText("");
  // Cleared before the parent is told, so a parent that reopens the line from onCancelChat is not
  // undone.
  isShow = false;
  if (std::shared_ptr<IChatable> parent = parentScreen) parent->onCancelChat();
}

void ChatTextField::update() {
  if (!isShow) return;
  const GameCanvasState& c = GameCanvas::st();
  // A tap on one of the line's own keys is no tap away from the field.
  const bool onKey = (left && mScreen::inSoftKeyArea(0, c.px, c.py)) ||
                     (center && mScreen::inSoftKeyArea(1, c.px, c.py)) ||
                     (right && mScreen::inSoftKeyArea(2, c.px, c.py));
  tfChat->update(onKey);
}

void ChatTextField::paint(mGraphics& g) {
  if (isShow) tfChat->paint(g);
}

}  // namespace qel
