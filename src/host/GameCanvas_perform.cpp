// The dialog answers: what the canvas does with the action of a command whose listener it is.
//
// Arguments, by action (a missing one or one of another kind throws GameError; an integer box
// may be any of int8_t, int16_t, int32_t, int64_t whose value fits):
//   int            8887 8888 8890 88810 88821 88829 88830 88831
//   short          88818 88819 888181
//   std::string    8881 (the link) 88835 (a bag index) 888391 (the protection code)
//   MyVector<std::any>               8883 (the number as a short, then the message text)
//   std::vector<std::string>         88820
//   std::vector<std::shared_ptr<Item>>  88813 88814
//   std::shared_ptr<Char>            88812 88840 88841
// The others take none. An action not listed here does nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "host/mScreen.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/MyVector.h"
#include "platform/TarnuUtil.h"
#include "platform/Text.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/CommandArg.h"
#include "ui/InfoMe.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/TypeClientScr.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Npc.h"

namespace qel {

namespace {

constexpr int kCodeLength = 6;  // account protection codes are six digits
constexpr int kNoticeHold = 20;

// ---- Arguments.

int charIdArg(const std::any& p) {
  return need(argAs<std::shared_ptr<Char>>(p, "a character"), "no character").charID;
}

// ---- Dialogs and typed texts.

Service& svc() {
  return Service::gI();
}

GameCanvasState& canvas() {
  return GameCanvas::st();
}

// Close: the dialog end, field limits restored.
void close() {
  GameCanvas::endDlg();
}

// Drop: the dialog only stops being current.
void drop() {
  canvas().currentDialog.reset();
}

TField& field() {
  return need(need(canvas().inputDlg, "no input dialog").tfInput, "no input field");
}
TField& field2(bool second) {
  Input2Dlg& d = need(canvas().input2Dlg, "no two-field input dialog");
  return need(second ? d.tfInput2 : d.tfInput, "no input field");
}

std::string text() {
  return field().text;
}

// A typed code: taken from its field, which is emptied so that it does not stay behind.
std::string takeCode(TField& f) {
  std::string code = f.text;
  f.setText("");
  return code;
}

void notice(const std::string& text) {
  InfoMe::addInfo(text, kNoticeHold, mFont::tahoma_7_yellow());
}

// Runs an answer's checks whose failures end it quietly (they may hold a code).
template <class F>
void quietly(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// ---- Non-player character menus.

std::shared_ptr<Npc> focusedNpc() {
  return Char::gI().npcFocus;
}

int npcTemplateId() {
  std::shared_ptr<Npc> npc = focusedNpc();
  return npc ? need(npc->template_, "non-player character without a template").npcTemplateId : 0;
}

int menuSelected() {
  return need(canvas().menu, "slot without a menu").menuSelectedItem;
}

// Clears the focused character's speech with an empty bubble of one frame.
void emptyBubble() {
  if (std::shared_ptr<Npc> npc = focusedNpc()) ChatPopup::addChatPopup("", 1, npc);
}

void npcMenu(int first, int second) {
  svc().menu(0, npcTemplateId(), first, second);
}

void npcSubMenu(const std::any& p) {
  if (!focusedNpc()) return;
  const int selected = menuSelected();
  const auto& entries = argAs<std::vector<std::string>>(p, "a text array");
  if (entries.size() < 2) {
    emptyBubble();
    npcMenu(selected, 0);
    return;
  }
  auto items = std::make_shared<CommandList>();
  for (size_t i = 1; i < entries.size(); ++i)
    items->addElement(GameCanvas::command(entries[i], 88821, selected));
  need(canvas().menu, "slot without a menu").show(std::move(items));
}

// The in-game popup closed as the chat line's cancel closes it.
void closeAlert(const std::any& p) {
  svc().menuId(argShort(p));
  GameScr& scr = GameScr::gI();
  GameScr::st().isPaintAlert = false;
  scr.textsTitle.clear();
  scr.texts.clear();
  scr.center.reset();
  scr.resetButton();
}

// ---- Typed answers.

void rename(const std::any& p) {
  const std::string name = text();
  if (name.empty()) return;
  svc().changeName(name, argInt(p));
  GameCanvas::startWaitDlg(mResources::t().PLEASEWAIT);
}

void clanNotice() {
  const std::string t = text();
  close();
  if (!t.empty()) svc().changeClanAlert(t);
}

void clanCoinsIn() {
  const std::string t = text();
  close();
  if (t.empty()) return;
  quietly([&] {
    const int n = parseInt(t);
    if (n > Char::gI().xu || n < 0)
      notice(mResources::t().NOT_ENOUGH_XU);
    else
      svc().inputCoinClan(n);
  });
}

void clanCoinsOut() {
  const std::string t = text();
  close();
  if (t.empty()) return;
  quietly([&] {
    const int n = parseInt(t);
    if (n >= 1) svc().outputCoinClan(n);
  });
}

void splitAmount(const std::any& p) {
  const int index = parseInt(argText(p));
  const std::optional<int> amount = tryParseInt(text());
  drop();
  // An empty or non-number amount is refused as the other typed amounts are; nothing is sent.
  if (!amount) return GameCanvas::startOKDlg(mResources::t().invalidValueNotice);
  auto quantity = [&] {
    return need(at(Char::gI().arrItemBag, index), "no item at that bag index").quantity;
  };
  if (*amount < 1 || *amount >= quantity())
    GameCanvas::startOKDlg(mResources::t().INVALID_NUMSPLIT);
  else
    svc().inputNumSplit(index, *amount);
}

void clanItem() {
  const std::string t = text();
  close();
  if (t.empty())
    GameCanvas::startOKDlg(mResources::t().invalidValueNotice);
  else
    svc().sendClanItem(GameScr::st().indexSelect, t);
}

// A stake of the lucky draw goes as typed: the server judges it.
void stake() {
  const std::string t = text();
  close();
  svc().luckyDraw(100, t, GameScr::st().typeVXMM);
}

void captcha(const std::any& p) {
  svc().SendCapcha(argShort(p), text());
  canvas().testCapcha.reset();
  close();
}

void topUpCard() {
  const std::string serial = field2(false).text;
  const std::string code = takeCode(field2(true));
  svc().sendCardInfo(serial, code);
  close();
}

void greeting(int kind) {
  svc().ChucTet(field2(false).text, field2(true).text, kind);
  close();
}

// ---- Account protection. The codes are six decimal digits; the fields are emptied once read
// and a code is never printed.

bool isCode(const std::string& t) {
  if (t.size() != kCodeLength) return false;
  for (char ch : t)
    if (ch < '0' || ch > '9') return false;
  return true;
}

void askCode() {
  InputDlg& dlg = need(canvas().inputDlg, "no input dialog");
  need(dlg.tfInput, "no input field").maxTextLenght = kCodeLength;
  dlg.show(mResources::t().protectionPasswordPrompt,
           GameCanvas::command(mResources::t().ACCEPT, 888361), TField::kPassword);
}

// Activation. A code that could not be changed later (a first digit 0, or anything but six
// ASCII digits) is refused here already.
void activateProtection() {
  const std::string code = takeCode(field());
  close();
  const TextTable& t = mResources::t();
  if (u16len(code) != kCodeLength)
    GameCanvas::startOKDlg(t.ALERT_PRIVATE_PASS_1);
  else if (!isCode(code))
    GameCanvas::startOKDlg(t.ALERT_PRIVATE_PASS_2);
  else if (code[0] == '0')
    GameCanvas::startOKDlg(t.ALERT_PRIVATE_PASS_3);
  else
    svc().activeAccProtect(parseInt(code));
}

void unlockProtection() {
  const std::string code = takeCode(field());
  close();
  quietly([&] { svc().openLockAccProtect(parseInt(trim(code))); });
}

void changeProtection() {
  const std::string oldCode = trim(takeCode(field2(false)));
  const std::string newCode = trim(takeCode(field2(true)));
  close();
  const TextTable& t = mResources::t();
  if (u16len(oldCode) < kCodeLength || u16len(newCode) < kCodeLength) {
    GameCanvas::startOKDlg(t.ALERT_PRIVATE_PASS_1);
    return;
  }
  int a = 0, b = 0;
  try {
    a = parseInt(oldCode);
    b = parseInt(newCode);
  } catch (const std::exception&) {
    GameCanvas::startOKDlg(t.ALERT_PRIVATE_PASS_2);
    return;
  }
  if (a >= 100000 && b >= 100000)
    svc().updateActive(a, b);
  else
    GameCanvas::startOKDlg(t.ALERT_PRIVATE_PASS_3);
}

void askCancelProtection() {
  const std::string code = takeCode(field());
  close();
  try {
    parseInt(code);
  } catch (const std::exception&) {
    notice(mResources::t().ALERT_PRIVATE_PASS_4);
    return;
  }
  GameCanvas::startYesNoDlg(mResources::t().CANCEL_PROTECT, 888391, code, 8882);
}

void cancelProtection(const std::any& p) {
  close();
  // The code rode on the question's commands; they are not needed any more.
  if (std::shared_ptr<MsgDlg> dlg = canvas().msgdlg) {
    for (auto* cmd : {&dlg->left, &dlg->center, &dlg->right})
      if (*cmd && (*cmd)->idAction == 888391) (*cmd)->p.reset();
  }
  quietly([&] {
    if (const auto* code = std::any_cast<std::string>(&p)) svc().clearAccProtect(parseInt(*code));
  });
}

// ---- Screens and system answers.

void smsAnswer(const std::any& p) {
  const auto& list = argAs<MyVector<std::any>>(p, "a list");
  const int number = argShort(list.elementAt(0));
  const std::string message = argText(list.elementAt(1));
  TarnuUtil::sendSms(message, number);
  drop();
}

void unverifiedAccount() {
  const TextTable& t = mResources::t();
  GameCanvas::startYesNoDlg(t.NEW_ACC_ARLET, GameCanvas::command(t.COUNTINUE, 8880),
                            GameCanvas::command(t.NO, 8882));
}

void switchTo(const std::shared_ptr<mScreen>& screen, const char* what) {
  need(screen, what).switchToMe();
}

}  // namespace

void GameCanvas::perform(int idAction, std::any p) {
  const TextTable& t = mResources::t();
  switch (idAction) {
    // Screens and the system.
    case 8880:
      close();
      switchTo(st().languageScr, "no language screen");
      break;
    case 8881:
      TarnuUtil::downloadGame(argText(p));
      drop();
      break;
    case 8882: drop(); break;
    case 8883: smsAnswer(p); break;
    case 8884:
      close();
      switchTo(st().selectsvScr, "no server selection screen");
      break;
    case 8885: QEL::exit(-1); break;
    case 11792:  // server selection's "Phiên bản": a new client variant screen
      std::make_shared<TypeClientScr>()->switchToMe();
      break;
    case 8886: unverifiedAccount(); break;
    case 8890:
      close();
      svc().sendUIConfirmID(argInt(p));
      break;
    case 8891:
      svc().sendUIConfirmID(0);
      drop();
      break;

    // Invitations.
    case 8887:
      close();
      svc().addPartyAccept(argInt(p));
      break;
    case 8888:
      svc().addPartyCancel(argInt(p));
      close();
      break;
    case 8889:
      close();
      svc().acceptPleaseParty(argText(p));
      break;
    case 88810:
      close();
      svc().acceptInviteTrade(argInt(p));
      break;
    case 88811:
      close();
      svc().cancelInviteTrade();
      break;
    case 88812:
      close();
      svc().acceptInviteTest(charIdArg(p));
      break;
    case 88830:
      close();
      svc().acceptInviteClan(argInt(p));
      break;
    case 88831:
      close();
      svc().acceptPleaseClan(argInt(p));
      break;
    case 88840:
      close();
      svc().acceptInviteTestDun(charIdArg(p));
      break;
    case 88841:
      close();
      svc().acceptInviteTestGT(charIdArg(p));
      break;
    case 88842: svc().acceptClanBattlefield(); break;

    // Menus of non-player characters.
    case 88817: npcMenu(menuSelected(), 0); break;
    case 88819: closeAlert(p); break;
    case 88820: npcSubMenu(p); break;
    case 88821:
      emptyBubble();
      svc().menu(0, npcTemplateId(), argInt(p), menuSelected());
      break;
    case 88822:
      emptyBubble();
      npcMenu(menuSelected(), 0);
      break;

    // Typed answers.
    case 1700: stake(); break;
    case 88818:
      svc().textBoxId(argShort(p), text());
      close();
      break;
    case 88829: rename(p); break;
    case 88832: clanNotice(); break;
    case 88833: clanCoinsIn(); break;
    case 88834: clanCoinsOut(); break;
    case 88835: splitAmount(p); break;
    case 88843: clanItem(); break;
    case 888181: captcha(p); break;
    case 88816: topUpCard(); break;
    case 1608: greeting(0); break;
    case 16081: greeting(1); break;

    // Account protection.
    case 88836: askCode(); break;
    case 888361: activateProtection(); break;
    case 88837: unlockProtection(); break;
    case 88838: changeProtection(); break;
    case 88839: askCancelProtection(); break;
    case 888391: cancelProtection(p); break;

    // Items and upgrades.
    case 88813:
      close();
      svc().crystalCollect(argAs<Service::ItemList>(p, "an item array"));
      break;
    case 88814:
      close();
      svc().crystalCollectLock(argAs<Service::ItemList>(p, "an item array"));
      break;
    case 88815: GameScr::gI().upgradeOrAskLock(); break;
    case 88915: GameScr::gI().sendUpgradeMenhCach(); break;

    // Results of a sent text message.
    case 88823: startOKDlg(t.SENTMSG); break;
    case 88824: startOKDlg(t.NOSENDMSG); break;
    case 88825: startOKDlg(t.SENT_SUCCESS1); break;
    case 88826: startOKDlg(t.NOT_SENT_SUCCESS); break;
    case 88827: startOKDlg(t.SENT_SUCCESS2); break;
    case 88828: startOKDlg(t.SENT_UNSUCCESS); break;
    default: break;
  }
}

}  // namespace qel
