// The dialog answers of the canvas: for every action, with its argument, the typed texts and the
// world it meets, the requests queued (bytes through the real request catalogue and the slot's
// send queue), the dialog left shown or closed, the notices posted and the failures.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/HostTestSupport.h"
#include "net/service_golden.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/MyVector.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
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

using test::bytes;
using test::cat;
using test::hx;
using test::Sent;
using test::show;
using test::utf;

// One row of a test table: what the answer is given, and what must hold afterwards. A row sets its
// members by name in the order declared here, so moving a member breaks the tables. An omitted
// sent, log or notices means that list must be empty, not that it goes unchecked. shown has no
// usable default: shown() does not return an empty text, so a row that leaves it out fails.
struct Answer {
  std::string name{};
  int id = 0;
  std::any arg{};
  std::function<void()> given{};       // typed texts and world state
  std::vector<Sent> sent{};            // requests queued, oldest first
  std::vector<std::string> log{};      // standard dialogs asked for; "END" is a close
  std::string shown{};                 // the dialog current afterwards
  bool fails = false;                  // the answer throws GameError
  std::vector<std::string> notices{};  // personal notices posted
  std::function<void()> then{};        // further checks
};

// Looks the state up on each call instead of keeping it. runAnswers makes a new Slot for every
// row, so a reference saved in one row's lambda and used in a later row would point at a slot that
// is gone.
GameCanvasState& C() {
  return GameCanvas::st();
}
// The texts of a slot that has not switched its language.
const TextTable& T() {
  // Names the language directly because the tables call this while they are being built, before
  // runAnswers has made a slot whose chosen language could be asked for.
  return mResources::vietnamese();
}

// World set-up helpers.
void type(const std::string& s) {
  // Rows rely on setText keeping a text longer than the field's limit. Unlocking types " 123456 ",
  // eight characters against the limit of 6 from prepareSlot, and still expects the whole code to
  // be sent.
  C().inputDlg->tfInput->setText(s);
}
// Fills the two-field dialog without making it current. A row that needs it on screen sets
// currentDialog itself; the greeting card rows do not, and their texts are still read from here.
void type2(const std::string& a, const std::string& b) {
  C().input2Dlg->tfInput->setText(a);
  C().input2Dlg->tfInput2->setText(b);
}
// Gives the player a focused character whose template id ends up in the menu requests: 33 is sent
// as the short 00 21. It writes to the current slot's Char, so it belongs in a row's given and not
// in the table itself. The character is returned so that the test can look at its chat bubble
// later.
std::shared_ptr<Npc> focusNpc(int templateId) {
  auto npc = std::make_shared<Npc>();
  npc->template_ = std::make_shared<NpcTemplate>();
  npc->template_->npcTemplateId = templateId;
  Char::gI().npcFocus = npc;
  return npc;
}
// The selected entry is part of the menu requests. With the 2 set by prepareSlot, a menu answer to
// template 33 is 00 21 02 00.
void select(int s) {
  C().menu->menuSelectedItem = s;
}
// A character known by its id alone, which is what the challenge requests send: someone(9) becomes
// 00 00 00 09.
std::shared_ptr<Char> someone(int id) {
  auto ch = std::make_shared<Char>();
  ch->charID = id;
  return ch;
}
// Converts to std::string before boxing. std::any keeps the exact type it is given, so a plain
// literal would be stored as a const char* and a cast to std::string would fail.
std::any text(const char* s) {
  return std::string(s);
}
// Boxes a real 16-bit value, since a bare 7 in a row would be boxed as an int. The menu entry rows
// cover both boxes: 300 gives 01 2C either way, while the int 70000 does not fit a short and
// fails.
std::any shortBox(int v) {
  return static_cast<int16_t>(v);
}
// Boxes a MyVector whose elements are boxes themselves. Both order and types count: the SMS answer
// takes a short followed by a text, and fails with the two swapped or with the text left out.
std::any list(std::initializer_list<std::any> elements) {
  MyVector<std::any> v;
  for (const std::any& e : elements) v.addElement(e);
  return v;
}

// What is current: "none", "input", "input2", "msg" or "other".
std::string shown() {
  // Compares pointers, so a dialog counts as the known one only if it is the very object
  // prepareSlot made. The null test comes first because a missing current dialog would otherwise
  // equal a dialog pointer that is not set.
  const auto& c = C();
  if (!c.currentDialog) return "none";
  if (c.currentDialog == c.inputDlg) return "input";
  if (c.currentDialog == c.input2Dlg) return "input2";
  if (c.currentDialog == c.msgdlg) return "msg";
  return "other";
}

// Reads a snapshot, so the waiting list stays as it was. Speed and font are checked here for every
// notice, which lets the rows list texts alone. The checks are EXPECT because an ASSERT cannot be
// used in a function that returns a value.
std::vector<std::string> notices() {
  std::vector<std::string> out;
  for (const auto& n : InfoMe::st().infoWaitToShow.snapshot()) {
    EXPECT_EQ(n->speed, 20);
    EXPECT_EQ(n->f, &mFont::tahoma_7_yellow());
    out.push_back(n->s);
  }
  return out;
}

// A slot with its canvas, message and input dialogs, screens and menu; the one-field input
// dialog is current and both input dialogs' fields are limited to 6.
void prepareSlot() {
  // The starting values are picked so that a change shows. With the one-field dialog current,
  // "input" afterwards means that the answer left it open and "none" that it was closed. With the
  // limits at 6, a field that was reset to 500 can be told from one that was not touched.
  auto& c = C();
  test::setCanvasSize(512, 300);
  MotherCanvas::gI().zoomLevel = 2;
  mScreen::st().cmdH = 26;
  // The object that perform is called on. Rows also compare it with the actionListener of the
  // commands an answer creates, so those must point back to this same instance.
  c.instance = std::make_shared<GameCanvas>();
  c.msgdlg = std::make_shared<MsgDlg>();
  c.inputDlg = std::make_shared<InputDlg>();
  c.input2Dlg = std::make_shared<Input2Dlg>();
  c.languageScr = std::make_shared<test::CountingScreen>();
  c.selectsvScr = std::make_shared<test::CountingScreen>();
  c.currentScreen = std::make_shared<test::CountingScreen>();
  c.inputDlg->tfInput->maxTextLenght = 6;
  c.input2Dlg->tfInput->maxTextLenght = 6;
  c.input2Dlg->tfInput2->maxTextLenght = 6;
  c.currentDialog = c.inputDlg;
  // Goes through C().menu, which is not created here and so has to come with the slot. Rows count
  // on this 2: it is the choice byte in the menu requests and the argument carried by the
  // sub-menu's entries.
  select(2);
}

// Runs each row in a world of its own: a temporary home, then a slot, then the scope that makes it
// current, released in the reverse order. Nothing a row types, queues or opens reaches the next
// one, so rows can be added or moved freely. The checks, including then, run while the scope is
// still open, because they read the slot's state.
void runAnswers(const std::vector<Answer>& table) {
  for (const Answer& a : table) {
    SCOPED_TRACE(a.name + " (" + std::to_string(a.id) + ")");
    test::TempHome home;
    Slot slot(0);
    SlotScope scope(slot);
    prepareSlot();
    // Runs after prepareSlot so that a row can override the common set-up, such as the current
    // dialog or a field's limit.
    if (a.given) a.given();
    // Drops what the set-up logged. The "cancel" row opens a yes/no question in its given, and
    // without this line that question would stand before the expected "END".
    C().dialogLog.clear();
    bool failed = false;
    try {
      C().instance->perform(a.id, a.arg);
    } catch (const GameError&) {
      failed = true;
    }
    // A failing answer still goes through the checks below. They show how far it got before the
    // throw, such as a dialog already closed with no request queued.
    EXPECT_EQ(failed, a.fails);
    EXPECT_EQ(test::queued(), show(a.sent));
    EXPECT_EQ(C().dialogLog, a.log);
    EXPECT_EQ(shown(), a.shown);
    EXPECT_EQ(notices(), a.notices);
    if (a.then) a.then();
  }
}

// The log of an answer that closes the dialog through the standard close, once. Some answers end
// with no dialog but an empty log, such as 8881, 8882 and 8891; they drop it without that close,
// and the rows keep the two apart.
const std::vector<std::string> kClosed{"END"};

TEST(DialogAnswers, ScreensAndTheSystem) {
  // Declared outside the table because the exit hook writes to it through a reference from inside
  // a row.
  int exitStatus = 0;
  runAnswers({
      {.name = "language screen",
       .id = 8880,
       .log = kClosed,
       .shown = "none",
       .then =
           [] {
             EXPECT_EQ(C().currentScreen, C().languageScr);
             // The logged close puts the field's limit back to 500 from the 6 of prepareSlot. The
             // link row below drops the dialog without an "END" and keeps the 6.
             EXPECT_EQ(C().inputDlg->tfInput->maxTextLenght, 500);
           }},
      {.name = "a link only drops the dialog",
       .id = 8881,
       .arg = text("http://example.invalid/"),
       .shown = "none",
       .then = [] { EXPECT_EQ(C().inputDlg->tfInput->maxTextLenght, 6); }},
      {.name = "a link that is not a text", .id = 8881, .arg = 5, .shown = "input", .fails = true},
      {.name = "no link", .id = 8881, .shown = "input", .fails = true},
      {.name = "close", .id = 8882, .shown = "none"},
      {.name = "SMS yes sends nothing",
       .id = 8883,
       .arg = list({std::any(static_cast<int16_t>(8085)), std::any(std::string("DK"))}),
       .shown = "none"},
      {.name = "SMS yes with the elements swapped",
       .id = 8883,
       .arg = list({std::any(std::string("DK")), std::any(static_cast<int16_t>(8085))}),
       .shown = "input",
       .fails = true},
      {.name = "SMS yes with one element",
       .id = 8883,
       .arg = list({std::any(static_cast<int16_t>(8085))}),
       .shown = "input",
       .fails = true},
      {.name = "server selection",
       .id = 8884,
       .log = kClosed,
       .shown = "none",
       .then = [] { EXPECT_EQ(C().currentScreen, C().selectsvScr); }},
      {.name = "exit",
       .id = 8885,
       .given = [&] { QEL::setExitForTests([&](int s) { exitStatus = s; }); },
       .shown = "input",
       .then =
           [&] {
             // The status is checked once the pending requests have run, and -1 must have reached
             // the hook by then. The hook is taken out at the end because it refers to exitStatus,
             // a local of this test that would be gone for a later exit.
             QEL::runRequests();
             EXPECT_EQ(exitStatus, -1);
             QEL::setExitForTests(nullptr);
           }},
      {.name = "unverified account",
       .id = 8886,
       .log = {"YESNO8880/8882:" + T().NEW_ACC_ARLET},
       .shown = "msg",
       .then =
           [] {
             const MsgDlg& d = *C().msgdlg;
             // Guards the reads below against a null command. An ASSERT inside a lambda leaves
             // just that lambda, so the remaining rows of the table still run.
             ASSERT_TRUE(d.left && d.right);
             EXPECT_EQ(d.left->caption, T().COUNTINUE);
             EXPECT_EQ(d.left->idAction, 8880);
             EXPECT_EQ(d.center, nullptr);
             EXPECT_EQ(d.right->caption, T().NO);
             EXPECT_EQ(d.right->idAction, 8882);
             EXPECT_EQ(d.left->actionListener, C().instance);
             EXPECT_EQ(d.right->actionListener, C().instance);
           }},
      {.name = "server question yes",
       .id = 8890,
       .arg = 7,
       .sent = {{107, hx("07")}},
       .log = kClosed,
       .shown = "none"},
      {.name = "server question yes with a byte box",
       .id = 8890,
       .arg = std::any(static_cast<int8_t>(9)),
       .sent = {{107, hx("09")}},
       .log = kClosed,
       .shown = "none"},
      {.name = "server question yes without its id: closed, nothing sent",
       .id = 8890,
       .log = kClosed,
       .shown = "none",
       .fails = true},
      {.name = "server question no", .id = 8891, .sent = {{107, hx("00")}}, .shown = "none"},
      {.name = "client type screen",
       .id = 11792,
       .shown = "input",
       .then =
           [] { EXPECT_NE(std::dynamic_pointer_cast<TypeClientScr>(C().currentScreen), nullptr); }},
      {.name = "not an action", .id = 88844, .shown = "input"},
      {.name = "action 0", .id = 0, .arg = text("x"), .shown = "input"},
  });
}

// Ids travel as four bytes, high byte first: 77 is 00 00 00 4D. The failing rows pin down the
// order of steps. Party accept and the challenge close the dialog before they read the argument,
// so a wrong one leaves it closed; party cancel reads the id first, so without one the dialog
// stays open and nothing is logged.
TEST(DialogAnswers, Invitations) {
  runAnswers({
      {.name = "party accept",
       .id = 8887,
       .arg = 77,
       .sent = {{80, hx("00 00 00 4D")}},
       .log = kClosed,
       .shown = "none"},
      {.name = "party accept with a text: closed first",
       .id = 8887,
       .arg = text("77"),
       .log = kClosed,
       .shown = "none",
       .fails = true},
      {.name = "party cancel",
       .id = 8888,
       .arg = 77,
       .sent = {{81, hx("00 00 00 4D")}},
       .log = kClosed,
       .shown = "none"},
      {.name = "party cancel without id: still open", .id = 8888, .shown = "input", .fails = true},
      {.name = "party request accepted",
       .id = 8889,
       .arg = text("Nam"),
       .sent = {{24, utf("Nam")}},
       .log = kClosed,
       .shown = "none"},
      {.name = "trade",
       .id = 88810,
       .arg = 5,
       .sent = {{44, hx("00 00 00 05")}},
       .log = kClosed,
       .shown = "none"},
      {.name = "trade refused", .id = 88811, .sent = {{56, {}}}, .log = kClosed, .shown = "none"},
      {.name = "challenge",
       .id = 88812,
       .arg = std::any(someone(9)),
       .sent = {{66, hx("00 00 00 09")}},
       .log = kClosed,
       .shown = "none"},
      {.name = "challenge with an id in place of the character",
       .id = 88812,
       .arg = 9,
       .log = kClosed,
       .shown = "none",
       .fails = true},
      {.name = "clan invitation",
       .id = 88830,
       .arg = 3,
       .sent = {{-30, bytes({-62, 0, 0, 0, 3})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "clan request",
       .id = 88831,
       .arg = 4,
       .sent = {{-30, bytes({-60, 0, 0, 0, 4})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "dungeon challenge",
       .id = 88840,
       .arg = std::any(someone(2)),
       .sent = {{99, hx("00 00 00 02")}},
       .log = kClosed,
       .shown = "none"},
      {.name = "arena challenge",
       .id = 88841,
       .arg = std::any(someone(2)),
       .sent = {{106, hx("00 00 00 02")}},
       .log = kClosed,
       .shown = "none"},
      {.name = "clan battlefield stays open",
       .id = 88842,
       .sent = {{-28, bytes({-68})}},
       .shown = "input"},
  });
}

TEST(DialogAnswers, NonPlayerCharacterMenus) {
  // Shared by the rows through the lambdas' references and replaced by each row that calls
  // focused. A row that uses emptyBubble therefore has to use focused as its given, or it would
  // look at the character of an earlier row.
  std::shared_ptr<Npc> npc;
  auto focused = [&] { npc = focusNpc(33); };
  auto emptyBubble = [&] {
    // Checks the focus as well as the bubble before either is read, since a null in one of them
    // would crash the test instead of failing it.
    ASSERT_TRUE(npc && npc->chatPopup);
    EXPECT_EQ(npc->chatPopup->says, mFont::tahoma_7_red().wrapText("", 54));  // the wrap of no text
    EXPECT_EQ(npc->chatPopup->delay, 1);
  };
  runAnswers({
      {.name = "menu answer",
       .id = 88817,
       .given = focused,
       .sent = {{29, hx("00 21 02 00")}},
       .shown = "input"},
      {.name = "menu answer without a focus sends template 0",
       .id = 88817,
       .sent = {{29, hx("00 00 02 00")}},
       .shown = "input"},
      {.name = "menu entry closes the alert",
       .id = 88819,
       .arg = shortBox(300),
       .given =
           [] {
             // Opens the alert and the trade window with contents, so that the checks in then can
             // see them cleared. With these open, closing adds request 57 after the menu entry's
             // 34; the next row opens neither and expects 34 alone.
             GameScr& scr = GameScr::gI();
             GameScr::st().isPaintAlert = true;
             GameScr::st().isPaintTrade = true;
             scr.textsTitle = "T";
             scr.texts = {"a"};
             scr.center = std::make_shared<Command>("c", nullptr, 1);
             Char::gI().cHP = 100;  // alive: closing leaves no exhausted key
           },
       .sent = {{34, hx("01 2C")}, {57, {}}},
       .shown = "input",
       .then =
           [] {
             GameScr& scr = GameScr::gI();
             EXPECT_FALSE(GameScr::st().isPaintAlert);
             EXPECT_TRUE(scr.textsTitle.empty());
             EXPECT_TRUE(scr.texts.empty());
             EXPECT_EQ(scr.center, nullptr);
             EXPECT_FALSE(GameScr::st().isPaintTrade);
           }},
      {.name = "menu entry with an int box that fits a short",
       .id = 88819,
       .arg = 300,
       .sent = {{34, hx("01 2C")}},
       .shown = "input"},
      {.name = "menu entry too large for a short",
       .id = 88819,
       .arg = 70000,
       .shown = "input",
       .fails = true},
      {.name = "sub-menu of three entries",
       .id = 88820,
       .arg = std::any(std::vector<std::string>{"Hỏi", "A", "B"}),
       .given = focused,
       .shown = "input",
       .then =
           [] {
             const Menu& m = *C().menu;
             ASSERT_TRUE(m.showMenu);
             auto items = m.menuItems->snapshot();
             // Three texts give two entries: the first, "Hỏi", is not offered as a choice. The
             // count is asserted before items[0] and items[1] are indexed.
             ASSERT_EQ(items.size(), 2u);
             EXPECT_EQ(items[0]->caption, "A");
             EXPECT_EQ(items[1]->caption, "B");
             for (const auto& i : items) {
               EXPECT_EQ(i->idAction, 88821);
               // Each entry carries the choice made in the first menu, here the 2 from
               // prepareSlot. When an entry is picked, 88821 sends that argument first and the new
               // selection second: argument 4 with selection 2 gives 00 21 04 02.
               EXPECT_EQ(std::any_cast<int>(i->p), 2);
               EXPECT_EQ(i->actionListener, C().instance);
               EXPECT_EQ(i->w, 70);
               EXPECT_EQ(i->h, 26);
             }
           }},
      {.name = "sub-menu of one entry answers at once",
       .id = 88820,
       .arg = std::any(std::vector<std::string>{"Hỏi"}),
       .given = focused,
       .sent = {{29, hx("00 21 02 00")}},
       .shown = "input",
       .then = emptyBubble},
      {.name = "sub-menu without a focus does nothing",
       .id = 88820,
       .arg = text("not even a list"),
       .shown = "input"},
      {.name = "sub-menu that is not a text array",
       .id = 88820,
       .arg = text("x"),
       .given = focused,
       .shown = "input",
       .fails = true},
      {.name = "second-level choice",
       .id = 88821,
       .arg = 4,
       .given = focused,
       .sent = {{29, hx("00 21 04 02")}},
       .shown = "input",
       .then = emptyBubble},
      {.name = "second-level choice without a focus",
       .id = 88821,
       .arg = 4,
       .sent = {{29, hx("00 00 04 02")}},
       .shown = "input"},
      {.name = "menu closed",
       .id = 88822,
       .given = focused,
       .sent = {{29, hx("00 21 02 00")}},
       .shown = "input",
       .then = emptyBubble},
  });
}

TEST(DialogAnswers, TypedAnswers) {
  // Returns a set-up with 1000 coins owned, the limit the clan deposit is judged against. 1000 is
  // still sent, as 00 00 03 E8, while 1001 and -1 bring the notice. "5a" and an empty text close
  // the dialog with no request and no notice.
  auto coins = [](const char* typed) {
    return [typed] {
      Char::gI().xu = 1000;
      type(typed);
    };
  };
  // A bag with two empty cells and a stack of 10 at index 2. The split rows show the order of the
  // tests: the text must be a number, then 0 is refused, and then the cell is looked up. So 0 of
  // index 7 gives the amount message, while 3 of index 7 fails. From the stack of 10, 9 can be
  // split off but not 10.
  auto bag = [](const char* typed) {
    return [typed] {
      auto it = std::make_shared<Item>();
      it->quantity = 10;
      Char::gI().arrItemBag = {nullptr, nullptr, it};
      type(typed);
    };
  };
  // The lucky draw's stake with 1,000 coins owned goes exactly as typed, blanks, nothing or
  // more than the coins alike: the server judges it.
  auto stake = [](const char* typed) {
    return [typed] {
      Char::gI().xu = 1000;
      // Sent as the last byte of the stake, the 03 after the typed text.
      GameScr::st().typeVXMM = 3;
      C().inputDlg->tfInput->maxTextLenght = 40;
      type(typed);
    };
  };
  std::vector<Answer> stakes;
  // The set-ups run later, inside runAnswers, and hold just the pointer. That is enough because
  // the texts are literals, which live as long as the program.
  for (const char* typed : {"", " 500 ", "500", "1001", "-5"})
    stakes.push_back({.name = std::string("stake sent: '") + typed + "'",
                      .id = 1700,
                      .given = stake(typed),
                      .sent = {{92, cat({hx("00 64"), utf(typed), hx("03")})}},
                      .log = kClosed,
                      .shown = "none"});
  runAnswers(stakes);

  runAnswers({
      {.name = "text box",
       .id = 88818,
       .arg = shortBox(7),
       .given = [] { type("abc"); },
       .sent = {{92, cat({hx("00 07"), utf("abc")})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "rename with an empty name stays", .id = 88829, .arg = 12, .shown = "input"},
      {.name = "rename",
       .id = 88829,
       .arg = 12,
       .given = [] { type("Hoa"); },
       .sent = {{-28, cat({bytes({-97, 0, 0, 0, 12}), utf("Hoa")})}},
       .log = {"WAIT:" + T().PLEASEWAIT},
       .shown = "msg"},
      {.name = "clan notice empty", .id = 88832, .log = kClosed, .shown = "none"},
      {.name = "clan notice",
       .id = 88832,
       .given = [] { type("hi"); },
       .sent = {{-28, cat({bytes({-95}), utf("hi")})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "clan coins in",
       .id = 88833,
       .given = coins("500"),
       .sent = {{-28, cat({bytes({-90}), hx("00 00 01 F4")})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "clan coins in, all of them",
       .id = 88833,
       .given = coins("1000"),
       .sent = {{-28, cat({bytes({-90}), hx("00 00 03 E8")})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "clan coins in, more than owned",
       .id = 88833,
       .given = coins("1001"),
       .log = kClosed,
       .shown = "none",
       .notices = {T().NOT_ENOUGH_XU}},
      {.name = "clan coins in, negative",
       .id = 88833,
       .given = coins("-1"),
       .log = kClosed,
       .shown = "none",
       .notices = {T().NOT_ENOUGH_XU}},
      {.name = "clan coins in, not a number",
       .id = 88833,
       .given = coins("5a"),
       .log = kClosed,
       .shown = "none"},
      {.name = "clan coins in, empty",
       .id = 88833,
       .given = coins(""),
       .log = kClosed,
       .shown = "none"},
      {.name = "clan coins out",
       .id = 88834,
       .given = [] { type("5"); },
       .sent = {{-28, bytes({-89, 0, 0, 0, 5})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "clan coins out, 0",
       .id = 88834,
       .given = [] { type("0"); },
       .log = kClosed,
       .shown = "none"},
      {.name = "clan coins out, not a number",
       .id = 88834,
       .given = [] { type("x"); },
       .log = kClosed,
       .shown = "none"},
      {.name = "split",
       .id = 88835,
       .arg = text("2"),
       .given = bag("9"),
       .sent = {{-28, bytes({-85, 2, 0, 0, 0, 9})}},
       .shown = "none"},
      {.name = "split the whole stack",
       .id = 88835,
       .arg = text("2"),
       .given = bag("10"),
       .log = {"OK:" + T().INVALID_NUMSPLIT},
       .shown = "msg"},
      {.name = "split nothing",
       .id = 88835,
       .arg = text("2"),
       .given = bag("0"),
       .log = {"OK:" + T().INVALID_NUMSPLIT},
       .shown = "msg"},
      {.name = "split nothing of a missing index",
       .id = 88835,
       .arg = text("7"),
       .given = bag("0"),
       .log = {"OK:" + T().INVALID_NUMSPLIT},
       .shown = "msg"},
      {.name = "split an amount that is not a number",
       .id = 88835,
       .arg = text("2"),
       .given = bag("x"),
       .log = {"OK:" + T().invalidValueNotice},
       .shown = "msg"},
      {.name = "split an empty amount",
       .id = 88835,
       .arg = text("2"),
       .given = bag(""),
       .log = {"OK:" + T().invalidValueNotice},
       .shown = "msg"},
      {.name = "split an index outside the bag",
       .id = 88835,
       .arg = text("7"),
       .given = bag("3"),
       .shown = "none",
       .fails = true},
      {.name = "split an empty bag cell",
       .id = 88835,
       .arg = text("0"),
       .given = bag("3"),
       .shown = "none",
       .fails = true},
      {.name = "clan item to nobody",
       .id = 88843,
       .log = {"END", "OK:" + T().invalidValueNotice},
       .shown = "msg"},
      {.name = "clan item",
       .id = 88843,
       .given =
           [] {
             // The selected index becomes the byte 5 ahead of the receiver's name in the request.
             GameScr::st().indexSelect = 5;
             type("Ba");
           },
       .sent = {{-28, cat({bytes({-61, 5}), utf("Ba")})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "captcha",
       .id = 888181,
       .arg = shortBox(9),
       .given =
           [] {
             // Stands for a captcha being shown. What matters is that it is not null, so that the
             // check in then can see the answer clear it.
             C().testCapcha = std::make_shared<int>(1);
             type("ab12");
           },
       .sent = {{118, cat({utf("ab12"), hx("00 09")})}},
       .log = kClosed,
       .shown = "none",
       .then = [] { EXPECT_EQ(C().testCapcha, nullptr); }},
      {.name = "top-up card",
       .id = 88816,
       .given =
           [] {
             // Makes the two-field dialog current, so that the close acts on it and not on the
             // one-field dialog from prepareSlot.
             C().currentDialog = C().input2Dlg;
             type2("SR01", "123456789");
           },
       .sent = {{-28, cat({bytes({-99}), utf("SR01"), utf("123456789")})}},
       .log = kClosed,
       .shown = "none",
       .then =
           [] {
             // Closing empties the second field and sets its limit back to 500, while the first
             // field keeps its text. The texts must be read before the close, since the request
             // still carries the whole "123456789".
             EXPECT_EQ(C().input2Dlg->tfInput->text, "SR01");
             EXPECT_EQ(C().input2Dlg->tfInput2->text, "");
             EXPECT_EQ(C().input2Dlg->tfInput2->maxTextLenght, 500);
           }},
      {.name = "greeting card",
       .id = 1608,
       .given = [] { type2("Lan", "Chúc mừng"); },
       .sent = {{-21, cat({utf("Lan Chúc mừng"), hx("00")})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "greeting card, second kind",
       .id = 16081,
       .given = [] { type2("Lan", "Chúc"); },
       .sent = {{-21, cat({utf("Lan Chúc"), hx("01")})}},
       .log = kClosed,
       .shown = "none"},
  });
}

TEST(DialogAnswers, AccountProtection) {
  // Used after accepted and refused codes alike: the typed code must not stay in the field once
  // the answer is done.
  auto fieldEmptied = [] { EXPECT_EQ(C().inputDlg->tfInput->text, ""); };
  auto fieldsEmptied = [] {
    EXPECT_EQ(C().input2Dlg->tfInput->text, "");
    EXPECT_EQ(C().input2Dlg->tfInput2->text, "");
  };
  // The code rules are tried in a fixed order, one message for each: six characters, then digits,
  // then a first digit other than 0. "+12345" has six characters and would pass as a number, yet
  // the sign is refused. The row with other digits is twelve bytes in UTF-8 but gets the second
  // message, so the length is counted in characters and only 0 to 9 pass as digits.
  auto activate = [](const char* code) { return [code] { type(code); }; };
  // Old code first, new code second, and the request keeps that order: 123456 and 654321 go as 00
  // 01 E2 40 and 00 09 FB F1. Both are held to the same rules, so a short old code or a new one
  // starting with 0 stops the change.
  auto change = [](const char* a, const char* b) {
    return [a, b] {
      C().currentDialog = C().input2Dlg;
      type2(a, b);
    };
  };
  const std::string pass1 = "OK:" + T().ALERT_PRIVATE_PASS_1,
                    pass2 = "OK:" + T().ALERT_PRIVATE_PASS_2,
                    pass3 = "OK:" + T().ALERT_PRIVATE_PASS_3;
  runAnswers({
      {.name = "ask for the code",
       .id = 88836,
       .given = [] { C().currentDialog = C().msgdlg; },
       .shown = "input",
       .then =
           [] {
             // The row starts with the message dialog current, so "input" here shows that the
             // answer opened this dialog. Its middle command leads to 888361, the activation
             // tested in the next rows.
             const InputDlg& d = *C().inputDlg;
             EXPECT_EQ(d.tfInput->maxTextLenght, 6);
             EXPECT_EQ(d.tfInput->inputType, TField::kPassword);
             ASSERT_TRUE(d.center);
             EXPECT_EQ(d.center->caption, T().ACCEPT);
             EXPECT_EQ(d.center->idAction, 888361);
             EXPECT_EQ(d.center->actionListener, C().instance);
           }},
      {.name = "activate",
       .id = 888361,
       .given = activate("123456"),
       .sent = {{-28, cat({bytes({-105}), hx("00 01 E2 40")})}},
       .log = kClosed,
       .shown = "none",
       .then = fieldEmptied},
      {.name = "activate with five digits",
       .id = 888361,
       .given = activate("12345"),
       .log = {"END", pass1},
       .shown = "msg",
       .then = fieldEmptied},
      {.name = "activate with seven digits",
       .id = 888361,
       .given = activate("1234567"),
       .log = {"END", pass1},
       .shown = "msg"},
      {.name = "activate with six letters",
       .id = 888361,
       .given = activate("abcdef"),
       .log = {"END", pass2},
       .shown = "msg"},
      {.name = "activate with a sign",
       .id = 888361,
       .given = activate("+12345"),
       .log = {"END", pass2},
       .shown = "msg"},
      {.name = "activate with other digits",
       .id = 888361,
       .given = activate("١٢٣٤٥٦"),
       .log = {"END", pass2},
       .shown = "msg"},
      {.name = "activate with a first digit 0",
       .id = 888361,
       .given = activate("012345"),
       .log = {"END", pass3},
       .shown = "msg"},
      {.name = "unlock",
       .id = 88837,
       .given = activate(" 123456 "),
       .sent = {{-28, cat({bytes({-103}), hx("00 01 E2 40")})}},
       .log = kClosed,
       .shown = "none",
       .then = fieldEmptied},
      {.name = "unlock with letters",
       .id = 88837,
       .given = activate("abc"),
       .log = kClosed,
       .shown = "none"},
      {.name = "change",
       .id = 88838,
       .given = change("123456", " 654321"),
       .sent = {{-28, cat({bytes({-104}), hx("00 01 E2 40 00 09 FB F1")})}},
       .log = kClosed,
       .shown = "none",
       .then = fieldsEmptied},
      {.name = "change from 100000",
       .id = 88838,
       .given = change("100000", "999999"),
       .sent = {{-28, cat({bytes({-104}), hx("00 01 86 A0 00 0F 42 3F")})}},
       .log = kClosed,
       .shown = "none"},
      {.name = "change with a short old code",
       .id = 88838,
       .given = change("12345", "654321"),
       .log = {"END", pass1},
       .shown = "msg",
       .then = fieldsEmptied},
      {.name = "change to a code with a first 0",
       .id = 88838,
       .given = change("123456", "012345"),
       .log = {"END", pass3},
       .shown = "msg"},
      {.name = "change with letters",
       .id = 88838,
       .given = change("abcdef", "123456"),
       .log = {"END", pass2},
       .shown = "msg"},
      {.name = "ask before cancelling",
       .id = 88839,
       .given = activate("123456"),
       .log = {"END", "YESNO888391/8882:" + T().CANCEL_PROTECT},
       .shown = "msg",
       .then =
           [] {
             const MsgDlg& d = *C().msgdlg;
             ASSERT_TRUE(d.left);
             // The field is emptied when the question opens, so the code travels on the yes
             // command. It is a text, the form 888391 needs: the rows below show that a number box
             // closes the dialog and sends nothing.
             EXPECT_EQ(std::any_cast<std::string>(d.left->p), "123456");
             EXPECT_EQ(C().inputDlg->tfInput->text, "");
           }},
      {.name = "ask before cancelling, a wrong code",
       .id = 88839,
       .given = activate("12a456"),
       .log = kClosed,
       .shown = "none",
       .notices = {T().ALERT_PRIVATE_PASS_4}},
      {.name = "cancel",
       .id = 888391,
       .arg = text("123456"),
       .given = [] { GameCanvas::startYesNoDlg("?", 888391, std::string("123456"), 8882); },
       .sent = {{-28, cat({bytes({-102}), hx("00 01 E2 40")})}},
       .log = kClosed,
       .shown = "none",
       .then =
           [] {
             // The code does not stay behind on the question's commands.
             EXPECT_FALSE(C().msgdlg->left->p.has_value());
             EXPECT_FALSE(C().msgdlg->center->p.has_value());
           }},
      {.name = "cancel with a number box",
       .id = 888391,
       .arg = 123456,
       .log = kClosed,
       .shown = "none"},
      {.name = "cancel with a text that is not a number",
       .id = 888391,
       .arg = text("12 456"),
       .log = kClosed,
       .shown = "none"},
  });
}

TEST(DialogAnswers, ItemsAndTextMessages) {
  // The null in the middle stands for an empty place in the list. It is skipped and not sent as a
  // byte, so the requests hold the two indexes alone, 03 07.
  auto items = [] {
    auto a = std::make_shared<Item>(), b = std::make_shared<Item>();
    a->indexUI = 3;
    b->indexUI = 7;
    return std::any(Service::ItemList{a, nullptr, b});
  };
  // The log of an answer that just opens a message box. There is no "END" before it, because the
  // message takes the current dialog's place without a close.
  auto ok = [](const std::string& s) { return std::vector<std::string>{"OK:" + s}; };
  runAnswers({
      {.name = "refine",
       .id = 88813,
       .arg = items(),
       .sent = {{19, hx("03 07")}},
       .log = {"END", "REQWAIT:" + T().PLEASEWAIT},
       .shown = "msg"},
      {.name = "refine and lock",
       .id = 88814,
       .arg = items(),
       .sent = {{20, hx("03 07")}},
       .log = {"END", "REQWAIT:" + T().PLEASEWAIT},
       .shown = "msg"},
      {.name = "refine without items: closed first",
       .id = 88813,
       .arg = 1,
       .log = kClosed,
       .shown = "none",
       .fails = true},
      {.name = "upgrade confirmation",
       .id = 88815,
       .shown = "input",
       .then = [] { EXPECT_NE(GameScr::st().instance, nullptr); }},
      {.name = "destiny-stone upgrade",
       .id = 88915,
       .shown = "input",
       .then = [] { EXPECT_NE(GameScr::st().instance, nullptr); }},
      {.name = "message sent", .id = 88823, .log = ok(T().SENTMSG), .shown = "msg"},
      {.name = "message not sendable", .id = 88824, .log = ok(T().NOSENDMSG), .shown = "msg"},
      {.name = "message sent 1", .id = 88825, .log = ok(T().SENT_SUCCESS1), .shown = "msg"},
      {.name = "message not sent", .id = 88826, .log = ok(T().NOT_SENT_SUCCESS), .shown = "msg"},
      {.name = "message sent 2", .id = 88827, .log = ok(T().SENT_SUCCESS2), .shown = "msg"},
      {.name = "message failed", .id = 88828, .log = ok(T().SENT_UNSUCCESS), .shown = "msg"},
  });
}

// An answer that fails inside the frame update is printed there; the slot goes on.
TEST(DialogAnswers, AFailedAnswerIsCaughtByTheSlotUpdate) {
  test::TempHome home;
  Slot slot(0);
  SlotScope scope(slot);
  prepareSlot();
  auto& c = C();
  c.bRun = true;
  c.lastActionTime = Clock::now();
  // Party accept with no argument on the middle command, a failure once its id is read. Here it is
  // reached through the key press and update() instead of a direct perform, so the catch under
  // test is the slot's own.
  c.msgdlg->setInfo("?", nullptr, GameCanvas::command("OK", 8887), nullptr);
  c.currentDialog = c.msgdlg;
  c.keyPressedz[5] = true;
  LogCapture log;
  c.instance->update();
  EXPECT_TRUE(log.errHas("command argument is not a number"));
  EXPECT_EQ(c.currentDialog, nullptr);  // closed before the argument was read
  EXPECT_TRUE(SendQueue::gI().empty());
  // The tick still advanced, so the failure did not keep the update from counting its frame.
  EXPECT_EQ(c.gameTick, 1);
}

}  // namespace
}  // namespace qel
