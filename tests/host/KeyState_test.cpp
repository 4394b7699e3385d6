// Key presses and releases of a slot: the key arrays, sleep mode, dialogs, typed characters,
// the dialog end and the reset to login.
#include <gtest/gtest.h>

#include "host/GameCanvas.h"
#include "host/HostTestSupport.h"
#include "host/MotherCanvas.h"
#include "host/TextInput.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/InfoDlg.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/SelectServerScr.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {
namespace {

using test::CountingScreen;

// Its keyPress does not pass the code on to Dialog, so a key sent to it leaves a trace here and
// nowhere else.
class RecordingDialog : public Dialog {
 public:
  void keyPress(int keyCode) override { keys.push_back(keyCode); }
  std::vector<int> keys;
};

// Keeps what it is given without filtering, so a character missing from text was dropped on the
// canvas side.
class TypedField : public TextInputTarget {
 public:
  void typed(char32_t cp) override { text.push_back(cp); }
  std::u32string text;
};

// The slot stays bound and locked for the whole test, so the tests call the static GameCanvas
// functions and read the slot's state directly, with no lock of their own.
class KeyStateTest : public test::SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    screen = std::make_shared<CountingScreen>();
    canvas().currentScreen = screen;
    // Idle time counts from here. The manual clock is a member, so it is already in place when
    // SetUp runs, and time moves only when a test advances it.
    canvas().lastActionTime = Clock::now();
  }
  // Gives the highest pressed index, or -1 when no flag is set. The scan does not stop at the
  // first hit, so with two flags set the lower one goes unnoticed.
  int pressedIndex() {
    int found = -1;
    for (int i = 0; i < 15; ++i)
      if (canvas().keyPressedz[static_cast<size_t>(i)]) found = i;
    return found;
  }
  std::shared_ptr<CountingScreen> screen;
  ManualClockScope clock;
};

TEST_F(KeyStateTest, PressSetsTheHoldAndPressedFlagsOfItsIndex) {
  // Index -1 marks a code that sets no flag, such as the digits 49, 50 and 57, while 48 has index
  // 0.
  struct Case {
    int code, index;
  } cases[] = {{48, 0},  {-38, 2},  {-1, 2},  {1, 2},    {-3, 4},  {2, 4},    {-5, 5},
               {10, 5},  {-4, 6},   {5, 6},   {-39, 8},  {-2, 8},  {6, 8},    {42, 10},
               {35, 11}, {-21, 12}, {-6, 12}, {-22, 13}, {-7, 13}, {-26, 14}, {49, -1},
               {50, -1}, {57, -1},  {97, -1}, {0, -1},   {27, -1}};
  for (const Case& k : cases) {
    auto& c = canvas();
    c.keyPressedz.fill(false);
    c.keyHold.fill(false);
    GameCanvas::keyPressed(k.code);
    EXPECT_EQ(pressedIndex(), k.index) << k.code;
    // The hold flags are checked up to 13 only. For -26 the pressed index is 14, so this loop
    // expects all of them to stay false.
    for (int i = 0; i < 14; ++i)
      EXPECT_EQ(c.keyHold[static_cast<size_t>(i)], i == k.index) << k.code << " index " << i;
  }
  // Codes without an index reach the screen too: one key for each row of the table.
  EXPECT_EQ(screen->keys.size(), std::size(cases));
}

TEST_F(KeyStateTest, ReleaseClearsTheHoldFlagAndDigitsCountInGameOnly) {
  struct Case {
    int code;
    bool inGame;
    // The hold indices the release clears; an empty list means none. In the game 53 clears both 5
    // and 6, and elsewhere nothing. Code 27 clears 13 although its press sets no flag.
    std::vector<int> cleared;
  } cases[] = {
      {48, false, {0}},   {-38, false, {2}},  {2, false, {4}},   {10, false, {5}},
      {5, false, {6}},    {6, false, {8}},    {42, false, {10}}, {35, false, {11}},
      {-6, false, {12}},  {-22, false, {13}}, {27, false, {13}}, {55, false, {7}},
      {57, false, {9}},   {49, false, {}},    {53, false, {}},   {-26, false, {}},
      {49, true, {1}},    {50, true, {2}},    {51, true, {3}},   {52, true, {4}},
      {53, true, {5, 6}}, {54, true, {6}},    {56, true, {8}},   {55, true, {7}},
  };
  auto gameScr = std::make_shared<GameScr>();
  for (const Case& k : cases) {
    auto& c = canvas();
    GameScr::st().instance = gameScr;
    // For an in-game row the current screen is the same object that GameScr holds as its instance;
    // the other rows keep the counting screen.
    c.currentScreen = k.inGame ? std::static_pointer_cast<mScreen>(gameScr) : screen;
    // With all flags set beforehand, both a missing clear and one too many show up.
    c.keyHold.fill(true);
    // Put in by hand rather than by keyPressed, so the release clears it at once. A code from a
    // real press that no update has seen yet outlives its release, as the "pru" rows further down
    // expect.
    c.keyAsciiPress = 65;
    GameCanvas::keyReleased(k.code);
    EXPECT_EQ(c.keyAsciiPress, 0);
    for (int i = 0; i < 14; ++i) {
      bool cleared = std::count(k.cleared.begin(), k.cleared.end(), i) > 0;
      EXPECT_EQ(c.keyHold[static_cast<size_t>(i)], !cleared) << k.code << " index " << i;
    }
  }
  // With the chat line shown the in-game digits clear nothing.
  canvas().currentScreen = gameScr;
  ChatTextField::gI().isShow = true;
  canvas().keyHold.fill(true);
  GameCanvas::keyReleased(53);
  EXPECT_TRUE(canvas().keyHold[5] && canvas().keyHold[6]);
}

TEST_F(KeyStateTest, AsciiCodeStampsAndNoKeyCodeIsPrinted) {
  LogCapture log;
  auto& c = canvas();
  // Moves time away from the value SetUp stored; otherwise the check of lastActionTime would pass
  // even if the press stamped nothing.
  clock->advance(5);
  GameCanvas::keyPressed(101);
  EXPECT_EQ(c.keyAsciiPress, 101);
  EXPECT_EQ(c.lastTimePress, Clock::now());
  EXPECT_EQ(c.lastActionTime, Clock::now());
  GameCanvas::keyPressed(1);  // up: not a character-like key
  EXPECT_EQ(c.keyAsciiPress, 101);
  for (int code : {-8, 8, 13, 32, 48, 65, 122}) {
    GameCanvas::keyPressed(code);
    EXPECT_EQ(c.keyAsciiPress, code);
  }
  // The loop ended with 122, so a refused 123 shows as 122 staying in place. Code 91 is missing
  // from the loop because it toggles sleep mode.
  GameCanvas::keyPressed(123);
  EXPECT_EQ(c.keyAsciiPress, 122);
  EXPECT_EQ(log.out(), "");
}

// A screen that keeps the typed code each key update sees, and consumes it when told.
class TypedCodeScreen : public mScreen {
 public:
  void updateKey() override {
    auto& c = GameCanvas::st();
    // Noted before it is consumed, so seen holds the code as the update found it.
    seen.push_back(c.keyAsciiPress);
    if (consumes) c.keyAsciiPress = 0;
  }
  std::vector<int> seen;
  bool consumes = false;
};

TEST_F(KeyStateTest, ATypedCodeReachesTheNextUpdateEvenWhenReleasedBeforeIt) {
  struct Case {
    const char* what;
    std::string steps;  // p: press 48, r: release it, u: one update
    bool consumes;
    // One entry for each update, while after is the code left at the end. In "purpru" the first
    // release clears a code already seen, the second comes before its update, and that update
    // still sees 48 before the code goes to 0.
    std::vector<int> seen;
    int after;
  } cases[] = {
      {"a quick tap", "pru", false, {48}, 0},
      {"a quick tap, consumed", "pru", true, {48}, 0},
      {"held over two updates, then released", "puur", false, {48, 48}, 0},
      {"held and consumed", "puu", true, {48, 0}, 0},
      {"held, not consumed", "pu", false, {48}, 48},
      {"a tap after a held key's update", "purpru", false, {48, 48}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto& c = canvas();
    c.bRun = true;
    // The rows share one slot, and "held, not consumed" leaves 48 behind for the row after it.
    c.keyAsciiPress = 0;
    auto typed = std::make_shared<TypedCodeScreen>();
    typed->consumes = k.consumes;
    c.currentScreen = typed;
    for (char step : k.steps) {
      if (step == 'p') GameCanvas::keyPressed(48);
      if (step == 'r') GameCanvas::keyReleased(48);
      if (step == 'u') GameCanvas::gI().update();
    }
    EXPECT_EQ(typed->seen, k.seen);
    EXPECT_EQ(c.keyAsciiPress, k.after);
  }
}

TEST_F(KeyStateTest, SleepModeAndKey91) {
  auto& c = canvas();
  GameCanvas::keyPressed(91);  // awake: sleeps at once, the key goes no further
  EXPECT_TRUE(c.isSleeping);
  EXPECT_TRUE(screen->keys.empty());
  GameCanvas::keyPressed(91);  // asleep: wakes
  EXPECT_FALSE(c.isSleeping);
  EXPECT_TRUE(screen->keys.empty());

  c.isSleeping = true;
  // Without this step the new lastActionTime would equal the one from SetUp and prove nothing.
  clock->advance(10);
  GameCanvas::keyPressed(-5);  // wakes, and goes on as any key
  EXPECT_FALSE(c.isSleeping);
  EXPECT_EQ(screen->keys, (std::vector<int>{-5}));
  EXPECT_TRUE(c.keyPressedz[5]);
  EXPECT_EQ(c.lastActionTime, Clock::now());
}

// A slot left 30,001 ms without a key sleeps; the key that wakes it types into the focused field
// as any key would. Code 91 still toggles sleep mode, and it and its character go no further.
TEST_F(KeyStateTest, TheKeyThatEndsSleepModeReachesTheFocusedField) {
  auto& c = canvas();
  c.bRun = true;
  c.inputDlg = std::make_shared<InputDlg>();
  c.inputDlg->show("Tên", std::make_shared<Command>("OK", 1), TField::kAnyText);
  ASSERT_EQ(c.currentDialog, c.inputDlg);
  // Refers into the dialog's own field, so the dialog has to stay in place until the end of the
  // test.
  const TField& field = *c.inputDlg->tfInput;
  GameCanvas::gI().update();
  EXPECT_FALSE(c.isSleeping);
  clock->advance(30'001);
  GameCanvas::gI().update();
  ASSERT_TRUE(c.isSleeping);
  // The key code goes before its character because what the key did decides whether the character
  // is typed.
  auto press = [](int code, char32_t typed) {
    MotherCanvas::gI().keyPressed(code);
    MotherCanvas::gI().charTyped(typed);
    MotherCanvas::gI().keyReleased(code);
  };
  press(120, U'x');
  EXPECT_FALSE(c.isSleeping);
  EXPECT_EQ(field.text, "x");
  // The first 91 puts the slot to sleep and the second wakes it. After the second the slot is
  // awake, yet the bracket is still dropped, so being awake is not enough for a character to be
  // typed.
  for (bool asleep : {true, false}) {
    SCOPED_TRACE(asleep);
    GameCanvas::gI().update();
    press(91, U'[');
    EXPECT_EQ(c.isSleeping, asleep);
    EXPECT_EQ(field.text, "x");
  }
  EXPECT_TRUE(screen->keys.empty());
}

TEST_F(KeyStateTest, AnOpenDialogTakesTheKeyAlone) {
  auto dialog = std::make_shared<RecordingDialog>();
  canvas().currentDialog = dialog;
  GameCanvas::keyPressed(97);
  GameCanvas::keyPressed(-5);
  EXPECT_EQ(dialog->keys, (std::vector<int>{97, -5}));
  EXPECT_TRUE(screen->keys.empty());
  // Outside a dialog 97 would be stored here and -5 would set index 5; the dialog takes both
  // before that happens.
  EXPECT_EQ(canvas().keyAsciiPress, 0);
  EXPECT_EQ(pressedIndex(), -1);
  EXPECT_FALSE(canvas().keyHold[5]);
}

TEST_F(KeyStateTest, TypedCharactersGoOnlyToTheRegisteredField) {
  auto field = std::make_shared<TypedField>();
  GameCanvas::charTyped(U'x');  // no field: dropped
  GameCanvas::setTextInput(field);
  for (char32_t cp : {U'E', U'ệ', U'[', U'*', U'#', U'\t', U'\r', U' '}) {
    // Code 0 stands for a key without a code of its own. That is why the bracket is typed here
    // although code 91 would toggle sleep mode.
    GameCanvas::keyPressed(0);
    GameCanvas::charTyped(cp);
  }
  // Eight characters were sent and six arrive: tab and carriage return are dropped, and the x sent
  // before registration was not kept for later.
  EXPECT_EQ(field->text, U"Eệ[*# ");
  // A typed character is not a key code: no sleep toggle, no key index, no screen key.
  EXPECT_FALSE(canvas().isSleeping);
  EXPECT_EQ(pressedIndex(), -1);
  EXPECT_EQ(screen->keys, (std::vector<int>(8, 0)));

  // The sleep key's keystroke types nothing; the keystroke that wakes the slot types its own.
  GameCanvas::keyPressed(91);
  GameCanvas::charTyped(U'[');
  EXPECT_EQ(field->text, U"Eệ[*# ");
  ASSERT_TRUE(canvas().isSleeping);
  GameCanvas::keyPressed(97);
  GameCanvas::charTyped(U'a');
  EXPECT_EQ(field->text, U"Eệ[*# a");

  GameCanvas::clearTextInput(nullptr);  // another field's unregister leaves this one
  GameCanvas::charTyped(U'b');
  GameCanvas::clearTextInput(field.get());
  GameCanvas::charTyped(U'c');
  EXPECT_EQ(field->text, U"Eệ[*# ab");
  GameCanvas::setTextInput(field);
  // Drops the test's own hold on the field while it is still registered. No expectation follows;
  // the next call just has to return.
  field.reset();  // a field that is gone takes nothing
  GameCanvas::charTyped(U'd');
}

TEST_F(KeyStateTest, EndDialogRestoresTheInputLimits) {
  auto& c = canvas();
  GameCanvas::endDlg();  // no dialog and no input dialogs
  c.inputDlg = std::make_shared<InputDlg>();
  c.input2Dlg = std::make_shared<Input2Dlg>();
  // Any limit other than 500 would do, so that the restored value can be told apart.
  c.inputDlg->tfInput->maxTextLenght = 6;
  c.input2Dlg->tfInput->maxTextLenght = 6;
  c.input2Dlg->tfInput2->maxTextLenght = 6;
  // A plain dialog, neither of the two input dialogs: ending it restores their limits all the
  // same.
  c.currentDialog = std::make_shared<Dialog>();
  GameCanvas::endDlg();
  EXPECT_EQ(c.currentDialog, nullptr);
  EXPECT_EQ(c.inputDlg->tfInput->maxTextLenght, 500);
  EXPECT_EQ(c.input2Dlg->tfInput->maxTextLenght, 500);
  EXPECT_EQ(c.input2Dlg->tfInput2->maxTextLenght, 500);
}

TEST_F(KeyStateTest, ResetToLoginGoesToServerSelectionAndDropsTheWorld) {
  auto& c = canvas();
  auto select = std::make_shared<CountingScreen>();
  c.selectsvScr = select;
  c.resetToLoginScrz = true;
  c.currentDialog = std::make_shared<Dialog>();
  // These two calls are made for their effect, so that the null checks after the reset have
  // something to show.
  Char::gI();
  GameScr::gI();
  auto& gs = GameScr::st();
  gs.arrItemTradeMe.resize(3);
  // A null entry is enough, since only the sizes are compared afterwards.
  gs.vParty.addElement(nullptr);
  gs.vFriend.addElement(nullptr);
  auto& info = InfoDlg::st();
  info.isShow = info.isLock = true;
  info.title = "t";
  info.delay = 5;
  TileMap::st().bgID = 3;

  GameCanvas::doResetToLoginScr();
  EXPECT_FALSE(c.resetToLoginScrz);
  EXPECT_EQ(c.currentScreen, select);
  // The hook runs on the screen being left, not on the one being entered.
  EXPECT_EQ(screen->leaves, 1);
  EXPECT_EQ(Char::st().myChar, nullptr);
  EXPECT_EQ(gs.instance, nullptr);
  EXPECT_TRUE(gs.arrItemTradeMe.empty());
  EXPECT_EQ(gs.vParty.size(), 0);
  EXPECT_EQ(gs.vFriend.size(), 0);
  EXPECT_EQ(gs.cmx, 100);
  EXPECT_EQ(c.currentDialog, nullptr);
  EXPECT_FALSE(info.isShow || info.isLock);
  EXPECT_EQ(info.title, "");
  EXPECT_EQ(info.delay, 0);
  EXPECT_EQ(c.typeBg, 3);  // the background of the current map, loaded again

  // Already on server selection: every step runs again, the leave hook included.
  GameCanvas::doResetToLoginScr();
  // The first reset entered this screen without leaving it, so the one call counted here comes
  // from the second.
  EXPECT_EQ(select->leaves, 1);
}

}  // namespace
}  // namespace qel
