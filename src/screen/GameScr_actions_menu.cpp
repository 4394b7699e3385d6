// The rows of the main menu's items (110001 to 110022, 909090) and of the game's deeper
// sub-menus (seven and eight digits): the personal panel's tabs, the task, clan, lucky draw and
// configuration items, the logout, the social windows, the PK modes, the clan tabs, the account
// protection, the register prompt and the friend and clan-member answers.
#include <any>
#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/CommandArg.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LoginScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Npc.h"

namespace qel {

namespace {

using namespace rows;

constexpr int kKeeperReach = 23;  // a keeper this far on either axis is walked to first
constexpr int kStoreKeeper = 5, kZoneKeeper = 13;
constexpr int kCodeLength = 6;

GameCanvasState& canvas() {
  return GameCanvas::st();
}

// Moves the own character to the keeper of the template when it stands 23 pixels or more away
// on either axis; nothing when the map has none.
void toKeeper(int npcTemplateId) {
  std::shared_ptr<Npc> keeper = GameScr::npcNear(npcTemplateId);
  if (!keeper) return;
  const Char& me = Char::gI();
  if (std::abs(keeper->cx - me.cx) >= kKeeperReach || std::abs(keeper->cy - me.cy) >= kKeeperReach)
    Char::teleportTo(keeper->cx, keeper->cy);
}

// The task window's other tab, kept for its next opening.
void switchTaskTab(GameScr& s, P) {
  GameScrState& g = st();
  g.indexMenu = g.indexMenu == 0 ? 1 : 0;
  g.indexRow = 0;
  s.taskTab = g.indexMenu;
}

// The register prompt of a quick-play account.
void registerPrompt(GameScr&, P) {
  const TextTable& t = mResources::t();
  showMessage(t.registerAccountQuestion, std::make_shared<Command>(t.COUNTINUE, 1100182), nullptr,
              GameCanvas::command(t.NO, 8882));
}

void toRegister(GameScr&, P) {
  canvas().currentDialog.reset();
  need(LoginScr::gI(), "no login screen").showFromGame(true);
}

// Clan tab k: the clan window opens on it.
void clanTab(GameScr& s, int k) {
  st().indexMenu = k;
  s.openClan();
}

// The clan join requests allowed or not, kept per character in "<name>vci" (the write's failure
// is ignored: the switch keeps its new value).
void flipClanInvite(GameScr&, P) {
  bool& allowed = st().isViewClanInvite;
  allowed = !allowed;
  RMS::trySaveRMS(GameScr::clanInviteRecord(Char::gI().cName),
                  Bytes{static_cast<int8_t>(allowed ? 1 : 0)});
}

// The one-field code prompt of the account protection, confirmed by the canvas with `answer`.
void codePrompt(int answer) {
  const TextTable& t = mResources::t();
  InputDlg& dlg = need(canvas().inputDlg, "no input dialog");
  need(dlg.tfInput, "no input field").maxTextLenght = kCodeLength;
  dlg.show(t.protectionPasswordPrompt, GameCanvas::command(t.ACCEPT, answer), TField::kPassword);
}

void changeCodePrompt(GameScr&, P) {
  const TextTable& t = mResources::t();
  Input2Dlg& dlg = need(canvas().input2Dlg, "no two-field input dialog");
  dlg.layOut(t.oldPasswordLabel, t.newPasswordLabel);
  need(dlg.tfInput, "no input field").maxTextLenght = kCodeLength;
  need(dlg.tfInput2, "no input field").maxTextLenght = kCodeLength;
  dlg.show(t.protectionPasswordPrompt, GameCanvas::command(t.closePopupCaption, 8882),
           GameCanvas::command(t.ACCEPT, 88838), TField::kPassword, TField::kPassword);
}

const ActionRow kRows[] = {
    {110001, [](GameScr& s, P) { s.myselfMenu(); }},
    {110002, [](GameScr& s, P) { s.openMap(); }},
    {110003, [](GameScr& s, P) { s.generalMenu(); }},
    {110004, [](GameScr& s, P) { s.askExit(); }},
    {110005, [](GameScr& s, P) { s.doOpenUI(14); }},
    {110006, [](GameScr& s, P) { s.featureMenu(); }},
    {110007, [](GameScr& s, P) { s.doOpenUI(7); }},
    {110008, [](GameScr& s, P) { s.doOpenUI(6); }},
    {110009, [](GameScr& s, P) { s.doOpenUI(9); }},
    {110010, [](GameScr& s, P) { s.doOpenUI(8); }},
    {110011, [](GameScr& s, P) { s.doOpenUI(10); }},
    {110012, [](GameScr& s, P) { s.doOpenUI(11); }},
    {110013, [](GameScr& s, P) { s.doOpenUI(12); }},
    {110014,
     [](GameScr& s, P) {
       toKeeper(kStoreKeeper);
       s.doOpenUI(4);
     }},
    {110015, [](GameScr& s, P) { s.doOpenUI(13); }},
    {110016,
     [](GameScr&, P) {
       toKeeper(kZoneKeeper);
       svc().openUIZone();
     }},
    {110017, [](GameScr& s, P) { s.openTrade(); }},
    {110018, [](GameScr& s, P) { s.messageMenu(); }},
    {110019, switchTaskTab},
    {110020, [](GameScr&, P) { Code::askZoneList(); }},
    {110021, [](GameScr& s, P) { s.doMenuAuto(); }},
    {110022, [](GameScr& s, P) { s.setupMenuAutoPro(); }},
    {909090, [](GameScr& s, P) { s.doOpenUI(38); }},
    {1100011, [](GameScr& s, P) { s.doBag(); }},
    {1100012, [](GameScr& s, P) { s.doSkill(); }},
    {1100013, [](GameScr& s, P) { s.doTiemNangMe(); }},
    {1100014, [](GameScr& s, P) { s.doInfo(); }},
    {1100015, [](GameScr& s, P) { s.doTrangBi(); }},
    {1100016, [](GameScr& s, P) { s.doThuCuoi(); }},
    {1100017, [](GameScr& s, P) { s.doBiJuu(); }},
    {1100018, [](GameScr& s, P) { s.doMenhCach(); }},
    {1100032, [](GameScr& s, P) { s.openTask(); }},
    {1100033, [](GameScr& s, P) { s.clanMenu(); }},
    {1100034, [](GameScr& s, P) { s.openLuckyDraw(); }},
    {1100035, [](GameScr&, P) { canvas().isAnalog = !canvas().isAnalog; }},
    {1100041, [](GameScr& s, P) { s.logout(); }},
    {1100061, [](GameScr& s, P) { s.openFindParty(); }},
    {1100062, [](GameScr& s, P) { s.openParty(); }},
    {1100063, [](GameScr& s, P) { s.openFriends(); }},
    {1100064, [](GameScr& s, P) { s.openEnemies(); }},
    {1100065, [](GameScr& s, P) { s.pkMenu(); }},
    {1100067, [](GameScr& s, P) { s.protectMenu(); }},
    {1100068, [](GameScr& s, P) { s.doOpenUI(40); }},
    {1100181, registerPrompt},
    {1100182, toRegister},
    {1103991, [](GameScr& s, P) { s.actOnFocusedChar(10); }},
    {1107921,
     [](GameScr&, P p) {
       const std::string name = argText(p);
       GameCanvas::endDlg();
       svc().removeFriend(name);
       GameScr::setText(name);
     }},
    {1107931, [](GameScr&, P p) { svc().addFriend(argText(p)); }},
    {1107932, [](GameScr&, P p) { GameScr::setText(argText(p)); }},
    {1108041,
     [](GameScr& s, P p) {
       const std::string name = argText(p);
       svc().viewInfo(name, 0);
       s.resetButton();
     }},
    {1400931, [](GameScr& s, P p) { s.dismissMember(p); }},
    {1400941, [](GameScr& s, P p) { s.expelMember(p); }},
    {1400961, [](GameScr& s, P p) { s.inviteToClanWar(p); }},
    {1400962, [](GameScr&, P) { svc().inviteClanBattlefieldAll(); }},
    {11000651, [](GameScr& s, P) { s.changePkMode(1); }},
    {11000652, [](GameScr& s, P) { s.changePkMode(2); }},
    {11000653, [](GameScr& s, P) { s.changePkMode(3); }},
    {11000661, [](GameScr& s, P) { clanTab(s, 0); }},
    {11000662,
     [](GameScr& s, P) {
       clanTab(s, 1);
       svc().requestClanMember();
     }},
    {11000663,
     [](GameScr& s, P) {
       clanTab(s, 2);
       svc().requestClanItem();
     }},
    {11000664,
     [](GameScr& s, P) {
       clanTab(s, 3);
       svc().requestClanLog();
     }},
    {11000665, flipClanInvite},
    {11000666,
     [](GameScr& s, P) {
       clanTab(s, 4);
       svc().requestClanItem();
     }},
    {11000671,
     [](GameScr&, P) {
       GameCanvas::startYesNoDlg(mResources::t().protectionFeeQuestion, 88836, std::any(), 8882,
                                 std::any());
     }},
    {11000672, [](GameScr&, P) { codePrompt(88837); }},
    {11000673, changeCodePrompt},
    {11000674, [](GameScr&, P) { codePrompt(88839); }},
};

}  // namespace

std::string GameScr::clanInviteRecord(const std::string& name) {
  return (name.empty() ? std::string("null") : name) + "vci";
}

ActionRows menuActionRows() {
  return kRows;
}

}  // namespace qel
