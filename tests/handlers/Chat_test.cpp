// Chat, notices and server alerts (-26 to -19).
#include <algorithm>

#include "autoplay/Auto.h"
#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/LockGame.h"
#include "autoplay/forms/FormHD.h"
#include "handlers/HandlerTestSupport.h"
#include "net/Session_ME.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "world/ItemMap.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Sends encoded server messages through dispatch() and checks what they leave behind: tab lines,
// ticker and notice queues, hook calls, queued requests, dialogs and auto-play state. The static
// helpers turn that state into plain strings and lists, so one comparison covers text and order
// together. The table tests run several rows against the same singletons, so a row first resets
// what an earlier row may have changed, then arranges its own state, and only then dispatches. The
// alert tests build on the same fixture and add the open dialog as a result to check.
class ChatTest : public HandlerTest {
 protected:
  static ChatManager& chat() { return ChatManager::gI(); }
  // The tab's message lines (a standard tab's description lines left out).
  static std::vector<std::string> lines(const std::string& tab) {
    auto t = chat().findTab(tab);
    std::vector<std::string> all = t ? t->contents.snapshot() : std::vector<std::string>{};
    // A message is stored as two lines, "c3@" plus the sender and "c0" plus the text, so the first
    // "c3@" line marks where the messages begin.
    auto first = std::find_if(all.begin(), all.end(),
                              [](const std::string& l) { return l.starts_with("c3@"); });
    // With no tab or no "c3@" line, first equals all.end() and the result is an empty list.
    return {first, all.end()};
  }
  // The chat window open on a tab of the name and kind.
  static void openOn(const std::string& name, int type) {
    auto t = std::make_shared<ChatTab>();
    t->ownerName = name;
    t->type = type;
    chat().chatTabs.addElement(t);
    // The new tab sits at the end, so size() - 1 selects it; the index and isPaintMessage together
    // make it the tab on show.
    chat().currentTabIndex = chat().chatTabs.size() - 1;
    scr().isPaintMessage = true;
  }
  // Joins text and speed as "text@speed", for example "An: bán đồ@80", and gives "" for an empty
  // queue, which has no last element to read.
  static std::string lastTicker() {
    auto& q = Info::st().infoWaitToShow;
    return q.isEmpty() ? "" : q.lastElement()->s + "@" + std::to_string(q.lastElement()->speed);
  }
  // Same form as lastTicker(), but from the InfoMe queue, where the -24 texts arrive.
  static std::string lastNotice() {
    auto& q = InfoMe::st().infoWaitToShow;
    return q.isEmpty() ? "" : q.lastElement()->s + "@" + std::to_string(q.lastElement()->speed);
  }
};

TEST_F(ChatTest, PrivateLinesMarkTheSenderUnlessShownOrBlocked) {
  struct Row {
    const char* what;
    bool windowOnSender, block;
    bool marked;
  };
  for (const Row& r : {Row{"window closed", false, false, true},
                       Row{"window on the sender's tab", true, false, false},
                       Row{"private chat blocked", false, true, false}}) {
    SCOPED_TRACE(r.what);
    ChatManagerState& cs = ChatManager::st();
    // Drops the tabs and the waiting list of the previous row; otherwise the second row would find
    // eight lines under "An" instead of four. cs stays usable because the instance is only one
    // member of that state.
    cs.instance.reset();
    cs.blockPrivateChat = r.block;
    scr().isPaintMessage = false;
    hooks().clear();
    // The tab has to be open before the first line arrives, since the mark is decided on arrival.
    if (r.windowOnSender) openOn("An", 2);
    dispatch(-22, kit::namedLine("An", "chào"));
    dispatch(-22, kit::namedLine("An", "lần nữa"));
    EXPECT_EQ(lines("An"), (std::vector<std::string>{"c3@An", "c0chào", "c3@An", "c0lần nữa"}));
    // Two lines from one sender leave a single entry, so the list holds no duplicates.
    EXPECT_EQ(chat().waitList.snapshot(),
              r.marked ? std::vector<std::string>{"An"} : std::vector<std::string>{});
    // The hook runs in the blocked row too, and the lines are stored there as well: blocking holds
    // back only the mark.
    EXPECT_EQ(hooks(), (std::vector<std::string>{"handlePrivateChat:An:chào",
                                                 "handlePrivateChat:An:lần nữa"}));
  }
}

TEST_F(ChatTest, PartyAndClanLinesRaiseTheirFlagUnlessTheirTabIsShown) {
  struct Row {
    int command;
    // Type 1 keeps the party flag down and type 4 the clan flag; the crossed rows, -20 with 4 and
    // -19 with 1, show that another open tab does not.
    int shownType;  // -1: window closed
    bool raised;
  };
  for (const Row& r : {Row{-20, -1, true}, Row{-20, 1, false}, Row{-20, 4, true},
                       Row{-19, -1, true}, Row{-19, 4, false}, Row{-19, 1, true}}) {
    SCOPED_TRACE(std::to_string(r.command) + " shown " + std::to_string(r.shownType));
    ChatManagerState& cs = ChatManager::st();
    cs.instance.reset();
    cs.isMessagePt = cs.isMessageClan = false;
    scr().isPaintMessage = false;
    hooks().clear();
    // The tab is called "tab", not after the channel, so it is the type and not the name that
    // keeps the flag down.
    if (r.shownType >= 0) openOn("tab", r.shownType);
    dispatch(r.command, kit::namedLine("Bình", "đi thôi"));
    const bool party = r.command == -20;
    EXPECT_EQ(party ? cs.isMessagePt : cs.isMessageClan, r.raised);
    // The flag of the other channel must stay down, which catches a mix-up of the two commands.
    EXPECT_FALSE(party ? cs.isMessageClan : cs.isMessagePt);
    EXPECT_EQ(lines(party ? "Chung nhóm" : "Gia tộc"),
              (std::vector<std::string>{"c3@Bình", "c0đi thôi"}));
    EXPECT_EQ(hooks(), party ? std::vector<std::string>{"handlePartyChat:Bình:đi thôi"}
                             : std::vector<std::string>{});
  }
}

TEST_F(ChatTest, WorldLinesGoToTheirTabAndTheTickerUnlessBlocked) {
  dispatch(-21, kit::namedLine("An", "bán đồ"));
  EXPECT_EQ(lines("Kênh thế giới"), (std::vector<std::string>{"c3@An", "c0bán đồ"}));
  EXPECT_EQ(lastTicker(), "An: bán đồ@80");
  // With the block on, neither place grows: the tab keeps the two lines of An's message and the
  // ticker its one entry.
  ChatManager::st().blockGlobalChat = true;
  dispatch(-21, kit::namedLine("Bình", "mua đồ"));
  EXPECT_EQ(lines("Kênh thế giới").size(), 2u);
  EXPECT_EQ(Info::st().infoWaitToShow.size(), 1);
}

TEST_F(ChatTest, PublicChatPutsABubbleOverTheSpeaker) {
  dispatch(-23, kit::publicChat(world::kOwnId, "xin chào"));
  ASSERT_TRUE(me().chatPopup);
  EXPECT_EQ(me().chatPopup->says, std::vector<std::string>{"xin chào"});
  EXPECT_EQ(me().chatPopup->delay, 100);
  dispatch(-23, kit::publicChat(world::kOtherId, "ồ"));
  // The speaker is looked up by id among the characters on the map, so the bubble can be checked
  // on that same object.
  auto other = GameScr::findCharById(world::kOtherId);
  ASSERT_TRUE(other && other->chatPopup);
  EXPECT_EQ(lines("Công cộng"),
            (std::vector<std::string>{"c3@Kiếm", "c0xin chào", "c3@Bình", "c0ồ"}));
  // An id that is not on the map is dropped quietly: the tab stays at four lines and nothing is
  // printed. The capture starts just before the dispatch so that it sees only this message.
  LogCapture log;
  dispatch(-23, kit::publicChat(4242, "ai đó"));
  EXPECT_EQ(lines("Công cộng").size(), 4u);
  EXPECT_EQ(log.out(), "");
}

TEST_F(ChatTest, AnAnnouncementGoesToTheTickerAndTheWorldTab) {
  // A NUL and a character beyond the basic plane cross the wire whole.
  std::string text = std::string("Bảo trì\0 lúc 5h ", 20) + "\xF0\x9F\x98\x80";
  // The explicit length 20 counts bytes, with the NUL included; built from a bare C string, the
  // text would end after the 10 bytes of "Bảo trì". The last character adds 4 bytes, making 24.
  dispatch(-25, kit::text(text));
  EXPECT_EQ(lastTicker(), text + "@150");
  EXPECT_EQ(lines("Kênh thế giới"), (std::vector<std::string>{"c3@Thông báo Server", "c0" + text}));
}

TEST_F(ChatTest, InformationTextsFeedTheAutoPlayLayerAndAreAlwaysShown) {
  struct Row {
    const char* text;
    // Left empty by rows that need no preparation; calling an empty std::function throws, hence
    // the test before the call.
    std::function<void()> arrange;
    std::vector<std::string> hooks;
    // Commands expected in the send queue with their bodies; {83, {}} is command 83 with an empty
    // body.
    std::vector<Sent> requests;
    std::function<bool()> effect;
  };
  auto noMP = [] { Char::st().isANoMP = true; };
  auto withTask = [noMP] {
    noMP();
    Code::st().auto_ = std::make_shared<Auto>();
  };
  // Rows that repeat a text differ only in the prepared state, which shows that the reaction
  // depends on both. The missing-MP text sets isCheckMP only when a task is running, and a group
  // refusal sends 83 for leader "Bình" but nothing when the leader is the own name. The looker
  // rows show that the name is trimmed and that a text without a name calls no hook.
  std::vector<Row> rows = {
      {"Bình đang đứng nhìn bạn", {}, {"sendLookerLines:Bình"}, {}, {}},
      {"  Bình  đang đứng nhìn bạn nhé", {}, {"sendLookerLines:Bình"}, {}, {}},
      {"đang đứng nhìn bạn", {}, {}, {}, {}},
      {"Không đủ MP để sử dụng", withTask, {}, {}, [] { return Auto::st().isCheckMP; }},
      {"Không đủ MP để sử dụng", noMP, {}, {}, [] { return !Auto::st().isCheckMP; }},
      {"Vật phẩm của người khác",
       [] { Char::gI().itemFocus = scr().vItemMap.elementAt(0); },
       {},
       {},
       [] { return scr().vItemMap.elementAt(0)->cantPickUp; }},
      {"Lỗi: Khoảng cách quá xa", {}, {}, {}, {}},
      {"Đối phương đang ở trong nhóm khác.",
       [] { Code::st().cNameLeader = "Bình"; },
       {},
       {{83, {}}},
       {}},
      {"Đối phương đang ở trong nhóm khác.",
       [] { Code::st().cNameLeader = world::kOwnName; },
       {},
       {},
       {}},
      {"Bạn cần phải có MP để sử dụng chiêu.", noMP, {}, {{36, {}}}, {}},
      {"Bạn cần phải có MP để sử dụng chiêu.", {}, {}, {}, {}},
      {"Số lần vào hang động còn 1 lần",
       [] { FormHD::st().isAAutoHangDong = FormHD::st().isAAutoLenhBai = true; },
       {},
       {},
       [] { return Auto_HD::st().isTokenEntry; }},
      {"Số lần vào hang động còn 1 lần",
       [] { FormHD::st().isAAutoHangDong = true; },
       {},
       {},
       [] { return !Auto_HD::st().isTokenEntry; }},
      {"Đã nhận được nhẫn thuật gia tộc",
       [] {
         Code::st().auto_ = std::make_shared<Auto_NTGT>();
         // Armed first, so that the gate found open afterwards was released by the message and not
         // simply unused.
         LockGame::arm(Gate::ring);
       },
       {},
       {},
       [] { return !LockGame::isWaiting(Gate::ring); }},
      {"Chúc mừng", {}, {}, {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    hooks().clear();
    SendQueue::gI().clear();
    Code::st().auto_.reset();
    Code::st().cNameLeader.reset();
    Char::st().isANoMP = false;
    Char::gI().itemFocus.reset();
    Auto::st().isCheckMP = false;
    FormHD::st() = FormHDState{};
    Auto_HD::st() = Auto_HDState{};
    // Runs after the resets; done earlier, its settings would be wiped before the dispatch.
    if (r.arrange) r.arrange();
    dispatch(-24, kit::text(r.text));
    EXPECT_EQ(hooks(), r.hooks);
    EXPECT_EQ(sent(), r.requests);
    if (r.effect) {
      EXPECT_TRUE(r.effect());
    }
    // Holds for the rows with a special reaction too: the reaction comes on top of the notice and
    // does not replace it.
    EXPECT_EQ(lastNotice(), std::string(r.text) + "@50");
  }
}

class AlertTest : public ChatTest {
 protected:
  bool dialogShown() { return canvas().currentDialog != nullptr; }
};

TEST_F(AlertTest, TheReEntryWaitClosesTheSessionAndCountsDown) {
  struct Row {
    const char* number;
    int seconds;
    bool trace;
  };
  for (const Row& r : {Row{"30", 30, false}, Row{"-5", 0, false}, Row{"abc", 0, true}}) {
    SCOPED_TRACE(r.number);
    Session_ME& s = Session_ME::gI();
    s.isReLogin = true;
    // The counter keeps rising from row to row, so the check is for one more than before, not for
    // a fixed number.
    uint64_t closes = s.closeCount;
    // A value no row expects, so that a result of 0 must have been written by the handler.
    canvas().waitCountDown = 99;
    // Moves the clock on so that the two time stamps cannot match by still holding the previous
    // row's time.
    clock->advance(1000);
    LogCapture log;
    dispatch(-26,
             kit::text(std::string("Bạn chỉ có thể vào lại game sau ") + r.number + " giây nữa"));
    EXPECT_EQ(s.closeCount, closes + 1);
    EXPECT_FALSE(s.isReLogin);
    EXPECT_EQ(canvas().waitCountDown, r.seconds);
    EXPECT_EQ(canvas().countDownStepTime, Clock::now());
    EXPECT_EQ(canvas().countDownTickTime, Clock::now());
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(log.out(), "");
    // "-5" is a number and becomes 0 without a trace, while "abc" also gives 0 but leaves a line
    // in the error output.
    EXPECT_EQ(log.err() != "", r.trace);
  }
  LogCapture log;
  // Without the closing " nữa" the number is not taken, although 30 stands in the text: the wait
  // is 0 and the failure is logged.
  dispatch(-26, kit::text("Bạn chỉ có thể vào lại game sau 30 giây"));
  EXPECT_EQ(canvas().waitCountDown, 0);
  EXPECT_TRUE(log.errHas("re-entry wait"));
}

TEST_F(AlertTest, TooFastReleasesTheItemUseGate) {
  dispatch(-26, kit::text("Thao tác quá nhanh."));
  // Counts release calls, so no gate has to be armed beforehand.
  EXPECT_EQ(LockGame::st().releaseCalls[static_cast<size_t>(Gate::itemUse)], 1);
  EXPECT_TRUE(dialogShown());
}

TEST_F(AlertTest, DoorAndAreaTextsWakeAWaiterAndStopARoute) {
  const char* texts[] = {"Bạn chưa thể đi đến khu vực này.Hãy hoàn thành nhiệm vụ trước.",
                         "Cửa này vẫn chưa được mở.", "Cửa này chỉ chứa được tối đa 2 người.",
                         "Khu vực này đã đầy.", "Số nhóm của khu vực này là 5"};
  enum class Road { nobodyWaits, waiter, waiterWithRoute };
  for (const char* text : texts) {
    for (Road road : {Road::nobodyWaits, Road::waiter, Road::waiterWithRoute}) {
      SCOPED_TRACE(std::string(text) + " road " + std::to_string(static_cast<int>(road)));
      TileMapState& map = TileMap::st();
      map.isWaitingMapChange = road != Road::nobodyWaits;
      map.isGoMap = road == Road::waiterWithRoute;
      // Read before the dispatch, because the sequence only grows; a waiter adds exactly one to it
      // and nobody waiting adds none.
      uint64_t signals = TileMap::mapChangeSeq();
      // The nobodyWaits pass leaves a dialog open, which would otherwise be taken for one shown in
      // the waiter pass.
      canvas().currentDialog.reset();
      dispatch(-26, kit::text(text));
      EXPECT_EQ(TileMap::mapChangeSeq(), signals + (road == Road::nobodyWaits ? 0 : 1));
      EXPECT_FALSE(map.isWaitingMapChange);
      EXPECT_FALSE(map.isGoMap);
      // The text is kept from the player only when a waiter without a route took it; a stopped
      // route still shows it.
      EXPECT_EQ(dialogShown(), road != Road::waiter);
    }
  }
  // Anything else leaves the waiter waiting.
  TileMap::st().isWaitingMapChange = true;
  // Only the final full stop is missing compared with the text in the table, and that is enough
  // for it not to match.
  dispatch(-26, kit::text("Khu vực này đã đầy"));
  EXPECT_TRUE(TileMap::st().isWaitingMapChange);
}

TEST_F(AlertTest, ADoorOfALevelChainMovesTheTaskTarget) {
  struct Row {
    const char* text;
    int mapId, target, newTarget, newZone;
  };
  // On map 95 with target 96, the unopened door steps the target back to 95 and the full door
  // steps it on to 97; both set the zone to -1. Where the target stays, as from map 90 or with a
  // full area, zone 3 stays too.
  for (const Row& r : {Row{"Cửa này vẫn chưa được mở.", 95, 96, 95, -1},
                       Row{"Cửa này chỉ chứa được tối đa 2 người.", 95, 96, 97, -1},
                       Row{"Cửa này vẫn chưa được mở.", 95, 94, 94, 3},  // no level before 94
                       Row{"Cửa này chỉ chứa được tối đa 2 người.", 90, 96, 96, 3},
                       Row{"Khu vực này đã đầy.", 95, 96, 96, 3}}) {
    SCOPED_TRACE(std::string(r.text) + " " + std::to_string(r.target));
    // The local pointer keeps the task readable after the dispatch, whatever happens to auto_.
    auto task = std::make_shared<Auto>();
    task->mapID = r.target;
    task->zoneID = 3;
    Code::st().auto_ = task;
    TileMap::st().mapID = static_cast<int16_t>(r.mapId);
    // Set again for each row, since a door or area text clears it.
    TileMap::st().isWaitingMapChange = true;
    dispatch(-26, kit::text(r.text));
    EXPECT_EQ(task->mapID, r.newTarget);
    EXPECT_EQ(task->zoneID, r.newZone);
  }
}

}  // namespace
}  // namespace qel::test
