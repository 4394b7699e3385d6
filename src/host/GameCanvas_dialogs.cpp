// The standard dialogs of a slot (one message dialog, refilled in place) and the slot tabs.
#include <any>
#include <string>
#include <utility>

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "platform/GameError.h"
#include "platform/MyVector.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/MenuDoiTab.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"

namespace qel {

namespace {

// In GameCanvas::perform this action only clears currentDialog; the input field limits that endDlg
// restores stay as they are.
constexpr int kCloseAction = 8882;
constexpr int kOpenLinkAction = 8881;
constexpr int kSmsYesAction = 8883;
constexpr int kSlotTabAction = 11000899;
constexpr int kWaitFrames = 500;

// Fills the slot's message dialog with the text and the commands (any may be none) and shows it.
MsgDlg& showMessage(const std::string& text, std::shared_ptr<Command> left,
                    std::shared_ptr<Command> center, std::shared_ptr<Command> right) {
  auto& c = GameCanvas::st();
  // The dialog is created on first use and kept in the slot, so a message shown while another is
  // open replaces its text and commands.
  if (!c.msgdlg) c.msgdlg = std::make_shared<MsgDlg>();
  std::shared_ptr<MsgDlg> dlg = c.msgdlg;
  dlg->setInfo(text, std::move(left), std::move(center), std::move(right));
  c.currentDialog = dlg;
  // The reference outlives the local pointer because the slot's msgdlg still holds the dialog;
  // callers use it to set the wait fields.
  return *dlg;
}

}  // namespace

// Dropping the oldest entry before adding the new one keeps the log within kDialogLogSize.
void GameCanvas::logDialog(std::string entry) {
  auto& log = st().dialogLog;
  if (log.size() >= kDialogLogSize) log.erase(log.begin());
  log.push_back(std::move(entry));
}

// The slot's canvas instance is the listener, so the chosen command comes back to perform with
// idAction and p. The type stored in p must be the one perform reads for that action, or it throws
// GameError.
std::shared_ptr<Command> GameCanvas::command(const std::string& caption, int idAction, std::any p) {
  return std::make_shared<Command>(caption, st().instance, idAction, std::move(p));
}

void GameCanvas::startOKDlg(const std::string& text) {
  SlotScope scope;
  logDialog("OK:" + text);
  showMessage(text, nullptr, command(mResources::t().OK, kCloseAction), nullptr);
}

// A menu object that exists but is not shown does not count as busy; the tab menu is not looked
// at.
bool GameCanvas::isFree() {
  const auto& c = st();
  return !c.currentDialog && !c.isLoading && !(c.menu && c.menu->showMenu);
}

// The check runs as a queued task, never inside this call. While the slot is busy each run queues
// another, so the text waits until a run finds no dialog, loading or open menu. The lambda holds
// its own copy of the text, since the caller's string may be gone by then.
void GameCanvas::startOKDlgWhenFree(const std::string& text) {
  SlotScope scope;
  runLater(0, [text] {
    if (isFree())
      startOKDlg(text);
    else
      startOKDlgWhenFree(text);
  });
}

void GameCanvas::startOK(const std::string& text, int actionId) {
  SlotScope scope;
  logDialog("OK" + std::to_string(actionId) + ":" + text);
  showMessage(text, nullptr, command(mResources::t().OK, actionId), nullptr);
}

void GameCanvas::startServerUnavailable() {
  // Action 8884 closes the dialog and switches to the server selection screen.
  startOK(mResources::t().serverBusyNotice, 8884);
}

void GameCanvas::startWaitDlg(const std::string& text) {
  SlotScope scope;
  logDialog("WAIT:" + text);
  showMessage(text, nullptr, command(mResources::t().CANCEL, kCloseAction), nullptr).isWait = true;
}

void GameCanvas::startWaitDlgWithoutCancel() {
  startWaitDlgWithoutCancel(mResources::t().PLEASEWAIT);
}

void GameCanvas::startWaitDlgWithoutCancel(const std::string& text) {
  SlotScope scope;
  logDialog("WAITNC:" + text);
  MsgDlg& dlg = showMessage(text, nullptr, nullptr, nullptr);
  dlg.isWait = true;
  // With no command to dismiss it, this box also gets a show time, unlike startWaitDlg.
  dlg.timeShow = kWaitFrames;
}

void GameCanvas::showRequestWait(const std::string& text) {
  SlotScope scope;
  logDialog("REQWAIT:" + text);
  // "Hủy" closes the box only: the request stays sent and its late answer still applies.
  showMessage(text, nullptr, command(mResources::t().CANCEL, kCloseAction), nullptr);
}

// The yes argument is copied into two commands and so must be copyable; code that wipes a secret
// argument afterwards has to clear both, as cancelProtection does.
void GameCanvas::startYesNoDlg(const std::string& text, int yesAction, std::any yesArg,
                               int noAction, std::any noArg) {
  SlotScope scope;
  logDialog("YESNO" + std::to_string(yesAction) + "/" + std::to_string(noAction) + ":" + text);
  const TextTable& t = mResources::t();
  // The centre command has no caption and the yes action, so the fire key answers yes.
  showMessage(text, command(t.YES, yesAction, yesArg), command("", yesAction, yesArg),
              command(t.NO, noAction, std::move(noArg)));
}

void GameCanvas::startYesNoDlg(const std::string& text, int yesAction, std::any yesArg,
                               int noAction) {
  startYesNoDlg(text, yesAction, std::move(yesArg), noAction, std::any());
}

void GameCanvas::startYesNoDlg(const std::string& text, std::shared_ptr<Command> yes,
                               std::shared_ptr<Command> no) {
  SlotScope scope;
  // A missing command is logged as action 0: a yes of 8880 without a no gives "YESNO8880/0:" and
  // the text.
  logDialog("YESNO" + std::to_string(yes ? yes->idAction : 0) + "/" +
            std::to_string(no ? no->idAction : 0) + ":" + text);
  showMessage(text, std::move(yes), nullptr, std::move(no));
}

void GameCanvas::openWeb(const std::string& leftCaption, const std::string& rightCaption,
                         const std::string& link, const std::string& text) {
  SlotScope scope;
  // The link travels as a std::string in the left command, which is what action 8881 reads.
  showMessage(text, command(leftCaption, kOpenLinkAction, link), nullptr,
              command(rightCaption, kCloseAction));
}

void GameCanvas::sendSms(const std::string& yesCaption, const std::string& noCaption,
                         int16_t number, const std::string& text, const std::string& info) {
  SlotScope scope;
  MyVector<std::any> answer;
  // The order and types matter: smsAnswer reads element 0 as a short and element 1 as text.
  answer.addElement(number);
  answer.addElement(text);
  showMessage(info, command(yesCaption, kSmsYesAction, std::move(answer)), nullptr,
              command(noCaption, kCloseAction));
}

bool GameCanvas::onTabHandle(int x, int y) {
  const auto& img = st().imgDoiTab;
  const int iw = img ? img->getWidth() : 0, ih = img ? img->getHeight() : 0;
  const int hx = QEL::pxImgDoiTab, hy = QEL::pyImgDoiTab;
  // Both edges are inclusive, so a picture 20 wide at x 0 accepts x from 0 to 20. Without a
  // picture only the corner point itself matches.
  return hx <= x && x <= hx + iw && hy <= y && y <= hy + ih;
}

void GameCanvas::xuLyButtonDoiTab() {
  auto& c = st();
  // Only a click that ends on the handle counts, and it is consumed.
  if (!c.isPointerJustRelease || !c.isPointerClick || !onTabHandle(c.px, c.py)) return;
  // update calls this before the dialog, menus and screen, so clearing both flags keeps them from
  // acting on the same click.
  c.isPointerJustRelease = false;
  c.isPointerClick = false;
  MenuDoiTab& tabs = need(c.menuDoiTab, "slot without a tab menu");
  if (tabs.showMenu) {
    tabs.showMenu = false;
    return;
  }
  auto list = std::make_shared<CommandList>();
  for (int k = 1; k <= QEL::kSlots; ++k)
    list->addElement(std::make_shared<Command>("", nullptr, kSlotTabAction, std::any(k)));
  tabs.show(std::move(list));
}

}  // namespace qel
