// The server's questions: a new character name, a top-up card and the clan war (-28 / -97,
// -99, -70). The answers are sent by the canvas's action dispatcher.
#include "handlers/details/DetailsCases.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace qel::details {

namespace {

constexpr int kRename = 88829, kClose = 8882, kCharge = 88816, kJoinClanWar = 88842;

}  // namespace

void renamePrompt(Message& m) {
  auto& c = GameCanvas::st();
  c.isLoading = false;
  GameCanvas::endDlg();
  int id = m.reader().readInt();
  const TextTable& t = mResources::t();
  need(c.inputDlg, "input dialog")
      .show(t.renamePrompt, GameCanvas::command(t.OK, kRename, id), TField::kAnyText);
}

void topUpPrompt(Message& m) {
  auto& c = GameCanvas::st();
  const TextTable& t = mResources::t();
  Input2Dlg& dlg = need(c.input2Dlg, "input dialog");
  dlg.layOut(t.cardSerialLabel, t.cardCodeLabel);
  std::string title = m.reader().readUTF();
  // The card code is typed masked (the dialog's rule; the field is emptied once read).
  dlg.show(title, GameCanvas::command(t.closeCaption, kClose),
           GameCanvas::command(t.chargeCaption, kCharge), TField::kAnyText, TField::kPassword);
}

void clanWarPrompt(Message& m) {
  std::string clan = m.reader().readUTF();
  const TextTable& t = mResources::t();
  // Yes on the left, no centre command, no on the right.
  GameCanvas::startYesNoDlg(TarnuUtil::replace(t.clanWarInviteQuestion, "#", clan),
                            GameCanvas::command(t.YES, kJoinClanWar),
                            GameCanvas::command(t.NO, kClose));
}

}  // namespace qel::details
