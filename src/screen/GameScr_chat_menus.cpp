// The chat's menus around the message window: the tab menu, the block switches, a chat line's
// player menu, the private tab of a player, and the two reports to the administrators.
#include <any>
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_menu_items.h"
#include "ui/ChatManager.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/mResources.h"

namespace qel {

namespace {

// The cap askReportPhone puts on the number field; sendReportPhone checks only that something was
// typed.
constexpr int kPhoneDigits = 11;

const std::string& onOff(bool on) {
  const TextTable& t = mResources::t();
  return on ? t.onWord : t.offWord;
}

// The switch flipped, then its new state in an OK dialog.
void flip(bool& flag, const std::string& prefix) {
  // The flag is the caller's own ChatManager state, and it changes before onOff reads it, so a
  // switch that was off is announced with onWord.
  flag = !flag;
  GameCanvas::startOKDlg(prefix + onOff(flag));
}

Input2Dlg& twoFields() {
  return need(GameCanvas::st().input2Dlg, "no two-field dialog");
}

InputDlg& oneField() {
  return need(GameCanvas::st().inputDlg, "no input dialog");
}

}  // namespace

// The index counts places in chatTabs, which is how messageMenu numbers its tab items. It is set
// before openMessage so that the window opens on the chosen tab.
void GameScr::chooseChatTab(int index) {
  ChatManager::gI().currentTabIndex = index;
  openMessage();
}

// A player has one private tab: an existing one is selected again, and only a name without a tab
// gets a new one.
void GameScr::openPrivateChat(const std::string& name) {
  ChatManager& chat = ChatManager::gI();
  if (std::shared_ptr<ChatTab> tab = chat.findPrivate(name)) {
    chat.currentTabIndex = chat.chatTabs.indexOf(tab);
  } else {
    chat.openPrivateTab(name);
    // This relies on openPrivateTab adding at the end: with three tabs before the call, the size
    // is now 4 and the new tab's index 3.
    chat.currentTabIndex = chat.chatTabs.size() - 1;
  }
  openMessage();
  auto& s = st();
  // The windows that would share the screen with the chat are closed by their flags;
  // isPaintMessage is not among them.
  for (bool* open :
       {&s.isPaintFindParty, &s.isPaintClan, &s.isPaintEnemies, &s.isPaintFriend, &s.isPaintParty})
    *open = false;
  ChatTextField::gI().center.reset();
}

void GameScr::messageMenu() {
  const ChatManager& chat = ChatManager::gI();
  const TextTable& t = mResources::t();
  MenuItems items;
  int i = 0;
  // The counter also advances over a null entry, so the numbers stay true places in chatTabs: for
  // A, null, B the items carry 0 and 2.
  for (const std::shared_ptr<ChatTab>& tab : chat.chatTabs.snapshot()) {
    if (tab) items.add(tab->ownerName, 12001, i);
    ++i;
  }
  items.add(t.blockChatCaption, 12006);
  items.add(t.reportBugCaption, 12008);
  items.show();
  st().isChatTabMenu = true;
}

void GameScr::blockChatMenu() {
  const ChatManagerState& flags = ChatManager::st();
  const TextTable& t = mResources::t();
  MenuItems items;
  // The captions are put together when the menu opens, so they show the switches as they stand at
  // that moment.
  items.add(t.blockGlobalChatLabel + onOff(flags.blockGlobalChat), 120061);
  items.add(t.blockPrivateChatLabel + onOff(flags.blockPrivateChat), 120062);
  items.show();
}

void GameScr::flipBlockGlobalChat() {
  flip(ChatManager::st().blockGlobalChat, mResources::t().blockGlobalChatLabel);
}

void GameScr::flipBlockPrivateChat() {
  flip(ChatManager::st().blockPrivateChat, mResources::t().blockPrivateChatLabel);
}

void GameScr::chatLineMenu(const std::string& name) {
  const auto& s = st();
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(textAt(t.charMenuTexts, 7), 12002, name);
  items.add(textAt(t.partyMemberMenuTexts, 2), 110803, name);
  // This item carries no name, while the one with the same caption under 1108041 does. With both
  // windows open the menu holds both, told apart by their ids.
  if (s.isPaintParty) items.add(textAt(t.charMenuTexts, 6), 110804);
  if (s.isPaintMessage) {
    items.add(t.moveToCaption, 14020, name);
    items.add(textAt(t.charMenuTexts, 6), 1108041, name);
  }
  items.show();
}

void GameScr::reportBugMenu() {
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(t.chestCodeCaption, 120081);
  items.add(t.scratchCardCaption, 12007);
  items.show();
}

void GameScr::startCardReport() {
  // The step and the text are reset before the dialog opens, since cardReportDialog picks its page
  // by the step and cardReportSend appends to the text.
  cardReportStep = 1;
  cardReportText.clear();
  cardReportDialog();
}

void GameScr::cardReportDialog() {
  const TextTable& t = mResources::t();
  Input2Dlg& d = twoFields();
  auto close = std::make_shared<Command>(t.closePopupCaption, GameCanvas::st().instance, 8882);
  // Both pages use the same two fields, so what they hold depends on the step: card type and value
  // at 1, serial and charge time otherwise.
  if (cardReportStep == 1) {
    d.layOut(t.cardTypeLabel, t.cardValueLabel);
    d.show(t.cardTypeValuePrompt, close, std::make_shared<Command>(t.nextCaption, 120071),
           TField::kAnyText, TField::kAnyText);
  } else {
    d.layOut(t.reportSerialLabel, t.chargeTimeLabel);
    d.show(t.cardSerialTimePrompt, close, std::make_shared<Command>(t.OK, 120072), TField::kAnyText,
           TField::kAnyText);
  }
}

void GameScr::cardReportNext() {
  cardReportStep = 2;
  Input2Dlg& d = twoFields();
  // These are references into the dialog's fields, so they must be copied into cardReportText
  // before the second page is laid out over them.
  const std::string& type = need(d.tfInput, "no field").text;
  const std::string& value = need(d.tfInput2, "no field").text;
  const TextTable& t = mResources::t();
  if (type.empty()) return GameCanvas::startOKDlg(t.cardTypeMissingNotice);
  if (value.empty()) return GameCanvas::startOKDlg(t.cardValueMissingNotice);
  // Assigned rather than appended, so the report starts afresh here: type "A" and value "50" give
  // "Loại thẻ: A, Mệnh giá: 50".
  cardReportText = "Loại thẻ: " + type;
  cardReportText += ", Mệnh giá: " + value;
  // The first page is ended before the second is shown; in the other order endDlg would follow the
  // opening of the new page.
  GameCanvas::endDlg();
  cardReportDialog();
}

void GameScr::cardReportSend() {
  Input2Dlg& d = twoFields();
  const std::string& serial = need(d.tfInput, "no field").text;
  const std::string& time = need(d.tfInput2, "no field").text;
  const TextTable& t = mResources::t();
  if (serial.empty()) return GameCanvas::startOKDlg(t.cardSerialMissingNotice);
  if (time.empty()) return GameCanvas::startOKDlg(t.chargeTimeMissingNotice);
  // Appended to what cardReportNext stored, and only after both checks, so an empty field leaves
  // the first half of the report unchanged for another try.
  cardReportText += ", Số seri: " + serial;
  cardReportText += ", Khoảng thời gian nạp: " + time;
  Service::gI().adminChat(cardReportText);
  GameCanvas::endDlg();
}

void GameScr::askReportPhone() {
  InputDlg& d = oneField();
  need(d.tfInput, "no field").maxTextLenght = kPhoneDigits;
  d.show(mResources::t().reportPhonePrompt, std::make_shared<Command>("OK", 120082), 1);
}

void GameScr::sendReportPhone() {
  const std::string& number = need(oneField().tfInput, "no field").text;
  if (number.empty()) return GameCanvas::startOKDlg(mResources::t().reportPhoneMissingNotice);
  // The message is built from the field's text while the dialog is still open, and the dialog is
  // ended afterwards.
  Service::gI().adminChat("Số điện thoại đăng ký: " + number);
  GameCanvas::endDlg();
}

}  // namespace qel
