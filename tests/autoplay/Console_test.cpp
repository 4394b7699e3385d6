// The command console of the own chat line: parsing, the word table's order, the task commands
// with their hand-over, the starters and the paced self-casts, the movement and zone commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "autoplay/AutoRunner.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Auto_AS_10.h"
#include "autoplay/Auto_NVHN.h"
#include "autoplay/Auto_NhanDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/bots/AutoDatVXMM.h"
#include "autoplay/bots/Auto_GiaoDich.h"
#include "autoplay/console/Console.h"
#include "autoplay/console/Runners.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "autoplay/tasks/Auto_Buff.h"
#include "autoplay/tasks/Auto_Cho_Boss.h"
#include "autoplay/tasks/Auto_PK_Nguoi.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "handlers/GameSlotSupport.h"
#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Fixture that feeds typed lines to Code::handleChat in one slot and reads the outcome back from
// the slot's current task, the own bubble, the send queue and the hook log. The helpers read live
// state, so a test that checks several steps has to clear the queue or the bubble between them.
class ConsoleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fight needs a skill in hand: with none selected "ak" is still consumed but leaves no
    // current task, so the character is armed before any command runs.
    selectSkill(9);
    // Room to move: the own character in the middle of a large map.
    TileMap::st().pxw = 2400;
    TileMap::st().pxh = 1200;
    // The movement tests count from this point: "u120" must end at y 480 and "r" at x 650, and the
    // map leaves room on every side.
    me().cx = 600;
    me().cy = 600;
    // What the setup itself left behind is dropped, so an exact comparison of bubble, hooks or
    // requests sees the test's own effects.
    me().chatPopup.reset();
    hooks().clear();
    SendQueue::gI().clear();
  }
  static CodeState& code() { return Code::st(); }
  static bool chat(const std::string& line) { return Code::handleChat(line); }
  static void onMap(int map) { TileMap::st().mapID = static_cast<int16_t>(map); }
  // True when the current task is exactly a T. typeid on the dereferenced pointer gives the
  // dynamic type, so a class derived from T does not match; with no current task the answer is
  // false.
  template <class T>
  static bool currentIs() {
    const Auto* task = code().auto_.get();
    return task && typeid(*task) == typeid(T);
  }
  // The command bytes of the queued requests in sending order, for checks where the payload does
  // not matter.
  static std::vector<int> commands() {
    std::vector<int> out;
    for (const Sent& s : sent()) out.push_back(s.command);
    return out;
  }
};

// The word runs up to the first digit or space and the number is the run of digits directly behind
// it: "hd9x" gives "hd" and 9, "k 5" gives "k" and 0, "5k" gives an empty word and 5. Capitals of
// the plain alphabet are lowered, while the accented one in "Ệk7" stays as typed.
TEST(ConsoleParse, WordAndNumber) {
  struct Row {
    const char* text;
    const char* word;
    int number;
  };
  // 2147483647 is the largest value a 32-bit int holds. One more, or a longer run of digits, reads
  // as 0 instead of wrapping, and the word in front still counts.
  for (const Row& r :
       {Row{"k5", "k", 5}, Row{"k 5", "k", 0}, Row{"SELL", "sell", 0}, Row{"as10", "as", 10},
        Row{"hd9x", "hd", 9}, Row{"e hello", "e", 0}, Row{"   ", "", 0}, Row{"5k", "", 5},
        Row{"s99999999999", "s", 0}, Row{"s2147483647", "s", 2147483647},
        Row{"s2147483648", "s", 0}, Row{"Ệk7", "Ệk", 7}, Row{"u12x3", "u", 12}}) {
    ChatLine line = console::parse(r.text);
    EXPECT_EQ(line.word, r.word) << r.text;
    EXPECT_EQ(line.number, r.number) << r.text;
  }
}

TEST(ConsoleParse, TheTableHoldsEveryCommandOnce) {
  std::set<std::string> words;
  for (const auto& w : console::words()) words.insert(w.word);
  // The game's 118 words and "cboss", the boss-waiting word.
  EXPECT_EQ(console::words().size(), 119u);
  // The set drops duplicates, so its size matching the table's proves that no word is entered
  // twice. A new word has to raise both counts.
  EXPECT_EQ(words.size(), 119u);
  EXPECT_EQ(words.count("cboss"), 1u);
  EXPECT_EQ(console::wholeLines().size(), 9u);
  EXPECT_EQ(console::leadingPrefixes().size() + console::trailingPrefixes().size(), 4u);
  // The position in the table is part of the contract, so the first and last words are pinned as
  // well as the count.
  EXPECT_STREQ(console::words().front().word, "sell");
  EXPECT_STREQ(console::words().back().word, "f");
}

// Each separator cuts once, so n separators give n + 1 pieces: " a " has two and yields three, and
// the empty text yields one empty piece. A longer separator such as "/n/" is matched as a whole.
TEST(ConsoleParse, SplitKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Code::splitTextToArray("a  b", " "), (V{"a", "", "b"}));
  EXPECT_EQ(Code::splitTextToArray("", " "), (V{""}));
  EXPECT_EQ(Code::splitTextToArray(" a ", " "), (V{"", "a", ""}));
  EXPECT_EQ(Code::splitTextToArray("a/n/b", "/n/"), (V{"a", "b"}));
}

TEST_F(ConsoleTest, LinesThatAreCommandsAndLinesThatGoOut) {
  // With an empty price table "sell" opens a message instead of starting the bot; one entry is
  // enough to take the other path.
  Auto_SellPro::st().stockTable.put("a1", std::make_shared<Item_SellPro>());
  // Nothing goes to the party.
  Char::st().isADanhNhom = false;
  GameScr::st().vParty.removeAllElements();
  onMap(27);
  struct Row {
    const char* line;
    bool consumed;
  };
  // Forms that look alike differ in strictness. "SELL" is found in any case, but "HD9X" and "A20Q"
  // are not commands. A trailing space turns "hd9x " and "as10 " into chat, while "e hello" still
  // counts as "e". A number too large to read does not stop "s99999999999" from being consumed.
  const Row rows[] = {
      {"SELL", true},   {"Sell", true},    {"ADDB x", false}, {"addbx", true},
      {"hd9x", true},   {"hd9x ", false},  {"HD9X", false},   {"as10", true},
      {"as10 ", false}, {"e hello", true}, {"   ", false},    {"s99999999999", true},
      {"call", true},   {"hello", false},  {"tnx", false},    {"tnx x", false},
      {"A20Q", false},  {"ktko", true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(chat(r.line), r.consumed) << r.line;
    // A dialog opened by one line must not be in the way of the next.
    GameCanvas::st().currentDialog.reset();
  }
  // Lines that were declined leave the queue empty too: handleChat only answers false, and sending
  // the text as public chat is up to its caller.
  EXPECT_TRUE(sent().empty());
}

// Outside a school the line is declined, so it can still go out as chat, yet the hint bubble is
// shown. Inside one, a background runner does the work and the current task is not touched.
TEST_F(ConsoleTest, TheFairyRunnerNeedsASchoolAndACount) {
  onMap(2);
  EXPECT_FALSE(chat("tnx 3"));
  EXPECT_EQ(bubble(), "Hãy đứng Trường để auto làm tiên nữ");
  onMap(27);
  // The NPC's menu, then the count's choices 20 ms apart; a second "tnx" meanwhile starts none.
  auto runTo = [&](const char* line, Sent choice, const char* second) {
    SendQueue::gI().clear();
    EXPECT_TRUE(chat(line));
    if (second) {
      EXPECT_TRUE(chat(second));
    }
    {
      // The runner works beside the test, so the slot is released for the wait and taken again
      // through locked() for each look at it.
      SlotUnlock unlock;
      EXPECT_TRUE(eventually(
          [&] {
            clock->advanceWaiting(20);
            return !locked(slot, [] { return Runners::alive("npc runner"); });
          },
          20'000));
    }
    std::vector<Sent> menu;
    // Keeping the menu and choice requests alone leaves the comparison independent of anything
    // else queued on the way.
    for (const Sent& s : sent())
      if (s.command == 40 || s.command == 29) menu.push_back(s);
    // One menu opening followed by exactly five choices. Had the second "tnx" started a runner of
    // its own, extra requests would appear here.
    std::vector<Sent> want{{40, {0, 33}}};
    want.insert(want.end(), 5, choice);
    EXPECT_EQ(menu, want) << line;
  };
  // The count is 5; "a" is no number and reads as 0, and 7 is taken as it stands, which gives the
  // choice {0, 33, 0, 7}. The second line is consumed while the first runner lives.
  runTo("tnx 5 a 7", {29, {0, 33, 0, 7}}, "tnx 2 1 1");
  // The bubble follows the later line even though its count of 2 is never carried out.
  EXPECT_EQ(bubble(), "Auto làm 2 tiên nữ");
  runTo("tnx 5", {29, {0, 33, 0, 0}}, nullptr);
  EXPECT_EQ(code().auto_, nullptr);
}

TEST_F(ConsoleTest, OneRunnerOfAKindAtATime) {
  // The long sleep keeps this runner alive, so the second start under the same name must be
  // refused, whatever function it brings.
  EXPECT_TRUE(Runners::start("test runner", [] { autoSleep(Clock::kForever / 2); }));
  EXPECT_FALSE(Runners::start("test runner", [] {}));
  EXPECT_TRUE(Runners::alive("test runner"));
  // "tb" twice: one boss finder (it runs until the slot ends).
  EXPECT_TRUE(chat("tb"));
  EXPECT_TRUE(chat("tb"));
  SlotUnlock unlock;
  // The log is compared as a whole list: a second boss finder would add a second entry and break
  // the match.
  EXPECT_TRUE(eventually([&] {
    return locked(slot, [] { return hooks() == std::vector<std::string>{"Auto_TimBoss.run"}; });
  }));
}

TEST_F(ConsoleTest, ToggledShopBotAndItsLink) {
  EXPECT_TRUE(chat("sell"));
  EXPECT_TRUE(GameCanvas::st().currentDialog != nullptr);  // no prices: the message only
  EXPECT_EQ(code().auto_, nullptr);
  GameCanvas::st().currentDialog.reset();
  Auto_SellPro::st().stockTable.put("a1", std::make_shared<Item_SellPro>());
  EXPECT_TRUE(chat("nhando"));
  auto other = code().auto_;
  EXPECT_TRUE(chat("sell"));
  EXPECT_EQ(bubble(), "Bật Auto Sell");
  ASSERT_TRUE(currentIs<Auto_SellPro>());
  // The shop bot's auto_ link holds the task that was current when it started, here the one from
  // "nhando".
  EXPECT_EQ(code().auto_->auto_, other);
  // "avx" while the shop bot runs starts the betting bot over it.
  auto shop = code().auto_;
  EXPECT_TRUE(chat("avx"));
  ASSERT_TRUE(currentIs<AutoDatVXMM>());
  EXPECT_EQ(code().auto_->auto_, shop);
  // The shop bot is made current again by hand, so the next "sell" meets it running and switches
  // it off.
  code().auto_ = shop;
  const uint64_t resets = LockGame::st().resets;
  EXPECT_TRUE(chat("sell"));
  EXPECT_EQ(bubble(), "Tắt Auto Sell");
  // Switching off ends the work altogether: the "nhando" task in the link is not brought back, and
  // the lock is reset once.
  EXPECT_EQ(code().auto_, nullptr);
  EXPECT_EQ(LockGame::st().resets, resets + 1);
}

TEST_F(ConsoleTest, TaskRows) {
  struct Row {
    const char* line;
    int map;
    const char* bubble;
    const std::type_info* task;  // null: none current
  };
  // Each line is consumed even when nothing starts, as with "anv" outside a school or "gd" without
  // a focused character. An id that matches no monster, as in "tsx99999", falls back to hunting
  // all, and "cboss" without a number takes group 0.
  const Row rows[] = {
      {"akn7", 10, "", &typeid(Auto_PK_Nguoi)},
      {"akn1", 10, "Bật auto đánh người(Tele)", &typeid(Auto_PK_Nguoi)},
      {"ts", 10, "Tàn sát all", &typeid(Auto_TanSat)},
      {"ts10", 10, "Tàn sát Quái 4 lv 10", &typeid(Auto_TanSat)},  // the last, not the boss
      {"tsx99999", 10, "Tàn sát all", &typeid(Auto_TanSat)},
      {"tsx3", 10, "Tàn sát Quái 3 id 3", &typeid(Auto_TanSat)},
      {"a20q", 10, "", &typeid(Auto_AS_20)},
      {"as10", 10, "", &typeid(Auto_AS_10)},
      {"anv", 2, "Bạn phải đứng ở trường để Auto", nullptr},
      {"gd", 10, "Hãy chỉ vào nvat cần gd", nullptr},
      {"adv", 10, "Auto Danh Vọng", &typeid(AutoDanhVong)},
      {"hsx", 10, "Bật HS Xa", &typeid(Auto_Buff)},
      {"ak", 10, "Bật tự đánh", &typeid(Auto_TuDanh)},
      {"cboss45", 10, "Auto Boss 45", &typeid(Auto_Cho_Boss)},
      {"cboss", 10, "Auto Boss 0", &typeid(Auto_Cho_Boss)},
      {"e", 10, "End Auto", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    // Each row begins with no task, bubble or focus. A task left over would make the null rows
    // fail, and a leftover focus would let "gd" find a partner.
    code().auto_.reset();
    me().chatPopup.reset();
    me().charFocus.reset();
    onMap(r.map);
    EXPECT_TRUE(chat(r.line));
    EXPECT_EQ(bubble(), r.bubble);
    if (r.task) {
      ASSERT_NE(code().auto_, nullptr);
      const Auto& current = *code().auto_;
      EXPECT_EQ(typeid(current), *r.task);
    } else {
      EXPECT_EQ(code().auto_, nullptr);
    }
  }
  // The mode, the variant, the target and the fresh objects.
  ASSERT_TRUE(chat("akn7"));
  EXPECT_EQ(code().pk_player->moveMode, 7);
  ASSERT_TRUE(chat("a20q"));
  EXPECT_EQ(std::static_pointer_cast<Auto_AS_20>(code().auto_)->variant, 6);
  // "a20q" builds a new object each time, so repeating it links the new task to the old one. Tasks
  // the slot keeps a single object of, such as tanSat, behave differently when restarted.
  auto first = code().auto_;
  ASSERT_TRUE(chat("a20q"));
  EXPECT_NE(code().auto_, first);
  EXPECT_EQ(code().auto_->auto_, first);
  ASSERT_TRUE(chat("tsx3"));
  EXPECT_EQ(code().tanSat->mobTemplateId, 3);
  // A trade takes its partner from the focused character and the item template from the number in
  // the line, so "gd4" gives Bình and 4.
  me().charFocus = GameScr::st().vCharInMap.elementAt(0);
  ASSERT_TRUE(chat("gd4"));
  auto trade = std::dynamic_pointer_cast<Auto_GiaoDich>(code().auto_);
  ASSERT_NE(trade, nullptr);
  EXPECT_EQ(trade->partnerName, "Bình");
  EXPECT_EQ(trade->itemTemplateId, 4);
  // "anv" in each school.
  for (int map : {1, 27, 72}) {
    code().auto_.reset();
    onMap(map);
    ASSERT_TRUE(chat("anv"));
    EXPECT_EQ(bubble(), "Auto Nhiệm Vụ Hằng Ngày");
    EXPECT_EQ(code().auto_.get(), code().nvhn.get()) << map;
  }
  // Boss waiting: a new task of the level group each time, handed over from the current task,
  // which an announcement's hunt then hands back to; "boss" stays the event-item task's word.
  ASSERT_TRUE(chat("nhando"));
  const std::shared_ptr<Auto> receiving = code().auto_;
  ASSERT_TRUE(chat("CBOSS120"));
  const auto waiting = std::dynamic_pointer_cast<Auto_Cho_Boss>(code().auto_);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->levelGroup, 120);
  EXPECT_EQ(waiting->toString(), "Chờ boss 120");
  EXPECT_EQ(waiting->auto_, receiving);
  ASSERT_TRUE(chat("cboss120"));
  EXPECT_NE(code().auto_, waiting);
  EXPECT_EQ(code().auto_->auto_, waiting);
  ASSERT_TRUE(chat("boss45"));
  EXPECT_EQ(bubble(), "Auto đánh boss khi ăn vpsk: 45");
  // The link tells that "boss45" left the current task in place. Had it started a task, the link
  // would point to the second waiting task, not the first.
  EXPECT_EQ(code().auto_->auto_, waiting);
  // "ak" while fighting in place stops it.
  ASSERT_TRUE(chat("ak"));
  ASSERT_TRUE(chat("ak"));
  EXPECT_EQ(bubble(), "Tắt tự đánh");
  EXPECT_EQ(code().auto_, nullptr);
}

// Starting the task that is already current must not link it to itself, or handing back would
// never get past it. After "tsa" twice the link still leads to the "nhando" task.
TEST_F(ConsoleTest, ATaskStartedWhileCurrentKeepsItsLink) {
  ASSERT_TRUE(chat("nhando"));
  auto before = code().auto_;
  ASSERT_TRUE(chat("tsa"));
  ASSERT_TRUE(chat("tsa"));
  EXPECT_EQ(code().auto_, code().tanSat);
  EXPECT_EQ(code().tanSat->auto_, before);
  ASSERT_TRUE(chat("anv"));  // map 10: not a school, nothing changes
  onMap(1);
  ASSERT_TRUE(chat("anv"));
  ASSERT_TRUE(chat("anv"));
  EXPECT_EQ(code().nvhn->auto_.get(), code().tanSat.get());
}

// Whatever the order of starts, a task is in the chain once, and the hand-backs go down the
// chain of the tasks started, each started one taken out of its older place.
TEST_F(ConsoleTest, ATaskIsInTheChainOnce) {
  // For "ts", "avx", "ts" the chain must be the hunt, then the betting bot, then nothing: the
  // hunt's older place is gone. Each "a20q" is a new object and so stays in the chain beside the
  // earlier ones. "e" empties the chain halfway through the last row.
  const std::vector<std::vector<std::string>> rows = {
      {"ts", "avx", "ts"},
      {"ts", "ts", "avx", "avx", "ts"},
      {"ts", "ak", "avx", "ts", "ak"},
      {"nhando", "hsx", "ts", "hsx", "nhando"},
      {"a20q", "ts", "a20q", "ts", "avx", "a20q"},
      {"ts", "avx", "e", "avx", "ts", "avx"},
  };
  // The tasks of the chain from the current one down, at most 20.
  auto chain = [] {
    std::vector<std::shared_ptr<Auto>> out;
    // The limit ends the walk if a faulty link ever makes a ring; no row is long enough to reach
    // 20 tasks.
    for (std::shared_ptr<Auto> t = code().auto_; t && out.size() < 20; t = t->auto_)
      out.push_back(t);
    return out;
  };
  for (const auto& lines : rows) {
    std::string seq;
    for (const std::string& l : lines) seq += l + " ";
    SCOPED_TRACE(seq);
    Code::stopAuto();
    std::vector<std::shared_ptr<Auto>> started;  // the newest last
    for (const std::string& l : lines) {
      ASSERT_TRUE(chat(l)) << l;
      const std::shared_ptr<Auto> now = code().auto_;
      if (!now) {
        started.clear();
        continue;
      }
      // This is the rule in plain form: take the started task out of its older place, then put it
      // on top. Reversed, the list must equal the chain read from the current task down.
      started.erase(std::remove(started.begin(), started.end(), now), started.end());
      started.push_back(now);
      const std::vector<std::shared_ptr<Auto>> got = chain();
      EXPECT_EQ(std::vector<std::shared_ptr<Auto>>(started.rbegin(), started.rend()), got) << l;
    }
    // Handing back from the newest down must make each older task current in turn, and the last
    // one must leave none.
    for (auto t = started.rbegin(); t != started.rend(); ++t) {
      ASSERT_EQ(code().auto_, *t);
      ASSERT_TRUE(Code::handBack(**t, false));
    }
    EXPECT_EQ(code().auto_, nullptr);
  }
}

TEST_F(ConsoleTest, ACommandInOneSlotLeavesTheOtherAlone) {
  ASSERT_TRUE(chat("nhando"));
  auto mine = code().auto_;
  bool started = false;
  {
    SlotUnlock unlock;
    Slot second{1};
    // The second slot gets its own binding, scope and character. The first slot is released
    // beforehand, and the time limit turns a blocked command into a failure instead of a hang.
    finishesWithin(20'000, "the second slot's command", [&] {
      SlotBinding bind(second);
      SlotScope scope(second);
      prepareGameSlot();
      // The new slot's character also needs a skill, or "ak" would arm nothing and the check would
      // fail for the wrong reason.
      auto skill = std::make_shared<Skill>();
      auto t = std::make_shared<SkillTemplate>();
      skill->template_ = t;
      Char::gI().myskill = skill;
      // Code::st() answers for the bound slot, so both sides of this comparison belong to the
      // second slot. The result is carried out in a flag and checked once the first slot is back.
      started = Code::handleChat("ak") && Code::st().auto_ == Code::st().tuDanh;
    });
  }
  EXPECT_TRUE(started);
  EXPECT_EQ(code().auto_, mine);
}

TEST_F(ConsoleTest, AnUnarmableTaskIsStillACommand) {
  me().myskill.reset();
  EXPECT_TRUE(chat("ak"));
  EXPECT_EQ(code().auto_, nullptr);
}

TEST_F(ConsoleTest, Starters) {
  struct Row {
    int map;
    bool anyZoneSwitch;
    bool workAnywhere;
    int zone;
  };
  // The zone depends on the switch and the isInCave flag on the map. With the switch on the zone
  // is -1, otherwise it is 2, the one the character stands in. Maps 95 and 159 set the flag, 98
  // and 10 do not.
  for (const Row& r : {Row{95, false, true, 2}, Row{98, false, false, 2}, Row{159, true, true, -1},
                       Row{10, true, false, -1}}) {
    Char::st().isATsMapTrong = r.anyZoneSwitch;
    Code::startTanSat(4, r.map);
    const Auto_TanSat& t = *code().tanSat;
    EXPECT_EQ(t.mapID, r.map);
    EXPECT_EQ(t.zoneID, r.zone) << r.map;
    EXPECT_EQ(t.isInCave, r.workAnywhere) << r.map;
    EXPECT_EQ(t.mobTemplateId, 4);
    EXPECT_FALSE(t.isLeader);
  }
  // The reputation task's form: a zone switches both switches off, -1 leaves them.
  Char::st().isATsMapTrong = Char::st().isAChuyenMapHetQuai = true;
  Code::startTanSat(5, 95, -1, true);
  EXPECT_TRUE(Char::st().isATsMapTrong && Char::st().isAChuyenMapHetQuai);
  EXPECT_EQ(code().tanSat->zoneID, -1);
  // The short form sets this flag on the same map 95; the form with a zone argument does not.
  EXPECT_FALSE(code().tanSat->isInCave);
  EXPECT_TRUE(code().tanSat->isAutoDV);
  Code::startTanSat(5, 95, 3, false);
  EXPECT_FALSE(Char::st().isATsMapTrong || Char::st().isAChuyenMapHetQuai);
  EXPECT_EQ(code().tanSat->zoneID, 3);
  // Remote revive only, in group play, homed where the character stands.
  onMap(95);
  Code::startBuff(false, true);
  const Auto_Buff& b = *code().buff;
  EXPECT_FALSE(b.buffSwitch);
  EXPECT_TRUE(b.reviveSwitch);
  EXPECT_TRUE(b.isLeader);
  EXPECT_TRUE(b.isInCave);
  EXPECT_EQ(b.mapID, 95);
  EXPECT_EQ(b.zoneID, 2);
  Code::autoDanhVong();
  EXPECT_EQ(code().auto_, code().aDanhVong);
  // The reputation task starts bound to no map or zone, unlike the tasks around it, and links to
  // the buff task it replaces.
  EXPECT_EQ(code().aDanhVong->mapID, -1);
  EXPECT_EQ(code().aDanhVong->zoneID, -1);
  EXPECT_EQ(code().aDanhVong->auto_, code().buff);
  Code::startTuDanh();
  EXPECT_EQ(code().tuDanh->mapID, 95);
  EXPECT_EQ(code().tuDanh->cx, 600);
}

// A cast is due only when more than 60'000 ms have passed: at exactly 60'000 nothing is sent, one
// millisecond later it is.
TEST_F(ConsoleTest, SelfCastsAreOneAMinute) {
  auto skill = selectSkill(9);
  // The skill's maxFight limits how many monsters one cast may name.
  skill->maxFight = 3;
  auto& mobs = GameScr::st().vMob;
  mobs.removeAllElements();
  for (int i = 0; i < 10; ++i) {
    auto m = mobAt(100 + i, 600);
    m->mobId = static_cast<int16_t>(i);
    m->status = i == 0 || i == 2 ? (i == 0 ? 0 : 1) : 5;  // 0 dead, 2 dying
    if (i == 3) m->hp = 0;                                // 3 standing with no hit points
    mobs.addElement(m);
  }
  // The first cast: the skill, then three living monsters.
  Code::handleUseSkill();
  std::vector<Sent> s = sent();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].command, 41);
  EXPECT_EQ(s[1].command, 60);
  // Targets are taken in list order. 0, 2 and 3 are passed over, so 1, 4 and 5 fill the three
  // places, and 6 to 9 are left out though alive.
  EXPECT_EQ(s[1].payload, (Buf{1, 4, 5}));
  EXPECT_TRUE(skill->paintCanNotUseSkill);
  EXPECT_EQ(skill->lastTimeUseThisSkill, Clock::now());
  SendQueue::gI().clear();
  clock->advance(60'000);
  Code::handleUseSkill();
  Code::castSkillOnSelf();
  EXPECT_TRUE(sent().empty());
  clock->advance(1);
  Auto::st().skill = skill;
  Code::castSkillOnSelf();
  EXPECT_EQ(commands(), (std::vector<int>{41, 61}));
  SendQueue::gI().clear();
  clock->advance(60'000);
  // The last cast through handleUseSkill is 120'001 ms old here, so the refusal comes from
  // castSkillOnSelf 60'000 ms ago: the two share their pacing.
  Code::handleUseSkill();
  EXPECT_TRUE(sent().empty());
  clock->advance(1);
  code().isABangSkill = true;
  me().skillPaint.reset();
  Code::handleUseSkill();
  EXPECT_EQ(commands(), (std::vector<int>{41, 60}));
  // With isABangSkill on the requests go out as before, but the cast sets no skill effect on the
  // character.
  EXPECT_EQ(me().skillPaint, nullptr);
}

TEST_F(ConsoleTest, TheCalendarIsSevenHoursAhead) {
  clock->set(1'700'000'000'000);  // 2023-11-14 22:13:20 UTC
  Code::Calendar c = Code::calendarNow();
  EXPECT_EQ(c.year, 2023);
  EXPECT_EQ(c.month, 11);
  // 22:13 plus seven hours is 05:13 on the next day, so the date has to move on with the hour.
  // Months count from 1.
  EXPECT_EQ(c.dayOfMonth, 15);
  EXPECT_EQ(c.hour, 5);
  EXPECT_EQ(c.minute, 13);
}

TEST_F(ConsoleTest, ShortMoves) {
  struct Row {
    const char* line;
    int x, y;
    const char* bubble;
  };
  // A missing number and 0 both mean 50 pixels. "l 30" is such a case, since the space ends the
  // parse before the digits, and it moves from 600 to 550. Up lowers y.
  for (const Row& r : {Row{"u", 600, 550, "Khinh kông 50"}, Row{"u0", 600, 550, "Khinh kông 50"},
                       Row{"u120", 600, 480, "Khinh kông 120"}, Row{"d7", 600, 607, "Độn thổ 7"},
                       Row{"l 30", 550, 600, "Dịch trái 50"}, Row{"r", 650, 600, "Dịch phải 50"}}) {
    me().cx = me().cy = 600;
    EXPECT_TRUE(chat(r.line));
    EXPECT_EQ(me().cx, r.x) << r.line;
    EXPECT_EQ(me().cy, r.y) << r.line;
    EXPECT_EQ(bubble(), r.bubble);
  }
}

TEST_F(ConsoleTest, MoveOntoTheFocus) {
  auto& scr = GameScr::st();
  auto npc = scr.vNpc.elementAt(1);  // template 1 at (60, 96)
  npc->cName = "Ông Già";
  auto mob = scr.vMob.elementAt(2);
  // The expected place of a monster is its xFirst and yFirst, so these are given values of their
  // own.
  mob->xFirst = 300;
  mob->yFirst = 200;
  auto item = scr.vItemMap.elementAt(0);
  struct Row {
    const char* what;
    std::function<void()> focus;
    int x, y;
    std::string bubble;
  };
  const Row rows[] = {
      {"character", [&] { me().charFocus = scr.vCharInMap.elementAt(0); }, 201, 96, "MoveTo Bình"},
      {"npc", [&] { me().npcFocus = npc; }, 60, 96, "MoveTo Ông Già"},
      {"monster", [&] { me().mobFocus = mob; }, 300, 200, "MoveTo Quái 3"},
      {"item", [&] { me().itemFocus = item; }, item->x, item->y, "MoveTo " + item->template_->name},
      {"nothing", [] {}, 600, 600, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    me().cx = me().cy = 600;
    // With every focus cleared, a row tests one kind of target alone, and the last row shows that
    // "g" without a focus neither moves nor speaks.
    me().charFocus.reset();
    me().npcFocus.reset();
    me().mobFocus.reset();
    me().itemFocus.reset();
    me().chatPopup.reset();
    r.focus();
    EXPECT_TRUE(chat("g"));
    EXPECT_EQ(me().cx, r.x);
    EXPECT_EQ(me().cy, r.y);
    EXPECT_EQ(bubble(), r.bubble);
  }
}

TEST_F(ConsoleTest, AttackPositions) {
  for (int i = 0; i < 3; ++i) {
    me().cx = 100 * (i + 1);
    ASSERT_TRUE(chat("avt"));
    EXPECT_EQ(bubble(), "Thêm vị trí " + std::to_string(i));
  }
  // Positions are numbered from 0, so this takes out x 200. The one at 300 moves up to index 1,
  // and the y list must shrink along with the x list, since the two are read as pairs.
  ASSERT_TRUE(chat("dvtx1"));
  EXPECT_EQ(bubble(), "Xóa vị trí 1");
  EXPECT_EQ(code().slayPosX.size(), 2);
  EXPECT_EQ(code().slayPosX.elementAt(0), 100);
  EXPECT_EQ(code().slayPosX.elementAt(1), 300);
  EXPECT_EQ(code().slayPosY.size(), 2);
  ASSERT_TRUE(chat("dvtx9"));  // names no position
  EXPECT_EQ(code().slayPosX.size(), 2);
  ASSERT_TRUE(chat("dcvt"));
  EXPECT_EQ(bubble(), "Bật đánh chuyển vị trí");
  EXPECT_TRUE(code().isADanhCVT);
  ASSERT_TRUE(chat("dvt"));
  EXPECT_EQ(code().slayPosX.size(), 0);
  EXPECT_EQ(code().slayPosY.size(), 0);
}

TEST_F(ConsoleTest, TheZoneListDialog) {
  code().zoneList = {3, 5, 9};
  ASSERT_TRUE(chat("dck"));
  EXPECT_EQ(bubble(), "Bật đánh chuyển khu");
  auto dlg = GameCanvas::st().inputDlg;
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(GameCanvas::st().currentDialog, dlg);
  EXPECT_EQ(dlg->tfInput->text, "3 5 9");
  ASSERT_NE(dlg->center, nullptr);
  EXPECT_EQ(dlg->center->idAction, 1100090);
  EXPECT_EQ(dlg->center->caption, "Đặt");
  GameCanvas::st().currentDialog.reset();
  // The same word switches the mode off again, and that direction opens no dialog.
  ASSERT_TRUE(chat("dck"));
  EXPECT_EQ(bubble(), "Tắt đánh chuyển khu");
  EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
  code().zoneList.clear();
  EXPECT_EQ(Code::zoneListText(), "");
}

TEST_F(ConsoleTest, ZoneListOpener) {
  // Item 37 in the bag: down to the map's bottom edge, nothing asked.
  auto stone = std::make_shared<Item>();
  stone->template_ = std::make_shared<ItemTemplate>(37, 0, 2, "Đá", "", 0, 0, 0, false);
  stone->indexUI = 7;
  stone->quantity = 1;
  me().arrItemBag[7] = stone;
  ASSERT_TRUE(chat("die"));
  EXPECT_EQ(me().cy, TileMap::st().pxh - 1);
  EXPECT_EQ(commands(), (std::vector<int>{1}));  // the move only
  // No item and no zone NPC on the map: only the zone-list request.
  me().arrItemBag[7].reset();
  me().cx = me().cy = 600;
  SendQueue::gI().clear();
  ASSERT_TRUE(chat("die"));
  EXPECT_EQ(commands(), (std::vector<int>{36}));
  EXPECT_EQ(me().cx, 600);
  // A zone NPC within 200 pixels: 200 pixels aside, then the request.
  GameScr::st().vNpc.addElement(std::make_shared<Npc>(9, 1, 650, 600, 13));
  SendQueue::gI().clear();
  Code::askZoneList();
  // The character ends 200 pixels from the keeper, not from its own place: 650 - 200 = 450.
  EXPECT_EQ(me().cx, 450);
  // The step aside may queue requests of its own, so only the last one is checked.
  EXPECT_EQ(commands().back(), 36);
}

TEST_F(ConsoleTest, TravelAndZoneWords) {
  onMap(2);
  ASSERT_TRUE(chat("ltd"));
  EXPECT_EQ(bubble(), "Hãy đứng ở làng hoặc trường để lưu tọa độ");
  EXPECT_TRUE(sent().empty());
  // On a village: to the revival NPC, its menu and the choice.
  onMap(10);
  auto keeper = std::make_shared<Npc>(9, 1, 640, 600, 5);
  GameScr::st().vNpc.addElement(keeper);
  ASSERT_TRUE(chat("ltd"));
  EXPECT_EQ(me().cx, 640);
  // The walk also puts the focus on the keeper, whose template number 5 then appears in both the
  // menu request and the choice.
  EXPECT_EQ(me().npcFocus, keeper);
  std::vector<Sent> s = sent();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1].command, 40);
  EXPECT_EQ(s[1].payload, (Buf{0, 5}));
  EXPECT_EQ(s[2].command, 29);
  EXPECT_EQ(s[2].payload, (Buf{0, 5, 1, 0}));
  // The zone words start the zone change through the zone NPC standing here.
  GameScr::st().vNpc.addElement(std::make_shared<Npc>(10, 1, 640, 600, 13));
  for (const auto& row : {std::pair{"k5", 5}, std::pair{"k 5", 0}}) {
    const char* line = row.first;
    const int zone = row.second;
    SendQueue::gI().clear();
    ASSERT_TRUE(chat(line));
    EXPECT_EQ(bubble(), "Chuyển Khu: " + std::to_string(zone));
    SlotUnlock unlock;
    ASSERT_TRUE(eventually([&] {
      return locked(slot, [&] {
        for (const Sent& m : sent())
          if (m.command == 28) return m.payload == Buf{static_cast<uint8_t>(zone), 0xFF};
        return false;
      });
    })) << line;
    // The zone change waits for the map to change. The signal and the moving clock let its runner
    // finish, and the next row must not begin while one is still alive.
    locked(slot, [] { TileMap::signalMapChange(); });
    ASSERT_TRUE(eventually([&] {
      clock->advanceWaiting(50);
      return liveAutoRunners() == 0;
    }));
  }
  me().chatPopup.reset();
  // A map number that leads nowhere is still consumed, but it starts no journey and shows nothing;
  // "npc99" behaves alike.
  ASSERT_TRUE(chat("gm5000"));
  EXPECT_EQ(bubble(), "");
  EXPECT_FALSE(TileMap::st().journeyBusy);
  ASSERT_TRUE(chat("npc99"));
  EXPECT_EQ(bubble(), "");
  ASSERT_TRUE(chat("npc7"));
  EXPECT_EQ(bubble(), "Act NPC: Npc 7");
}

}  // namespace
}  // namespace qel::test
