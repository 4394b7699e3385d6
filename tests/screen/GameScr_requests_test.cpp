// What the rows of the screen's own requests, the main menu's items and the game's deeper
// sub-menus send and open: the sub-command requests and the zone list with their bytes (the
// same as the catalogue's), the keepers walked to first, the clan tabs, the player information,
// the task tab, the clan join switch and its record, the register prompt, the protection
// dialogs and the friend and clan-member answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RMS.h"
#include "render/mFont.h"
#include "screen/GameScr_nav_support.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LoginScr.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "world/Friend.h"
#include "world/Member.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/TileMap.h"

namespace qel {
namespace {

using test::request;
using test::Sent;

// These tests run an action of the screen and compare what it queued with literal bytes, with the
// same Service call made directly, or with both. Actions that queue nothing of interest are judged
// by the window, dialog, tab or record they leave.
class RequestsTest : public test::NavTest {
 protected:
  // The requests an action queued.
  static std::vector<Sent> act(int id, const std::any& p = {}) {
    // An exception from the action passes through to the caller, which the tests with an argument
    // of the wrong kind rely on.
    return requestsOf([&] { screen().actionPerform(id, p); });
  }
  // Adds an npc that has just a position and a template id. Calls add up, so a test that needs a
  // known set empties vNpc first.
  static void keeperAt(int templateId, int x, int y) {
    auto npc = std::make_shared<Npc>();
    npc->cx = x;
    npc->cy = y;
    npc->template_ = std::make_shared<NpcTemplate>();
    npc->template_->npcTemplateId = templateId;
    scr().vNpc.addElement(npc);
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
};

TEST_F(RequestsTest, TheScreensOwnRequestsAreTheCataloguesBytes) {
  struct Case {
    int id;
    Sent wire;
    // Pointer to the Service method expected to queue the same bytes; it is called on the
    // singleton with the .* operator.
    void (Service::*same)();
  };
  // The first two ids, 11048 and 11112, are two ways to the same request and so share their bytes.
  const Case cases[] = {
      {11048, request(-30, {0x96}), &Service::boxSort},
      {11112, request(-30, {0x96}), &Service::boxSort},
      {110221, request(-30, {0x95}), &Service::bagSort},
      {110471, request(-30, {0xA8}), &Service::createParty},
      {110452, request(-30, {0xB3}), &Service::openFindParty},
      {11054, request(36, {}), &Service::openUIZone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<Sent> sent = act(c.id);
    EXPECT_EQ(sent, std::vector<Sent>{c.wire});
    // The literal bytes above pin the wire format, while this comparison ties the action to its
    // Service method. With this one alone, a changed byte in the method would go unnoticed, as
    // both sides would change together.
    EXPECT_EQ(sent, requestsOf([&] { (Service::gI().*c.same)(); }));
  }
}

TEST_F(RequestsTest, TheZoneListAskedForAnItemKeepsTheSlotOfTheLastAsk) {
  scr().isPaintBox = true;
  scr().indexSelect = 4;
  act(11054);
  EXPECT_FALSE(scr().isPaintBox);  // every window closed first
  EXPECT_EQ(screen().zoneItemIndex, 4);
  // The second ask starts with the box already closed, and the slot is still taken from
  // indexSelect: 7 replaces 4.
  scr().indexSelect = 7;
  EXPECT_EQ(act(11054), std::vector<Sent>{request(36, {})});
  EXPECT_EQ(screen().zoneItemIndex, 7);
  // Resetting the buttons forgets the slot; -1 means that no item waits for a zone.
  screen().resetButton();
  EXPECT_EQ(screen().zoneItemIndex, -1);
}

TEST_F(RequestsTest, TheStoreAndZoneItemsWalkToAKeeperOffByTwentyThreePixels) {
  // A map this large keeps all the positions used, around (400, 300), well inside its borders.
  TileMap::st().pxw = TileMap::st().pxh = 2000;
  struct Case {
    const char* what;
    bool keeper;
    int dx, dy;
    bool moved;
  };
  // The limit holds for each axis on its own, not for the straight distance: 22 off on both axes
  // is about 31 pixels away and causes no walk, while 23 on a single axis does.
  const Case cases[] = {
      {"22 off on both axes", true, 22, 22, false},
      {"23 to the right", true, 23, 0, true},
      {"23 above", true, 0, -23, true},
      {"23 to the left, 5 below", true, -23, 5, true},
      {"no keeper", false, 0, 0, false},
  };
  for (int id : {110014, 110016}) {
    // Item 110014 looks for the keeper with template id 5, item 110016 for the one with 13.
    const int keeper = id == 110014 ? 5 : 13;
    for (const Case& c : cases) {
      SCOPED_TRACE(id);
      SCOPED_TRACE(c.what);
      scr().vNpc.removeAllElements();
      // The position is set anew because a case that walks leaves him at the keeper's place.
      me().cx = 400;
      me().cy = 300;
      keeperAt(keeper == 5 ? 13 : 5, 410, 300);  // the other keeper stands close: never walked to
      if (c.keeper) keeperAt(keeper, 400 + c.dx, 300 + c.dy);
      // Closed before each run, or the window left open by the previous case would satisfy the
      // check below.
      scr().isPaintBox = false;
      const std::vector<Sent> sent = act(id);
      // A walk ends exactly on the keeper, not at the edge of the range: with dx 23 he goes from
      // (400, 300) to (423, 300). Without the keeper he stays, and the request still goes out.
      EXPECT_EQ(std::make_pair(me().cx, me().cy),
                c.moved ? std::make_pair(400 + c.dx, 300 + c.dy) : std::make_pair(400, 300));
      // One move request when walked; then the store window's or the zone list's request.
      ASSERT_EQ(sent.size(), c.moved ? 2u : 1u);
      if (id == 110014)
        EXPECT_TRUE(scr().isPaintBox);  // the store window (type 4) opens in every case
      else
        EXPECT_EQ(sent.back(), request(36, {}));
    }
  }
}

TEST_F(RequestsTest, TheClanTabsOpenTheirTabAndAskForItsList) {
  struct Case {
    int id, tab;
    // Null for a tab that asks for no list of its own; then the clan's information is the sole
    // request.
    void (Service::*asks)();
  };
  const Case cases[] = {
      {11000661, 0, nullptr},
      {11000662, 1, &Service::requestClanMember},
      {11000663, 2, &Service::requestClanItem},
      {11000664, 3, &Service::requestClanLog},
      {11000666, 4, &Service::requestClanItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // No case expects tab 9, so the check below passes only if the action itself set the tab.
    scr().indexMenu = 9;
    const std::vector<Sent> sent = act(c.id);
    EXPECT_EQ(scr().indexMenu, c.tab);
    EXPECT_TRUE(scr().isPaintClan);
    // The opener asks for the clan's information, then the tab for its list.
    EXPECT_EQ(sent, requestsOf([&] {
                Service::gI().requestClanInfo();
                if (c.asks) (Service::gI().*c.asks)();
              }));
  }
  // The members and the guardian beast: -28 with 0x90, and 0x91 as the warehouse.
  EXPECT_EQ(act(11000662).back(), request(-28, {0x90}));
  // The two actions queue the same requests and differ in the tab they select, 4 against 2.
  EXPECT_EQ(act(11000666), act(11000663));
  EXPECT_EQ(act(11000666).back(), request(-28, {0x91}));
}

TEST_F(RequestsTest, PlayerInformationAsksByNameAndClosesTheWindows) {
  screen().openFriends();
  ASSERT_TRUE(scr().isPaintFriend && screen().windowKeyLock);
  // The argument must be a std::string object: a bare literal would be stored in the std::any as a
  // const char*, which is another type.
  const std::vector<Sent> sent = act(1108041, std::string("An"));
  // The name is preceded by its length in two bytes, high byte first: 0x00 0x02 for "An".
  EXPECT_EQ(sent, std::vector<Sent>{request(93, {0x00, 0x02, 'A', 'n', 0x00})});
  EXPECT_FALSE(scr().isPaintFriend || screen().windowKeyLock);
  // A name of another kind ends it before anything.
  scr().isPaintFriend = true;
  // An int in place of the name throws before the windows are closed, so the friend window is
  // still open afterwards.
  EXPECT_THROW(act(1108041, 3), GameError);
  EXPECT_TRUE(scr().isPaintFriend);
}

TEST_F(RequestsTest, TheTaskTabSwitchesBetweenItsTwoTabs) {
  // Tab 0 leads to 1, and 1 leads back to 0. The value 5, which is neither tab, also leads to 0.
  for (auto [from, to] : {std::pair{0, 1}, {1, 0}, {5, 0}}) {
    scr().indexMenu = from;
    scr().indexRow = 3;
    EXPECT_TRUE(act(110019).empty());
    EXPECT_EQ(scr().indexMenu, to);
    // The selected row does not carry over to the other tab: 3 becomes 0.
    EXPECT_EQ(scr().indexRow, 0);
    EXPECT_EQ(screen().taskTab, to);
  }
}

TEST_F(RequestsTest, TheClanJoinSwitchIsKeptPerCharacter) {
  // The steps below count on the switch starting on, so that the first action turns it off.
  ASSERT_TRUE(scr().isViewClanInvite);
  screen().actionPerform(11000665, {});
  EXPECT_FALSE(scr().isViewClanInvite);
  // The record is named by the character's name followed by "vci" and holds one byte, 0 for off
  // and 1 for on.
  EXPECT_EQ(RMS::loadRMS("Tôivci", RMS::Kind::data), Bytes{0});
  screen().actionPerform(11000665, {});
  EXPECT_TRUE(scr().isViewClanInvite);
  EXPECT_EQ(RMS::loadRMS("Tôivci", RMS::Kind::data), Bytes{1});
  // Without an own name the record is "nullvci".
  me().cName.clear();
  // This is the third switch, from on to off, hence the byte 0 under the other name.
  screen().actionPerform(11000665, {});
  EXPECT_EQ(RMS::loadRMS("nullvci", RMS::Kind::data), Bytes{0});
  EXPECT_EQ(GameScr::clanInviteRecord("Tôi"), "Tôivci");
}

TEST_F(RequestsTest, TheRegisterPromptLeadsToTheLoginScreen) {
  screen().actionPerform(1100181, {});
  const MsgDlg& dlg = *canvas().msgdlg;
  ASSERT_EQ(canvas().currentDialog, canvas().msgdlg);
  // The question is wrapped to the canvas width less the padding on both sides and 40 pixels more.
  EXPECT_EQ(dlg.info, mFont::tahoma_7b_white().wrapText(mResources::t().registerAccountQuestion,
                                                        canvas().w - 2 * dlg.padLeft - 40));
  ASSERT_TRUE(dlg.left && dlg.right);
  EXPECT_EQ(test::keyOf(dlg.left), test::Key("Tiếp tục", 1100182));
  // This command has no listener, unlike the one on the right, yet performing it below closes the
  // dialog and shows the login screen.
  EXPECT_EQ(dlg.left->actionListener, nullptr);
  EXPECT_EQ(dlg.center, nullptr);
  EXPECT_EQ(test::keyOf(dlg.right), test::Key("Không", 8882));
  EXPECT_EQ(dlg.right->actionListener, canvas().instance);
  dlg.left->performAction();
  EXPECT_EQ(canvas().currentDialog, nullptr);
  EXPECT_EQ(canvas().currentScreen, canvas().loginScr);
}

TEST_F(RequestsTest, TheProtectionDialogsAskForMaskedSixDigitCodes) {
  screen().actionPerform(11000671, {});
  // The log entry joins the action ids of yes and no, 88836 and 8882, with the text of the
  // question.
  EXPECT_EQ(canvas().dialogLog.back(), "YESNO88836/8882:" + mResources::t().protectionFeeQuestion);
  for (const auto& c : {canvas().msgdlg->left, canvas().msgdlg->right})
    EXPECT_EQ(c->actionListener, canvas().instance);

  // Both actions open the same one-field dialog; what tells them apart is the id behind its accept
  // command, 88837 or 88839.
  for (auto [id, answer] : {std::pair{11000672, 88837}, {11000674, 88839}}) {
    SCOPED_TRACE(id);
    // A limit far from 6, set before each action, shows that the action sets the limit itself and
    // does not inherit it from the previous use of this shared dialog.
    canvas().inputDlg->tfInput->maxTextLenght = 500;
    screen().actionPerform(id, {});
    InputDlg& dlg = *canvas().inputDlg;
    EXPECT_EQ(canvas().currentDialog, canvas().inputDlg);
    EXPECT_EQ(dlg.tfInput->maxTextLenght, 6);
    EXPECT_EQ(dlg.tfInput->inputType, TField::kPassword);
    EXPECT_EQ(test::keyOf(dlg.center), test::Key("Đồng ý", answer));
    EXPECT_EQ(dlg.center->actionListener, canvas().instance);
  }

  // Changing the code needs the old and the new one, so this action uses the dialog with two
  // fields, both under the same limit and masking.
  screen().actionPerform(11000673, {});
  Input2Dlg& two = *canvas().input2Dlg;
  EXPECT_EQ(canvas().currentDialog, canvas().input2Dlg);
  EXPECT_EQ(two.tfInput->label, "Mật khẩu cũ");
  EXPECT_EQ(two.tfInput2->label, "Mật khẩu mới");
  for (const auto& f : {two.tfInput, two.tfInput2}) {
    EXPECT_EQ(f->maxTextLenght, 6);
    EXPECT_EQ(f->inputType, TField::kPassword);
  }
  EXPECT_EQ(test::keyOf(two.left), test::Key("Đóng", 8882));
  EXPECT_EQ(test::keyOf(two.center), test::Key("Đồng ý", 88838));
  for (const auto& c : {two.left, two.center}) EXPECT_EQ(c->actionListener, canvas().instance);
}

TEST_F(RequestsTest, TheFriendAnswersTakeTheNameTheyCarry) {
  scr().vFriend.addElement(std::make_shared<Friend>("Bình", 4));
  scr().vFriendWait.addElement(std::make_shared<Friend>("Bình", 0));
  GameCanvas::startOKDlg("?");
  EXPECT_EQ(act(1107931, std::string("Bình")), requestsOf([] { Service::gI().addFriend("Bình"); }));
  // Accepting sends the request and leaves the local friend list as it was, with its one entry.
  EXPECT_EQ(scr().vFriend.size(), 1);
  EXPECT_EQ(act(1107921, std::string("Bình")),
            requestsOf([] { Service::gI().removeFriend("Bình"); }));
  EXPECT_EQ(canvas().currentDialog, nullptr);
  // Removing does not wait for an answer: the name leaves both the friends and the waiting list at
  // once.
  EXPECT_EQ(scr().vFriend.size(), 0);
  EXPECT_EQ(scr().vFriendWait.size(), 0);
  // Of another kind the argument ends the answer at once: the dialog stays.
  GameCanvas::startOKDlg("?");
  EXPECT_THROW(act(1107921, 7), GameError);
  EXPECT_NE(canvas().currentDialog, nullptr);
}

TEST_F(RequestsTest, TheClanMemberAnswersActOnTheSelectedMemberOnly) {
  GameCanvas::startOKDlg("?");
  // No member on the row: nothing sent, the question stays.
  scr().indexRow = 0;
  // Row 0 of an empty clan list has no member, so the three answers must check the row before they
  // read a name.
  for (int id : {1400931, 1400941, 1400961}) EXPECT_TRUE(act(id).empty()) << id;
  EXPECT_NE(canvas().currentDialog, nullptr);
  scr().vClan.addElement(std::make_shared<Member>(0, 20, 1, "Cường", 0, true));
  // The name comes from the member on the selected row, here row 0, as the action gets no
  // argument.
  EXPECT_EQ(act(1400931), requestsOf([] { Service::gI().changeClanType("Cường", 0); }));
  EXPECT_EQ(canvas().currentDialog, nullptr);
  // The previous answer closed the question, so it is opened again to see this one close it too.
  GameCanvas::startOKDlg("?");
  EXPECT_EQ(act(1400941), requestsOf([] { Service::gI().moveOutClan("Cường"); }));
  EXPECT_EQ(canvas().currentDialog, nullptr);
  EXPECT_EQ(act(1400961), requestsOf([] { Service::gI().inviteClanBattlefield("Cường"); }));
  // This one invites the whole clan and sends no member's name.
  EXPECT_EQ(act(1400962), requestsOf([] { Service::gI().inviteClanBattlefieldAll(); }));
}

}  // namespace
}  // namespace qel
