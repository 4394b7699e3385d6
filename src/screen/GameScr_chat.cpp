// The in-game screen's side of the chat: where a sent line goes, the message window on the
// current tab (painted as the alert window is), and the chat line started for that tab.
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/ChatTextField.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel {

namespace {

constexpr int kCloseMessage = 11066, kStartChat = 12005, kHideTab = 120051;
constexpr int kRow = 12;  // height of a text row of the windows

// The addressee a chat line started for a tab of that kind carries.
std::string titleOf(const ChatTab& tab) {
  const TextTable& t = mResources::t();
  switch (tab.type) {
    case ChatTab::kPublic: return textAt(t.publicChatTexts, 0);
    case ChatTab::kParty: return textAt(t.partyChatTexts, 0);
    case ChatTab::kPrivate: return tab.ownerName;
    case ChatTab::kWorld: return textAt(t.globalChatTexts, 0);
    case ChatTab::kClan: return textAt(t.clanChatTexts, 0);
    default: return {};
  }
}

// A hint of the send into the current tab, untagged.
void hint(const std::string& line) {
  need(ChatManager::gI().currentTab(), "current chat tab").addLine(line);
}

void sendPrivate(const std::string& to, const std::string& text) {
  ChatManager::gI().addPrivateMessage(to, Char::gI().cName, text);
  Service::gI().chatPrivate(to, text);
}

// Closes the message or alert window: its texts, the centre key and every window.
void closeMessageWindow(GameScr& scr) {
  GameScr::st().isPaintAlert = false;
  scr.textsTitle.clear();
  scr.texts.clear();
  scr.center.reset();
  scr.resetButton();
  GameScr::st().isPaintMessage = false;
}

}  // namespace

void GameScr::onChatFromMe(const std::string& text, const std::string& to) {
  ChatTextField& line = ChatTextField::gI();
  line.isShow = false;
  st().timeChatHold = 5;
  if (text.empty()) return;
  const TextTable& t = mResources::t();
  // A partner's tab sends to the partner whatever his name.
  if (line.kind == ChatTab::kPrivate) {
    sendPrivate(to, text);
    return;
  }
  if (to == textAt(t.publicChatTexts, 0)) {
    if (Code::handleChat(text)) return;
    Service::gI().chat(text);
  } else if (to == textAt(t.partyChatTexts, 0)) {
    if (st().vParty.isEmpty())
      hint(t.noPartyChatHint);
    else
      Service::gI().chatParty(text);
  } else if (to == textAt(t.globalChatTexts, 0)) {
    Service::gI().chatGlobal(text);
  } else if (to == textAt(t.clanChatTexts, 0)) {
    if (Char::gI().cClanName.empty())
      hint(t.noClanChatHint);
    else
      Service::gI().chatClan(text);
  } else {
    sendPrivate(to, text);
  }
}

void GameScr::onCancelChat() {
  if (!st().isPaintMessage) return;
  closeMessageWindow(*this);
  ChatTextField::gI().center.reset();
}

void GameScr::scrollTextsToEnd() {
  GameScrState& s = st();
  const int n = static_cast<int>(texts.size());
  s.indexRowMax = n;
  const int height = s.popupH - 42 - (textsTitle.empty() ? 0 : 10);
  Scroll& scroll = *s.scrMain;
  scroll.setStyle(n, kRow, s.popupX, s.ystart + kRow, s.popupW, height, true, 1);
  s.indexRow = n - 1;
  scroll.moveTo(s.indexRow * kRow);
}

void GameScr::openMessage() {
  GameScrState& s = st();
  const GameCanvasState& c = GameCanvas::st();
  ChatManager& chat = ChatManager::gI();
  std::shared_ptr<ChatTab> tab = chat.currentTab();
  const ChatTab& shown = need(tab, "current chat tab");
  s.isPaintAlert = true;
  s.isPaintMessage = true;
  windowKeyLock = true;
  setPopupSize(175, 200);
  if (c.h - s.popupH < 40 && !c.isTouch) s.popupH -= 52;
  const TextTable& t = mResources::t();
  right = std::make_shared<Command>(t.closePopupCaption, kCloseMessage);
  center.reset();
  left.reset();
  if (c.isTouch)
    left = std::make_shared<Command>(t.chatCaption, kStartChat);
  else
    startTabChat();
  if (shown.type == ChatTab::kPrivate)
    center = std::make_shared<Command>(t.hideTabCaption, kHideTab, std::any(tab));
  ChatTextField::gI().center.reset();
  textsTitle = shown.ownerName;
  texts = shown.contents.snapshot();
  chat.removeFromWaitList(shown.ownerName);
  ChatManagerState& flags = ChatManager::st();
  if (shown.type == ChatTab::kParty) flags.isMessagePt = false;
  if (shown.type == ChatTab::kClan) flags.isMessageClan = false;
  scrollTextsToEnd();
}

void GameScr::startTabChat() {
  std::shared_ptr<ChatTab> tab = ChatManager::gI().currentTab();
  if (!tab) return;
  const std::string title = titleOf(*tab);
  if (title.empty() && tab->type != ChatTab::kPrivate) return;
  ChatTextField::gI().startChat(title, tab->type);
}

void GameScr::closeAlert() {
  closeMessageWindow(*this);
}

void GameScr::closeMessage() {
  closeMessageWindow(*this);
  st().isChatTabMenu = false;
  ChatTextField::gI().to.clear();
}

void GameScr::hideChatTab(const std::shared_ptr<ChatTab>& tab) {
  ChatManager& chat = ChatManager::gI();
  chat.closeTab(tab);
  if (chat.currentTab()) {
    openMessage();
  } else {
    ChatTextField::gI().isShow = false;
    resetButton();
  }
}

}  // namespace qel
