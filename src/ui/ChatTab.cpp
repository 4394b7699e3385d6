/*
 * Turns chat text into wrapped, tagged display lines and keeps an open chat window in step. Both
 * public ways of adding wrap the text first and pass through add, which checks the window,
 * appends, trims, and then hands the window a fresh copy of the lines.
 */
#include "ui/ChatTab.h"

#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"

namespace qel {

namespace {

MyVector<std::string> wrapped(const std::string& text) {
  return mFont::tahoma_7_white().splitByBreakRule(text, ChatTab::kWrapWidth);
}

}  // namespace

void ChatTab::add(const MyVector<std::string>& lines, const std::string& header, const char* tag,
                  bool follow) {
  // The chat window shows this tab: it follows only while its last line is selected.
  bool shown = false, atEnd = false;
  if (follow && GameScr::st().isPaintMessage) {
    ChatManagerState& cs = ChatManager::st();
    shown = cs.instance && cs.instance->currentTab().get() == this;
    // Must be tested before anything is appended: afterwards size() - 1 is no longer the line the
    // user had selected.
    atEnd = shown && GameScr::st().indexRow == contents.size() - 1;
  }
  if (!header.empty()) contents.addElement(header);
  // The tag goes on after wrapping, so every piece carries its colour and the tag takes no room in
  // the line.
  for (const std::string& piece : lines.snapshot()) contents.addElement(tag + piece);
  trimHistory();
  if (!shown) return;
  GameScr& scr = GameScr::gI();
  scr.texts = contents.snapshot();
  if (atEnd) scr.scrollTextsToEnd();
}

void ChatTab::addMessage(const std::string& sender, const std::string& text) {
  add(wrapped(text), "c3@" + sender, "c0", true);
}

void ChatTab::addLine(const std::string& line) {
  add(wrapped(line), "", "", true);
}

void ChatTab::trimHistory() {
  auto lock = contents.lock();
  while (contents.size() > kMaxLines) contents.removeElementAt(1);
}

}  // namespace qel
