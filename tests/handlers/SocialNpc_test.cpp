// Menus of non-player characters (34, 39, 40, 109), the zone list (36), the main quest (47, 48,
// 50), their speech (38) and text prompts (92).
#include "autoplay/Auto_HD_9x_Thuong.h"
#include "autoplay/Auto_NVHN.h"
#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/SocialPayloads.h"
#include "ui/ChatPopup.h"
#include "ui/InfoDlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Each case feeds payloads to the dispatcher and then looks at the menu, the sent messages and the
// gates, which count how often a waiting task was released.
class SocialNpcTest : public HandlerTest {
 protected:
  static Menu& menu() { return *GameCanvas::st().menu; }
  // The captions and action ids of the shown menu; empty when none is shown.
  static std::vector<std::string> shownMenu() {
    // An entry is written as caption, slash and action id, such as "Mua/11057", so one comparison
    // covers the order, the text and the action.
    std::vector<std::string> out;
    if (!menu().showMenu || !menu().menuItems) return out;
    for (const auto& c : menu().menuItems->snapshot())
      out.push_back(c->caption + "/" + std::to_string(c->idAction));
    return out;
  }
  static void choose(int entry) {
    // The selected row is set before the action runs, so an action that looks at the selection
    // finds this entry.
    menu().menuSelectedItem = entry;
    menu().menuItems->elementAt(entry)->performAction();
  }
  // The map's non-player character of that template, focused.
  static std::shared_ptr<Npc> focusNpc(int templateId) {
    // Characters of earlier calls stay in the list, and the focus moves to the new one.
    auto npc = std::make_shared<Npc>(0, 1, 100, 96, templateId);
    scr().vNpc.addElement(npc);
    me().npcFocus = npc;
    return npc;
  }
  static size_t gate(Gate g) { return static_cast<size_t>(g); }
  // This is the total since the set-up and not a difference, so the expected numbers grow with
  // each message of a case.
  static int releases(Gate g) { return LockGame::st().releaseCalls[gate(g)]; }
  // Needs a current quest. A step without a name appears as an empty optional.
  static std::vector<std::optional<std::string>> stepNames() { return me().taskMaint->subNames; }
};

TEST_F(SocialNpcTest, AMenuOfEntriesSendsTheChosenEntrysId) {
  // With neither text nor entries, no alert and no menu may open.
  dispatch(34, kit::npcMenu("", {}));
  EXPECT_FALSE(scr().isPaintAlert);
  EXPECT_TRUE(shownMenu().empty());
  // The ids are signed 16-bit numbers; -300 checks the sign on the way in and out.
  dispatch(34, kit::npcMenu("Chào con", {{"Nhận", 7}, {"Trả", -300}}));
  EXPECT_TRUE(scr().isPaintAlert);
  EXPECT_EQ(GameScr::gI().texts, std::vector<std::string>{"Chào con"});
  EXPECT_EQ(shownMenu(), (std::vector<std::string>{"Nhận/88819", "Trả/88819"}));
  choose(1);
  // The id of the entry is sent and not its position 1. Choosing also closes the alert.
  EXPECT_EQ(sent(), (std::vector<Sent>{{34, kit::i16(-300)}}));
  EXPECT_FALSE(scr().isPaintAlert);
}

TEST_F(SocialNpcTest, TheZoneListReleasesItsGateOpenedOrNot) {
  // A task waiting for the zone list must be let go even when the list is empty and no window
  // opens.
  LockGame::arm(Gate::zoneList);
  dispatch(36, kit::zoneList({}));
  EXPECT_FALSE(scr().isPaintZone);
  EXPECT_FALSE(LockGame::isWaiting(Gate::zoneList));
  EXPECT_EQ(releases(Gate::zoneList), 1);
  // The cursor of the zone window starts on the current zone, hence the 2 in indexSelect.
  TileMap::st().zoneID = 2;
  dispatch(36, kit::zoneList({{10, 1}, {-3, 0}, {40, 2}}));
  EXPECT_TRUE(scr().isPaintZone);
  EXPECT_EQ(scr().zones, (std::vector<int8_t>{10, -3, 40}));
  EXPECT_EQ(scr().zoneParties, (std::vector<int8_t>{1, 0, 2}));
  EXPECT_EQ(scr().indexSelect, 2);
  EXPECT_EQ(GameScr::gI().left->idAction, 11067);
  // A list cut short opens nothing and still releases.
  scr().isPaintZone = false;
  // The count promises two zones while the data holds one. The third release comes from this
  // failed read.
  dispatch(36, kit::zoneList({{1, 1}}, 2));
  EXPECT_FALSE(scr().isPaintZone);
  EXPECT_EQ(releases(Gate::zoneList), 3);
}

TEST_F(SocialNpcTest, ANewQuestWithAndWithoutItsCounts) {
  focusNpc(1);
  // Gives the character a quest mark first, so that its removal can be seen.
  scr().vNpc.elementAt(0)->effTask = scr().efs.at(5);
  kit::PeerQuest q;
  q.index = 1;
  // The empty second name becomes an empty optional and keeps its place, so the step indexes do
  // not shift.
  q.steps = {"Đi", "", "Về"};
  dispatch(47, kit::newQuest(q));
  ASSERT_TRUE(me().taskMaint);
  EXPECT_EQ(me().taskMaint->index, 1);
  // Without counts in the message, the current count and the count of each step are -1.
  EXPECT_EQ(me().taskMaint->count, -1);
  EXPECT_EQ(me().taskMaint->counts, (std::vector<int16_t>{-1, -1, -1}));
  EXPECT_EQ(stepNames(), (std::vector<std::optional<std::string>>{"Đi", std::nullopt, "Về"}));
  // Effect 21 goes with a step that is not the last, here index 1 of three. The last step gets
  // effect 61, as the case of a finished step shows.
  EXPECT_EQ(me().effTask, scr().efs.at(21));
  EXPECT_EQ(me().indexEffTask, 0);
  EXPECT_EQ(canvas().taskTick, 150);
  EXPECT_FALSE(scr().vNpc.elementAt(0)->effTask);  // a focused character clears the marks
  EXPECT_EQ(releases(Gate::quest), 1);
  q.current = 4;
  q.required = {10, 20, 30};
  dispatch(47, kit::newQuest(q));
  EXPECT_EQ(me().taskMaint->count, 4);
  EXPECT_EQ(me().taskMaint->counts, (std::vector<int16_t>{10, 20, 30}));
  // Counts cut after the second: those read stay, the current count is -1.
  Buf cut = kit::newQuest(q);
  cut.resize(cut.size() - 2);
  dispatch(47, cut);
  // Nothing of the previous quest remains: neither its current count of 4 nor the 30 of its third
  // step.
  EXPECT_EQ(me().taskMaint->count, -1);
  EXPECT_EQ(me().taskMaint->counts, (std::vector<int16_t>{10, 20, -1}));
}

TEST_F(SocialNpcTest, ANegativeStepCountFailsAfterTheHighlight) {
  LogCapture log;
  // Both values are cleared so that the case can tell what was set before the failure: the
  // highlight is, the quest is not.
  me().taskMaint.reset();
  canvas().taskTick = 0;
  kit::PeerQuest q;
  q.steps = {"Đi"};
  // The count in the message is overridden, although one step follows it.
  q.stepCount = -1;
  dispatch(47, kit::newQuest(q));
  EXPECT_EQ(canvas().taskTick, 150);
  EXPECT_FALSE(me().taskMaint);
  // The error does not leave the dispatcher; it is printed with the number of the command.
  EXPECT_NE(log.out().find("ERROR COMAND: 47"), std::string::npos);
}

TEST_F(SocialNpcTest, AStepDoneMovesTheQuestOnAndMarksTheLastStep) {
  kit::PeerQuest q;
  q.steps = {"A", "B", "C"};
  dispatch(47, kit::newQuest(q));
  auto npc = focusNpc(2);
  ChatPopup::addChatPopup("Đi đi", 100, npc);
  // A count other than 0 shows that the next step starts counting anew.
  me().taskMaint->count = 9;
  dispatch(48);
  EXPECT_EQ(me().taskMaint->index, 1);
  EXPECT_EQ(me().taskMaint->count, 0);
  EXPECT_EQ(me().effTask, scr().efs.at(21));
  // The highlight depends on the event: 150 for a new quest, 100 for a finished step and 50 for a
  // progress count.
  EXPECT_EQ(canvas().taskTick, 100);
  EXPECT_TRUE(npc->chatPopup);  // the bubble stays before step 2
  dispatch(48);
  EXPECT_EQ(me().taskMaint->index, 2);
  // Index 2 is the last of A, B and C, so the effect changes, and reaching it also closes the
  // bubble of the character.
  EXPECT_EQ(me().effTask, scr().efs.at(61));
  EXPECT_FALSE(npc->chatPopup);
  // One release comes from the new quest and two from the finished steps.
  EXPECT_EQ(releases(Gate::quest), 3);
  // Without a quest only the gate is released.
  me().taskMaint.reset();
  canvas().taskTick = 0;
  me().effTask.reset();
  dispatch(48);
  EXPECT_EQ(releases(Gate::quest), 4);
  EXPECT_EQ(canvas().taskTick, 0);
  EXPECT_FALSE(me().effTask);
}

TEST_F(SocialNpcTest, AProgressCountNeedsAQuest) {
  kit::PeerQuest q;
  q.steps = {"A"};
  dispatch(47, kit::newQuest(q));
  // The number is stored as sent, even when negative.
  dispatch(50, kit::i16(-5));
  EXPECT_EQ(me().taskMaint->count, -5);
  EXPECT_EQ(canvas().taskTick, 50);
  me().taskMaint.reset();
  canvas().taskTick = 0;
  LogCapture log;
  dispatch(50, kit::i16(3));
  // The highlight is set before the quest is used, so it stays although the command then fails.
  EXPECT_EQ(canvas().taskTick, 50);
  EXPECT_NE(log.out().find("ERROR COMAND: 50"), std::string::npos);
}

TEST_F(SocialNpcTest, SpeechOfAnUnfocusedCharacterReadsNoText) {
  auto focused = focusNpc(3);
  // This character is on the map but not focused, so its speech must not be shown.
  auto other = std::make_shared<Npc>(0, 1, 0, 96, 4);
  scr().vNpc.addElement(other);
  MessagePtr m = dispatch(38, kit::npcSpeech(4, "Xin chào"));
  // Two bytes are the template id; the text after it was left unread.
  EXPECT_EQ(m->reader().position(), 2u);
  EXPECT_FALSE(other->chatPopup);
  dispatch(38, kit::npcSpeech(3, "Xin chào"));
  EXPECT_TRUE(focused->chatPopup);
}

TEST_F(SocialNpcTest, TheCaveSentenceReturnsToTheKeptTaskAndWakesTheMapWaiters) {
  const std::string cave = "Số lần vào trong hang hôm nay của con đã hết.";
  focusNpc(0);
  auto before = std::make_shared<Auto>();
  // The task wraps the earlier one and keeps it, which is what the sentence brings back.
  Code::st().auto_ = std::make_shared<Auto_HD_9x_Thuong>(before);
  // The counter is compared with its earlier value, since other steps may have changed it.
  const int changes = TileMap::st().mapChanges;
  dispatch(38, kit::npcSpeech(0, cave));
  EXPECT_EQ(Code::st().auto_, before);
  // The locks are reset once, together with the return to the kept task. The repeated sentence
  // below finds a plain task and does not reset them again.
  EXPECT_EQ(LockGame::st().resets, 1);
  EXPECT_GT(TileMap::st().mapChanges, changes);
  // Another task stays; the map waiters are woken all the same.
  const int again = TileMap::st().mapChanges;
  dispatch(38, kit::npcSpeech(0, cave));
  EXPECT_EQ(Code::st().auto_, before);
  EXPECT_EQ(LockGame::st().resets, 1);
  EXPECT_EQ(TileMap::st().mapChanges, again + 1);
  // The same sentence from another template only shows the bubble.
  focusNpc(7);
  // The wrapping task is put back so that a wrong return would be noticed.
  Code::st().auto_ = std::make_shared<Auto_HD_9x_Thuong>(before);
  dispatch(38, kit::npcSpeech(7, cave));
  EXPECT_NE(Code::st().auto_, before);
  EXPECT_EQ(TileMap::st().mapChanges, again + 1);
}

TEST_F(SocialNpcTest, TheHomeSentenceReleasesHomeOrRewardAndTheDailyQuestGiverSetsTheCounter) {
  focusNpc(5);
  // The sentence shares its first words with the expected one, and that is not enough to release
  // the gate.
  dispatch(38, kit::npcSpeech(5, "Tốt lắm"));
  EXPECT_EQ(releases(Gate::homeOrReward), 0);
  dispatch(38,
           kit::npcSpeech(5, "Tốt lắm, ngươi đã chọn nơi này làm nơi trở về khi bị trọng thương"));
  EXPECT_EQ(releases(Gate::homeOrReward), 1);
  focusNpc(25);
  const std::string open = Auto_NVHN::kCountOpen, close = Auto_NVHN::kCountClose;
  Auto_NVHN::st().dailyCount = 0;
  dispatch(38, kit::npcSpeech(25, open + "7" + close));
  EXPECT_EQ(Auto_NVHN::st().dailyCount, 0);  // the daily quest is not the current task
  // From here on the daily quest is the current task, so its texts are read.
  Code::st().auto_ = Code::st().nvhn;
  // Read at once: the reader never waits. Texts without a count change nothing.
  struct Row {
    std::string text;
    int dailyCount;
  };
  // The rows share one counter, so a text without a count shows the number of the row before:
  // "9/20" leaves 7. Spaces around the number are ignored, and the quota text sets 21.
  for (const Row& r : std::vector<Row>{{open + "7" + close, 7},
                                       {"Hôm nay con đã làm 9/20 nhiệm vụ", 7},
                                       {open + " 12 " + close, 12},
                                       {open + "12", 12},
                                       {open + "mười" + close, 12},
                                       {open + close, 12},
                                       {Auto_NVHN::kQuotaText, 21}}) {
    dispatch(38, kit::npcSpeech(25, r.text));
    EXPECT_EQ(Auto_NVHN::st().dailyCount, r.dailyCount) << r.text;
  }
  // The texts are handled without leaving anybody waiting for the order.
  EXPECT_FALSE(LockGame::isWaiting(Gate::taskOrder));
}

TEST_F(SocialNpcTest, SpeechWithAMenuShowsTheBubbleAndTheCharactersMenu) {
  auto npc = focusNpc(3);
  dispatch(39, kit::npcSpeechMenu(3, "Con muốn gì?", {"Mua", "Bán", "Thôi"}));
  EXPECT_TRUE(npc->chatPopup);
  EXPECT_EQ(shownMenu(), (std::vector<std::string>{"Mua/11057", "Bán/11057", "Thôi/11057"}));
  // The chosen row goes with the character's template.
  SendQueue::gI().clear();
  choose(1);
  // The payload is template 3 and row 1, one byte each.
  EXPECT_EQ(sent(), (std::vector<Sent>{{47, Buf{3, 1}}}));
  LogCapture log;
  menu().showMenu = false;
  Buf negative = kit::npcSpeechMenu(3, "Hả?", {});
  // With no rows the last byte is their count, so 0xFF turns it from 0 into -1.
  negative.back() = 0xFF;
  dispatch(39, negative);
  EXPECT_TRUE(shownMenu().empty());
  EXPECT_NE(log.out().find("ERROR COMAND: 39"), std::string::npos);
}

TEST_F(SocialNpcTest, AnOpenMenuListsTheServersEntriesThenTheCharactersRows) {
  auto npc = focusNpc(6);
  // The first string of a row is its caption and the others are its sub-entries; "Cửa hàng" has
  // none.
  npc->template_->menu = {{"Nhiệm vụ", "Nhận", "Trả"}, {"Cửa hàng"}};
  dispatch(40, kit::captions({"A", "B", "C"}));
  EXPECT_EQ(shownMenu(), (std::vector<std::string>{"A/88822", "B/88822", "C/88822",
                                                   "Nhiệm vụ/88820", "Cửa hàng/88820"}));
  EXPECT_EQ(scr().dailyQuestMenuOffset, 1);
  // Changing charID alone, with the template still 6, moves the offset from 1 to 3.
  npc->charID = 25;
  dispatch(40, kit::captions({"A", "B", "C"}));
  EXPECT_EQ(scr().dailyQuestMenuOffset, 3);
  // A server entry chosen sends its position; a row with entries opens them.
  choose(1);
  EXPECT_EQ(sent(), (std::vector<Sent>{{29, Buf{0, 6, 1, 0}}}));
}

TEST_F(SocialNpcTest, MenusWithoutAFocusedCharacterOnlyClearTheKeysAndTheInfoBox) {
  me().npcFocus.reset();
  for (int command : {40, 109}) {
    // Everything that should be cleared is set first, for both commands, so that values left by
    // the other one cannot hide a failure.
    InfoDlg::st().isShow = true;
    InfoDlg::st().title = "Chờ";
    canvas().keyHold.fill(true);
    canvas().keyPressedz.fill(true);
    canvas().isPointerJustRelease = true;
    menu().showMenu = false;
    dispatch(command, command == 40 ? kit::captions({"A"}) : kit::menuRows({{"A"}}));
    EXPECT_TRUE(shownMenu().empty()) << command;
    EXPECT_FALSE(InfoDlg::st().isShow);
    EXPECT_EQ(InfoDlg::st().title, "");
    // A fresh array of the same type has all keys false.
    EXPECT_EQ(canvas().keyHold, decltype(canvas().keyHold){});
    EXPECT_EQ(canvas().keyPressedz, decltype(canvas().keyPressedz){});
    EXPECT_FALSE(canvas().isPointerJustRelease);
  }
}

TEST_F(SocialNpcTest, RowsOfEntriesOpenTheirSubEntriesOrSendAtOnce) {
  focusNpc(8);
  dispatch(109, kit::menuRows({{"A", "a1"}, {"B"}}));
  EXPECT_EQ(shownMenu(), (std::vector<std::string>{"A/88820", "B/88820"}));
  // Row B has no sub-entries, so it is sent at once: template 8, row 1, sub-entry 0.
  choose(1);
  EXPECT_EQ(sent(), (std::vector<Sent>{{29, Buf{0, 8, 1, 0}}}));
  SendQueue::gI().clear();
  dispatch(109, kit::menuRows({{"A", "a1"}, {"B"}}));
  // Row A has a sub-entry, so choosing it opens a second menu and nothing is sent until an entry
  // there is chosen.
  choose(0);
  EXPECT_EQ(shownMenu(), (std::vector<std::string>{"a1/88821"}));
  EXPECT_TRUE(sent().empty());
  choose(0);
  EXPECT_EQ(sent(), (std::vector<Sent>{{29, Buf{0, 8, 0, 0}}}));
  // A row of length 0 ends the rows there.
  Buf rows = kit::menuRows({{"A"}, {}, {"C"}});
  dispatch(109, rows);
  EXPECT_EQ(shownMenu(), std::vector<std::string>{"A/88820"});
}

TEST_F(SocialNpcTest, APromptSendsItsIdAndTheTypedText) {
  auto& dlg = *canvas().inputDlg;
  // Old text in the field shows that a new prompt empties it.
  dlg.tfInput->setText("cũ");
  dispatch(92, kit::textPrompt("Nhập mã", -2));
  EXPECT_EQ(canvas().currentDialog, canvas().inputDlg);
  EXPECT_EQ(dlg.tfInput->text, "");
  dlg.tfInput->setText("Mã số 9");
  // Stops the case here if the button is missing, because the next lines use it.
  ASSERT_TRUE(dlg.center);
  EXPECT_EQ(dlg.center->caption, "Đồng ý");
  dlg.center->performAction();
  // The answer repeats the signed id of the prompt, followed by the typed text. The expected bytes
  // are built in place with the same writer that other payloads use.
  EXPECT_EQ(sent(), (std::vector<Sent>{{92, [] {
                                          peer::PeerWriter w;
                                          w.i16(-2).utf("Mã số 9");
                                          return w.take();
                                        }()}}));
  EXPECT_FALSE(canvas().currentDialog);
}

}  // namespace
}  // namespace qel::test
