// Groups of the player's own clients: the chat senders and the private queue, the name tests,
// the group record, the group commands of the chat line and the remote control by party chat.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "autoplay/Auto_HD_9x_Thuong.h"
#include "autoplay/Code.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_Buff.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "net/SendQueue.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/ReaderThread.h"
#include "screen/GameScr.h"
#include "support/Worker.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"
#include "world/Party.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Texts = std::vector<std::string>;

// The own character is "Kiem" with id 100, on map 20 in zone 4, with group play on and without
// leader, members, party or task. Each test adds what it needs, and the expected texts below rest
// on these values.
class OwnGroupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    selectSkill(9);
    me().cName = "Kiem";
    me().charID = 100;
    // With this switch off nothing is forwarded to the party and the leader's lines are not
    // obeyed.
    Char::st().isADanhNhom = true;
    code().cNameLeader.reset();
    code().vMember.removeAllElements();
    code().secondNames.removeAllElements();
    code().slayPosX.removeAllElements();
    code().slayPosY.removeAllElements();
    // A task left here would change what "pt" sends and which task a new one links back to.
    code().auto_.reset();
    GameScr::st().vParty.removeAllElements();
    // The map and zone come back in the texts sent to the party, such as "tsa 20 4".
    TileMap::st().mapID = 20;
    TileMap::st().zoneID = 4;
    me().chatPopup.reset();
    SendQueue::gI().clear();
  }
  static CodeState& code() { return Code::st(); }
  // The order of the rows matters: several commands ask whether the own character comes first in
  // the party.
  static void party(const std::vector<std::pair<int, std::string>>& rows) {
    auto& p = GameScr::st().vParty;
    p.removeAllElements();
    for (const auto& [id, name] : rows) p.addElement(std::make_shared<Party>(id, 0, name, false));
  }
  static void members(const Texts& names) {
    code().vMember.removeAllElements();
    for (const auto& n : names) code().vMember.addElement(n);
  }
  // The texts of the requests of one command: -20 and 79 carry one text, -22 the receiver and
  // the text as "receiver|text".
  static Texts lines(int command) {
    Texts out;
    for (const Sent& s : sent()) {
      if (s.command != command) continue;
      ByteReader r(reinterpret_cast<const int8_t*>(s.payload.data()), s.payload.size());
      std::string text = r.readUTF();
      // The two texts lie one behind the other in the payload, so the receiver has to be read
      // before the text.
      if (command == -22) text += "|" + r.readUTF();
      out.push_back(text);
    }
    return out;
  }
  // Sends every queued private line, as the worker does at 20 ms steps.
  void drainPrivate() {
    // The clock moves on by the gap before each pass, as a line leaves only that long after the
    // one before. The cap of 200 passes ends the loop even when the queue does not empty.
    for (int i = 0; i < 200 && Code::queuedPrivateLines() > 0; ++i) {
      clock->advance(Code::kPrivateGapMs);
      hub.privateChat();
    }
  }
  template <class T>
  static bool currentIs() {
    // typeid compares the exact class, so a task derived from T does not count, and no task gives
    // false.
    const Auto* task = code().auto_.get();
    return task && typeid(*task) == typeid(T);
  }
  // The passes are run on this object, but the queue and the group they work on lie in the slot's
  // shared Code state.
  Code hub;
};

TEST_F(OwnGroupTest, TheValueBetweenDollarAndHashAndTheSplit) {
  struct Row {
    const char* text;
    std::optional<std::string> value;
  };
  // An empty value and a missing one differ: "$#" gives an empty text, while a text lacking either
  // mark gives none.
  for (const Row& r : {Row{"@cmdmax $12#", "12"}, Row{"@cmdmax $#", ""}, Row{"@cmdmax 12#", {}},
                       Row{"@cmdmax $12", {}}})
    EXPECT_EQ(Code::extractPayload(r.text), r.value) << r.text;
  // Both marks are there but the hash comes first, which is an error and not a missing value.
  EXPECT_THROW(Code::extractPayload("#1$2"), GameError);
  // The two blanks enclose an empty piece, which is kept; the spot command of the party chat
  // relies on this to refuse a doubled blank.
  EXPECT_EQ(Code::splitTextToArray("a  b", " "), (Texts{"a", "", "b"}));
  // An empty text gives one empty piece, not an empty list.
  EXPECT_EQ(Code::splitTextToArray("", " "), (Texts{""}));
}

TEST_F(OwnGroupTest, PrivateLinesLeaveInOrderTwentyMillisecondsApart) {
  for (int i = 0; i < 10; ++i) Code::sendPrivateChat("Em", "line " + std::to_string(i));
  // A trade line joins the same queue, so it must leave last, as the eleventh.
  Code::sendTradeMsg("Em", "hi");
  EXPECT_TRUE(sent().empty());  // only queued
  EXPECT_EQ(Code::queuedPrivateLines(), 11u);
  ASSERT_EQ(code().auto_, nullptr);
  hub.privateChat();
  hub.privateChat();  // within 20 ms: nothing more
  EXPECT_EQ(lines(-22), (Texts{"Em|line 0"}));
  // At 19 ms the second line is still held back; the one millisecond more below lets it go.
  clock->advance(19);
  hub.privateChat();
  EXPECT_EQ(lines(-22).size(), 1u);
  clock->advance(1);
  hub.privateChat();
  EXPECT_EQ(lines(-22).size(), 2u);
  drainPrivate();
  const Texts got = lines(-22);
  ASSERT_EQ(got.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], "Em|line " + std::to_string(i));
  // The trade text is sent as "@", two more characters and ": hi". With "Em|" in front that makes
  // 3 + 1 + 2 + 4 = 10 characters, and ": hi" starts at index 6.
  EXPECT_TRUE(got[10].starts_with("Em|@") && got[10].size() == 10 && got[10].substr(6) == ": hi")
      << got[10];

  // A full queue drops, with one printed line for the burst.
  SendQueue::gI().clear();
  testing::internal::CaptureStdout();
  // Two lines more than the queue holds: both are dropped, yet the printed output has a single
  // line.
  for (size_t i = 0; i < Code::kPrivateQueueMax + 2; ++i) Code::sendPrivateChat("Em", "x");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Code::queuedPrivateLines(), Code::kPrivateQueueMax);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  drainPrivate();
  // The lines accepted before the queue was full all leave; the overflow costs just the newest
  // ones.
  EXPECT_EQ(lines(-22).size(), Code::kPrivateQueueMax);
}

// The window thread (this one) and the reader queue their lines; any other thread of the slot
// sends at once, a private line then pausing 20 ms, a trade line not at all.
TEST_F(OwnGroupTest, ALineLeavesFromItsThreadUnlessThatThreadMustNotWait) {
  // Who sends: this thread, a started thread marked as the reader, or a started thread without the
  // mark.
  enum Who { window, reader, task };
  struct Row {
    const char* what;
    Who who;
    bool trade;
    int64_t pause;  // -1: queued
  } rows[] = {
      {"window, private", window, false, -1}, {"window, trade", window, true, -1},
      {"reader, private", reader, false, -1}, {"reader, trade", reader, true, -1},
      {"task, private", task, false, 20},     {"task, trade", task, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SendQueue::gI().clear();
    // A row that only queued leaves its line behind. The drain sends it, and the second clear then
    // removes it from the sent requests, so the row starts with both queues empty.
    drainPrivate();
    SendQueue::gI().clear();
    auto send = [&r] {
      // The mark lasts as long as this object, so it covers the send below and ends with the call.
      std::optional<ReaderThread> marked;
      if (r.who == reader) marked.emplace();
      if (r.trade)
        Code::sendTradeMsg("Em", "x");
      else
        Code::sendPrivateChat("Em", "x");
    };
    if (r.who == window)
      send();
    else
      startTaskThread(send);
    // At once, before any pause.
    EXPECT_EQ(lines(-22).size(), r.pause < 0 ? 0u : 1u);
    // Each line is found in exactly one place: still queued, or sent already.
    EXPECT_EQ(Code::queuedPrivateLines(), r.pause < 0 ? 1u : 0u);
    if (r.who == window) continue;
    // A thread that queued, or sent a trade line, has finished by now; a private line sent by a
    // task still holds its thread in the pause.
    EXPECT_EQ(taskThreadDone(), r.pause <= 0);
    if (r.pause > 0) {
      // The sending thread needs the slot to finish, so this thread gives it up while it waits.
      SlotUnlock unlock;
      clock->advance(r.pause - 1);
      // After 19 of the 20 ms the thread must still be pausing; the 50 bounds how long the check
      // watches for an early end.
      EXPECT_FALSE(eventually([&] { return taskThreadDone(); }, 50));
      clock->advance(1);
      EXPECT_TRUE(eventually([&] { return taskThreadDone(); }, 20'000));
    }
    EXPECT_TRUE(finishTaskThread());
  }
}

// A failing task keeps nothing back: the reader's queued replies leave pass by pass.
TEST_F(OwnGroupTest, TheReadersQueuedLinesLeaveWhateverTheTaskDoes) {
  class Failing : public Auto {
    // Fails in every pass, so a worker that sent the queue only after a successful update would
    // keep the lines back.
    void update() override { throw GameError("always"); }
  };
  class Idle : public Auto {
    void update() override {}
  };
  struct Row {
    const char* what;
    std::shared_ptr<Auto> task;
  } rows[] = {{"no task", nullptr},
              {"a task", std::make_shared<Idle>()},
              {"a task that fails every pass", std::make_shared<Failing>()}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SendQueue::gI().clear();
    code().auto_ = r.task;
    {
      // The mark makes this thread count as the reader, so the three lines are queued and wait for
      // the worker started below.
      ReaderThread marked;
      for (int i = 0; i < 3; ++i) Code::sendPrivateChat("Em", std::to_string(i));
    }
    code().instance->startWorker();
    // Three lines at one per 20 ms need only a few passes; 20 leave room to spare.
    ASSERT_TRUE(runWorkerPasses(slot, clock.clock(), 20));
    code().isAuto = false;
    Code::stopWorker();
    {
      // The worker needs the slot to come to its end, so joining it with the slot held would block
      // both.
      SlotUnlock unlock;
      finishesWithin(20'000, "the worker's end", [this] { Code::joinWorker(slot); });
    }
    EXPECT_EQ(lines(-22), (Texts{"Em|0", "Em|1", "Em|2"}));
    EXPECT_EQ(Code::queuedPrivateLines(), 0u);
  }
  code().auto_.reset();
}

TEST_F(OwnGroupTest, TheReaderQueuesWhileTheWorkerSends) {
  code().instance->startWorker();
  // The reader starts only once the worker sleeps, so that its lines meet a running worker.
  ASSERT_TRUE(awaitWorkerAsleep(slot));
  constexpr int kLines = 40;
  std::atomic<bool> queued{false};
  std::thread reader([&] {
    // The binding belongs to a thread, so a new thread has to make its own before it touches the
    // slot's state.
    SlotBinding bind(slot);
    ReaderThread marked;
    for (int i = 0; i < kLines; ++i) Code::sendPrivateChat("Em", std::to_string(i));
    // Set after the last line. The loop below needs it beside the empty queue, which is also empty
    // before the reader has queued anything.
    queued = true;
  });
  // A failed pass is remembered and checked after both joins. An assertion inside the loop would
  // leave the test with the reader still joinable, and destroying such a std::thread ends the
  // program.
  bool stepped = true;
  for (int i = 0; stepped && i < 400 && !(queued && Code::queuedPrivateLines() == 0); ++i)
    stepped = runWorkerPasses(slot, clock.clock(), 1);
  {
    SlotUnlock unlock;
    finishesWithin(20'000, "the reader", [&] { reader.join(); });
  }
  code().isAuto = false;
  Code::stopWorker();
  {
    SlotUnlock unlock;
    finishesWithin(20'000, "the worker's end", [this] { Code::joinWorker(slot); });
  }
  ASSERT_TRUE(stepped);
  const Texts got = lines(-22);
  ASSERT_EQ(got.size(), static_cast<size_t>(kLines));
  // The order must hold although lines were added while others were leaving.
  for (int i = 0; i < kLines; ++i) EXPECT_EQ(got[i], "Em|" + std::to_string(i));
}

TEST_F(OwnGroupTest, PacedPublicLineAndTheLinesForALooker) {
  Code::sendPublicChat("one");
  // One millisecond short of the 5,000 ms between public lines. "two" is dropped, not put off:
  // after "three" there are two lines, not three.
  clock->advance(4999);
  Code::sendPublicChat("two");
  ASSERT_EQ(lines(-23).size(), 1u);
  EXPECT_EQ(lines(-23)[0].substr(0, 1), "@");
  // The public line gets the same kind of head as a trade line: "@" and two more characters before
  // the text.
  EXPECT_EQ(lines(-23)[0].substr(3), ": one");
  clock->advance(1);
  Code::sendPublicChat("three");
  EXPECT_EQ(lines(-23).size(), 2u);

  // With no lines set up, a looker gets nothing.
  code().lookerLines = {};
  Code::sendLookerLines("An");
  drainPrivate();
  EXPECT_TRUE(lines(-22).empty());
  // The blanks, the tab and the carriage return around a line are cut off, and the empty line is
  // left out, so two of the three are sent.
  code().lookerLines = {"  Xin chào\r", "", "\tMua gì?"};
  Code::sendLookerLines("Bình");
  clock->advance(59'000);
  Code::sendLookerLines("Bình");  // within a minute: none
  drainPrivate();
  EXPECT_EQ(lines(-22), (Texts{"Bình|Xin chào", "Bình|Mua gì?"}));
  // Now 119 seconds after the first lines, so the same looker gets both again: 2 + 2 = 4.
  clock->advance(60'000);
  Code::sendLookerLines("Bình");
  drainPrivate();
  EXPECT_EQ(lines(-22).size(), 4u);
}

TEST_F(OwnGroupTest, ThePartyInviteTestInItsSixSteps) {
  struct Row {
    const char* what;
    std::optional<std::string> leader;
    std::vector<std::pair<int, std::string>> party;
    const char* name;
    bool invite;
  };
  // With the own name as leader, members outside the party pass. With another leader only that
  // leader's name passes, and only while the own character heads a party of at least two.
  const Row rows[] = {
      {"no leader", std::nullopt, {}, "Em", false},
      {"the own name", "Kiem", {}, "Kiem", false},
      {"already in the party", "Kiem", {{100, "Kiem"}, {7, "Em"}}, "Em", false},
      {"the leader: a member", "Kiem", {}, "Em", true},
      {"the leader: a stranger", "Kiem", {}, "Lạ", false},
      {"a member alone", "Boss", {{100, "Kiem"}}, "Boss", false},
      {"a member leading two", "Boss", {{100, "Kiem"}, {7, "Em"}}, "Boss", true},
      {"leading two: not the leader", "Boss", {{100, "Kiem"}, {7, "Em"}}, "Lạ", false},
      {"not first in the party", "Boss", {{7, "Em"}, {100, "Kiem"}}, "Boss", false},
  };
  for (const Row& r : rows) {
    code().cNameLeader = r.leader;
    // "Em" is the one member in each row, so "Lạ" and "Boss" are strangers to the list.
    members({"Em"});
    party(r.party);
    EXPECT_EQ(Code::isLeader(r.name), r.invite) << r.what;
  }
  // Names are compared with their case.
  EXPECT_FALSE(Code::isMember("em"));
}

TEST_F(OwnGroupTest, TheGroupRecordBytesAndItsRoundTrip) {
  auto stored = [] {
    std::optional<Bytes> b = RMS::loadRMS("W3Group", RMS::Kind::data);
    return b ? *b : Bytes{};
  };
  auto reload = [] {
    std::optional<Bytes> b = RMS::loadRMS("W3Group", RMS::Kind::data);
    ASSERT_TRUE(b);
    // The memory is overwritten before reading, so what is checked after a reload can only come
    // from the record.
    code().cNameLeader = "x";
    code().vMember.removeAllElements();
    code().secondNames.removeAllElements();
    // The set-up starts from an empty group before it reads.
    code().cNameLeader.reset();
    ByteReader r(std::move(*b));
    Code::readGroup(r, code());
  };
  code().cNameLeader = "A";
  members({"B", "C"});
  Code::saveGroup();
  // The leader as a two-byte length and its text, one byte for the number of members, each member
  // in the same way as the leader, and four bytes that are zero while there are no second names.
  EXPECT_EQ(stored(), (Bytes{0, 1, 0x41, 2, 0, 1, 0x42, 0, 1, 0x43, 0, 0, 0, 0}));
  code().cNameLeader.reset();
  members({});
  Code::saveGroup();
  // No leader is stored as an empty text: 2 bytes for its length, 1 for the member count and 4 at
  // the end make 7.
  EXPECT_EQ(stored(), (Bytes{0, 0, 0, 0, 0, 0, 0}));

  // Names with letters of several bytes, where the stored length in bytes differs from the number
  // of letters.
  code().cNameLeader = "Kiếm Sĩ";
  members({"Em Út", "Đạt"});
  code().secondNames.addElement("giữ");
  Code::saveGroup();
  reload();
  EXPECT_EQ(code().cNameLeader, "Kiếm Sĩ");
  ASSERT_EQ(code().vMember.size(), 2);
  EXPECT_EQ(code().vMember.elementAt(1), "Đạt");
  ASSERT_EQ(code().secondNames.size(), 1);
  EXPECT_EQ(code().secondNames.elementAt(0), "giữ");
  const Bytes before = stored();
  Code::saveGroup();
  // Saving what was just read gives the same bytes, so repeated loads and saves do not change the
  // record.
  EXPECT_EQ(stored(), before);

  // "addn" lists at most what loads back; the 128th is still invited.
  members({});
  // Fills the list to its limit, so the next "addn" meets a full one.
  for (int i = 0; i < Code::kMaxMembers; ++i) code().vMember.addElement("M" + std::to_string(i));
  auto other = charAt(me().cx + 10, me().cy, 0, 900);
  other->cName = "M127";
  // "addn" takes the character in focus as the one to add.
  me().charFocus = other;
  EXPECT_TRUE(Code::handleChat("addn"));
  EXPECT_EQ(code().vMember.size(), Code::kMaxMembers);
  // The invitation goes out although the list did not grow.
  EXPECT_EQ(lines(79), (Texts{"M127"}));
  Code::saveGroup();
  reload();
  EXPECT_EQ(code().vMember.size(), Code::kMaxMembers);
}

TEST_F(OwnGroupTest, GroupCommandsOfTheChatLine) {
  // "pt" without a leader.
  EXPECT_TRUE(Code::handleChat("pt"));
  // The word counts as handled even when it is refused, so handleChat returns true and only the
  // bubble tells the difference.
  EXPECT_EQ(bubble(), "Bạn không là nhóm trưởng");
  EXPECT_TRUE(sent().empty());
  // Three members, one already in the party, no task: two invitations, no private lines.
  code().cNameLeader = "Kiem";
  members({"A", "B", "C"});
  party({{100, "Kiem"}, {7, "B"}});
  EXPECT_TRUE(Code::handleChat("pt"));
  EXPECT_EQ(bubble(), "PT nhóm");
  // "B" is in the party already and gets no invitation.
  EXPECT_EQ(lines(79), (Texts{"A", "C"}));
  EXPECT_EQ(Code::queuedPrivateLines(), 0u);
  // With a boss-kill task: its map and zone to every member.
  auto boss = std::make_shared<Auto_PK_Boss>(22);
  // The zone is set apart from the map, since each goes out as a line of its own.
  boss->zoneID = 3;
  code().auto_ = boss;
  SendQueue::gI().clear();
  EXPECT_TRUE(Code::handleChat("pt"));
  drainPrivate();
  // Map before zone for each member, "B" included: being in the party spares the invitation, not
  // the private lines.
  EXPECT_EQ(lines(-22),
            (Texts{"A|pkm 22", "A|pkk 3", "B|pkm 22", "B|pkk 3", "C|pkm 22", "C|pkk 3"}));
  code().auto_.reset();

  // *tsn5* by a member who is not first.
  SendQueue::gI().clear();
  // The own character is now second, and that alone makes the command fail.
  party({{7, "B"}, {100, "Kiem"}});
  EXPECT_TRUE(Code::handleChat("tsn5"));
  EXPECT_EQ(bubble(), "Chưa có nhóm hoặc bạn không là nhóm trưởng");
  EXPECT_EQ(code().auto_, nullptr);
  EXPECT_TRUE(sent().empty());
  // "tsan" by the party's first: the group flag, then its aim to the party.
  party({{100, "Kiem"}, {7, "B"}});
  Char::st().isATsMapTrong = false;
  EXPECT_TRUE(Code::handleChat("tsan"));
  ASSERT_TRUE(currentIs<Auto_TanSat>());
  EXPECT_TRUE(code().auto_->isLeader);
  // The map and zone of the own character, as SetUp placed it.
  EXPECT_EQ(lines(-20), (Texts{"tsa 20 4"}));

  // *pkk3* by the group leader in parties of 2 and of 1.
  struct Row {
    std::vector<std::pair<int, std::string>> party;
    Texts lines;
  };
  for (const Row& r :
       {Row{{{100, "Kiem"}, {7, "B"}}, {"pkm 20", "pkk 3"}}, Row{{{100, "Kiem"}}, {}}}) {
    SendQueue::gI().clear();
    party(r.party);
    EXPECT_TRUE(Code::handleChat("pkk3"));
    ASSERT_TRUE(currentIs<Auto_PK_Boss>());
    // The command names only the zone, 3; the map is the current one, 20.
    EXPECT_EQ(code().auto_->mapID, 20);
    EXPECT_EQ(code().auto_->zoneID, 3);
    // A party of one has nobody to tell, but the task starts all the same.
    EXPECT_EQ(lines(-20), r.lines);
  }

  // Forwarding: "e" with the switch off or with no party sends nothing; *dvtx2* names the index.
  SendQueue::gI().clear();
  Char::st().isADanhNhom = false;
  EXPECT_TRUE(Code::handleChat("e"));
  EXPECT_TRUE(lines(-20).empty());
  Char::st().isADanhNhom = true;
  party({});
  EXPECT_TRUE(Code::handleChat("e"));  // no party: nobody to tell
  EXPECT_TRUE(lines(-20).empty());
  party({{100, "Kiem"}, {7, "B"}});
  // Three spots, so that index 2 exists for the "dvtx2" that follows.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Code::handleChat("avt"));
  EXPECT_TRUE(Code::handleChat("dvtx2"));
  EXPECT_TRUE(Code::handleChat("dcvt"));
  const std::string here = std::to_string(me().cx) + " " + std::to_string(me().cy);
  // Each spot goes out with the own position, and the switch as its new state, here 1 for on.
  EXPECT_EQ(lines(-20), (Texts{"avt " + here, "avt " + here, "avt " + here, "dvtx 2", "dcvt 1"}));

  // "sn" with no leader and a party headed by "Boss" stores "Boss"; "cn" clears.
  code().cNameLeader.reset();
  // The own character is not first here, so the party's first, "Boss", is taken as the leader.
  party({{7, "Boss"}, {100, "Kiem"}});
  EXPECT_TRUE(Code::handleChat("sn"));
  EXPECT_EQ(code().cNameLeader, "Boss");
  // The members "A", "B" and "C" are still listed: 6 bytes for "Boss", 1 for the count, 3 * 3 for
  // the names and 4 at the end make 20.
  EXPECT_EQ(RMS::loadRMS("W3Group", RMS::Kind::data)->size(),
            2u + 4 + 1 + 2 + 1 + 2 + 1 + 2 + 1 + 4);
  EXPECT_TRUE(Code::handleChat("cn"));
  EXPECT_EQ(code().cNameLeader, std::nullopt);
  // The members are cleared together with the leader, and the empty group is saved at once.
  EXPECT_EQ(*RMS::loadRMS("W3Group", RMS::Kind::data), (Bytes{0, 0, 0, 0, 0, 0, 0}));
}

// The roles are turned round: the own character is the member "Em" and takes orders from the
// stored leader "Kiem".
class PartyRemoteTest : public OwnGroupTest {
 protected:
  void SetUp() override {
    OwnGroupTest::SetUp();
    me().cName = "Em";
    code().cNameLeader = "Kiem";
  }
  // Delivers a party chat line as if the leader had sent it.
  static void line(const std::string& text) { Code::handlePartyChat("Kiem", text); }
};

TEST_F(PartyRemoteTest, OnlyTheStoredLeaderIsObeyed) {
  struct Row {
    const char* what;
    std::optional<std::string> leader;
    const char* sender;
    const char* own;
    bool groupPlay;
    bool obeyed;
  };
  // Most rows change one condition of the first, obeyed one. The last guards against a missing
  // leader being taken for an empty name and so matching a sender without one.
  for (const Row& r :
       {Row{"the leader", "Kiem", "Kiem", "Em", true, true},
        Row{"a stranger", "Kiem", "Lạ", "Em", true, false},
        Row{"the leader in other case", "Kiem", "kiem", "Em", true, false},
        Row{"the own client is the leader", "Kiem", "Kiem", "Kiem", true, false},
        Row{"group play off", "Kiem", "Kiem", "Em", false, false},
        Row{"no stored leader", std::nullopt, "Kiem", "Em", true, false},
        Row{"no stored leader, a nameless sender", std::nullopt, "", "Em", true, false}}) {
    code().cNameLeader = r.leader;
    me().cName = r.own;
    Char::st().isADanhNhom = r.groupPlay;
    // Emptied for each row, so the size afterwards tells whether the row's line added a spot.
    code().slayPosX.removeAllElements();
    code().slayPosY.removeAllElements();
    Code::handlePartyChat(r.sender, "avt 1 2");
    EXPECT_EQ(code().slayPosX.size(), r.obeyed ? 1 : 0) << r.what;
  }
}

TEST_F(PartyRemoteTest, LinesOfTheLeader) {
  // Spots: "avt" twice, a malformed one keeps the lists equal, two blanks fail at the gap.
  line("avt 120 300");
  // The bubble gives the index of the new spot, counted from 0.
  EXPECT_EQ(bubble(), "Thêm vị trí 0");
  line("avt 121 301");
  EXPECT_EQ(bubble(), "Thêm vị trí 1");
  // A missing number, a word in place of one and an empty piece each fail before either list has
  // grown. The two lists are read by the same index, so a half-added spot would pair wrong
  // coordinates from then on.
  EXPECT_THROW(line("avt 5"), GameError);
  EXPECT_THROW(line("avt 5 x"), GameError);
  EXPECT_THROW(line("avt  5 6"), GameError);
  EXPECT_EQ(code().slayPosX.size(), 2);
  EXPECT_EQ(code().slayPosY.size(), 2);
  EXPECT_EQ(code().slayPosY.elementAt(1), 301);
  // Two spots are stored, so index 7 is past the end and is ignored without an error.
  line("dvtx 7");  // no such spot
  EXPECT_EQ(code().slayPosX.size(), 2);
  line("dcvt 1");
  EXPECT_TRUE(code().isADanhCVT);
  line("dcvt 2");
  EXPECT_FALSE(code().isADanhCVT);

  // "pkm" 22 twice leaves one boss-kill task linked to the task before; "pke" goes back.
  auto before = std::make_shared<Auto_HD_9x_Thuong>();
  code().auto_ = before;
  line("pkm 22");
  line("pkm 22");
  ASSERT_TRUE(currentIs<Auto_PK_Boss>());
  EXPECT_EQ(code().auto_->mapID, 22);
  // The second "pkm" must not link the boss-kill task to itself, or "pke" would lead back to it
  // instead of to the earlier task.
  EXPECT_EQ(code().auto_->auto_, before);
  line("pkk 6");
  EXPECT_EQ(code().auto_->zoneID, 6);
  const uint64_t resets = LockGame::st().resets;
  line("pke");
  EXPECT_EQ(code().auto_, before);
  // Going back to the earlier task resets the gates once, which cancels waits left from the task
  // that ended.
  EXPECT_EQ(LockGame::st().resets, resets + 1);

  // "pke" with the massacre task current changes nothing; "waitGr" neither.
  line("tsa 5 -1");
  // The leader's "tsa" starts the massacre task on map 5 with the group flag set, linked to the
  // task before.
  ASSERT_TRUE(currentIs<Auto_TanSat>());
  const auto massacre = code().auto_;
  EXPECT_EQ(massacre->auto_, before);
  EXPECT_TRUE(massacre->isLeader);
  EXPECT_EQ(massacre->mapID, 5);
  line("pke");
  line("waitGr");
  EXPECT_EQ(code().auto_, massacre);
  line("ts 7 2 40");
  // The three numbers of "ts" are the map, the zone and the template of the beasts.
  EXPECT_EQ(code().tanSat->mobTemplateId, 40);
  EXPECT_EQ(code().auto_->auto_, before);  // restarted while current: its link kept

  // "pe" stops; "map" with no task does nothing; with the buff task it moves the buff's home.
  line("pe");
  EXPECT_EQ(code().auto_, nullptr);
  EXPECT_EQ(bubble(), "End Auto");
  // "map" moves a current task and does not start one.
  line("map 9");
  EXPECT_EQ(code().auto_, nullptr);
  code().auto_ = code().buff;
  line("map 9");
  EXPECT_EQ(code().buff->mapID, 9);
  // With the buff task current, "ts" moves that task to the map and zone instead of starting the
  // massacre task.
  line("ts 5 -1 -1");
  EXPECT_EQ(code().auto_, code().buff);
  EXPECT_EQ(code().buff->mapID, 5);
  EXPECT_EQ(code().buff->zoneID, -1);

  // "att" on the map of the kind-1 task order re-arms the beast task by its order, zone 5 kept.
  code().auto_.reset();
  me().taskOrders.removeAllElements();
  me().taskOrders.addElement(std::make_shared<TaskOrder>(1, 0, 1, "Tà thú", "", 77, 20));
  // A map that differs from the order's, so the 20 found below shows that the task was set up
  // anew.
  code().taThu->mapID = 33;
  line("att 20 5 77");
  ASSERT_TRUE(currentIs<Auto_TaThu>());
  EXPECT_EQ(code().taThu->zoneID, 5);
  EXPECT_EQ(code().taThu->beastTemplateId, 77);
  EXPECT_EQ(code().taThu->mapID, 20);
  EXPECT_TRUE(code().taThu->isLeader);
  line("waitGr");
  EXPECT_TRUE(code().taThu->holdForGroup);
  // The hold records when it began, on the test's clock.
  EXPECT_EQ(code().taThu->holdSince, clock->nowMs());
  line("notifyGr");
  EXPECT_FALSE(code().taThu->holdForGroup);
  // Without the order the task is set up from the line alone: map 21, zone 10 and template 77.
  me().taskOrders.removeAllElements();
  line("att 21 10 77");
  EXPECT_EQ(code().taThu->beastTemplateId, 77);
  EXPECT_EQ(code().taThu->mapID, 21);
  EXPECT_EQ(code().taThu->zoneID, 10);

  line("hd9x");
  ASSERT_TRUE(currentIs<Auto_HD_9x_Thuong>());
  // Unlike "tsa" and "att" above, "hd9x" starts its task without the group flag.
  EXPECT_FALSE(code().auto_->isLeader);
  EXPECT_TRUE(sent().empty());  // a member sends nothing back
}

}  // namespace
}  // namespace qel::test
