// The shared popup rectangle: the small-canvas size, the centring on the game view, the lift
// under 251, the wide layout of a large touch canvas and the three top clamps.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "handlers/HandlerTestSupport.h"
#include "peer/SocialPayloads.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MyVector.h"
#include "render/mFont.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InputDlg.h"
#include "ui/MapScr.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "world/Ranked.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Key = std::pair<std::string, int>;

// Checks the popup rectangle as numbers, then drives the windows that use it: the zone list,
// ranking, alert, map screen and lucky draw. Server messages enter through dispatch() and player
// choices through actionPerform(); the results are read from the screen's state and the send
// queue. That state lives in singletons and outlasts a case, so the loops reset what they judge
// before acting. The lucky draw tests also rely on a clock that moves when the test advances it.
Key keyOf(const std::shared_ptr<Command>& c) {
  return c ? Key{c->caption, c->idAction} : Key{"-", 0};
}

class PopupTest : public HandlerTest {
 protected:
  // Makes the in-game screen the current one, since the wide popup layout depends on that: the
  // last case of the wide layout test takes it away and gets the narrow rectangle.
  void SetUp() override {
    HandlerTest::SetUp();
    GameScr::gI();
    GameCanvas::st().currentScreen = GameScr::st().instance;
  }
  // Undoes what a test may leave in the singletons before the base class tears down. The map
  // screen must go too, because the map test expects none to exist before its first successful
  // opening.
  void TearDown() override {
    GameScr::gI().resetButton();
    GameCanvas::st().currentScreen.reset();
    MapScr::st().instance.reset();
    GameCanvas::st().isTouchControlLargeScreen = false;
    HandlerTest::TearDown();
  }
  // Sets the canvas and the game view separately: the canvas decides between small and asked size,
  // while the view's half sizes give the centre of the popup.
  static void view(int cw, int ch, int gW, int gH2) {
    setCanvasSize(cw, ch);
    auto& s = GameScr::st();
    s.gW = gW;
    s.gW2 = gW >> 1;
    s.gH2 = gH2;
  }
  struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
  };
  static Rect rect() {
    const auto& s = GameScr::st();
    return {s.popupX, s.popupY, s.popupW, s.popupH};
  }
};

TEST_F(PopupTest, SizeCentringLiftAndClamps) {
  struct Case {
    const char* name;
    int cw, ch, gH2, w, h;
    int x, y, pw, ph;
  };
  // On the large canvas x is 512 - 87 = 425, as 175 / 2 truncates, and y is 272 - 100 = 172. At
  // height 200 the size becomes 126 x 160, so x is 160 - 63 = 97 and y is 120 - 80 - 10 = 30. With
  // the centre at 40 the top would fall below every limit, which shows the clamp: -10 at height
  // 200, 10 at 208. At 209 the asked size returns and the clamp is 0.
  const Case cases[] = {
      {"large canvas", 1024, 544, 272, 175, 200, 425, 172, 175, 200},
      {"height 200: small, lifted", 320, 200, 120, 175, 200, 97, 30, 126, 160},
      {"height 200: clamped to -10", 320, 200, 40, 175, 200, 97, -10, 126, 160},
      {"height 208: never above 10", 320, 208, 40, 175, 200, 97, 10, 126, 160},
      {"height 209: asked size, lifted", 320, 209, 120, 175, 200, 73, 10, 175, 200},
      {"height 209: clamped to 0", 320, 209, 60, 175, 200, 73, 0, 175, 200},
      {"height 250: lifted", 320, 250, 120, 175, 200, 73, 10, 175, 200},
      {"height 251: not lifted", 320, 251, 120, 175, 200, 73, 20, 175, 200},
      {"width 128: small at any height", 128, 544, 272, 175, 200, 1, 192, 126, 160},
      {"odd width truncates", 1024, 544, 272, 175, 100, 425, 222, 175, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view(c.cw, c.ch, c.cw, c.gH2);
    // The rectangle is worked out during this call from the canvas and view as they are now, so
    // view() has to run before it.
    GameScr::setPopupSize(c.w, c.h);
    const Rect got = rect(), want{c.x, c.y, c.pw, c.ph};
    EXPECT_TRUE(got == want) << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

TEST_F(PopupTest, WideLayoutOnALargeTouchCanvas) {
  struct Case {
    const char* name;
    std::function<void(GameScrState&)> open;
    bool current, wide;
  };
  // Wide are the panel's tabs 0 and 5, its tab 6 on page 0, and the clan's tab 2. The ranking list
  // cancels the width although the panel flag is set as well, and so does another current screen.
  const Case cases[] = {
      {"panel tab 0", [](GameScrState& s) { s.isPaintInfoMe = true; }, true, true},
      {"panel tab 1", [](GameScrState& s) { s.isPaintInfoMe = true, s.indexMenu = 1; }, true,
       false},
      {"panel tab 4", [](GameScrState& s) { s.isPaintInfoMe = true, s.indexMenu = 4; }, true,
       false},
      {"panel tab 5", [](GameScrState& s) { s.isPaintInfoMe = true, s.indexMenu = 5; }, true, true},
      {"panel tab 6, page 0", [](GameScrState& s) { s.isPaintInfoMe = true, s.indexMenu = 6; },
       true, true},
      {"panel tab 6, page 2",
       [](GameScrState& s) { s.isPaintInfoMe = true, s.indexMenu = 6, s.biJuuPage = 2; }, true,
       false},
      {"zone list", [](GameScrState& s) { s.isPaintZone = true; }, true, false},
      {"alert", [](GameScrState& s) { s.isPaintAlert = true; }, true, false},
      {"friends", [](GameScrState& s) { s.isPaintFriend = true; }, true, false},
      {"clan tab 2", [](GameScrState& s) { s.isPaintClan = true, s.indexMenu = 2; }, true, true},
      {"clan tab 3", [](GameScrState& s) { s.isPaintClan = true, s.indexMenu = 3; }, true, false},
      {"challenge ranking",
       [](GameScrState& s) { s.isPaintInfoMe = true, s.isPaintRankedList = true; }, true, false},
      {"another screen shown", [](GameScrState& s) { s.isPaintInfoMe = true; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = GameScr::st();
    // The windows' flags pile up in shared state. One left over from the case before, such as the
    // panel's, could make a narrow case wide.
    s.isPaintInfoMe = s.isPaintZone = s.isPaintAlert = s.isPaintFriend = s.isPaintClan = false;
    s.isPaintRankedList = false;
    s.indexMenu = s.biJuuPage = 0;
    c.open(s);
    view(1024, 544, 1024, 272);
    GameCanvas::st().isTouchControlLargeScreen = true;
    GameCanvas::st().currentScreen = c.current ? s.instance : nullptr;
    GameScr::setPopupSize(175, 200);
    // The wide popup is centred by the same rule: 512 - 310 / 2 = 357. Its top and height equal
    // those of the narrow one.
    const Rect want = c.wide ? Rect{357, 172, 310, 200} : Rect{425, 172, 175, 200};
    EXPECT_TRUE(rect() == want) << s.popupX << " " << s.popupW;
  }
}

TEST_F(PopupTest, CompactAlertSitsAsIfFullHeight) {
  view(1024, 544, 1024, 272);
  GameScr::gI().openAlert("", "một dòng", true);
  // The height is 140, but the top is that of a popup 200 high: 272 - 100 = 172. Centred by its
  // own height it would start at 272 - 70 = 202.
  EXPECT_TRUE(rect() == (Rect{425, 172, 175, 140}));
  EXPECT_TRUE(GameScr::gI().textsTitle.empty());
}

// The zone list as the server sends it: a count, then population and parties per zone.
TEST_F(PopupTest, ZoneListFromTheServer) {
  GameScr& screen = GameScr::gI();
  view(1024, 544, 1024, 272);
  TileMap::st().zoneID = 1;
  struct Case {
    const char* name;
    Buf payload;
    bool opens;
    std::vector<int8_t> zones, parties;
    int printed;  // failure lines printed
  };
  // The bytes are signed: 0xFF is a count of -1, and 0x80 is a population of -128, which must be
  // stored as it is. In the last case two zones are announced, but the data ends after one
  // population; the half-read list must not remain, and one failure line is logged.
  const Case cases[] = {
      {"no zones", {0x00}, false, {}, {}, 0},
      {"a negative count", {0xFF}, false, {}, {}, 0},
      {"two zones", {0x02, 0x0A, 0x01, 0x80, 0x00}, true, {10, -128}, {1, 0}, 0},
      {"cut after the first population", {0x02, 0x0A}, false, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.resetButton();
    scr().zones.clear();
    scr().zoneParties.clear();
    // A mark that no case would set by itself: it has to survive a refused list and give way to
    // the current zone when the list opens.
    scr().indexSelect = 5;
    // Shown beforehand because the reply must take the waiting notice down in every case, even
    // when the list is empty or broken.
    InfoDlg::st().isShow = true;
    const std::vector<Key> before{keyOf(screen.left), keyOf(screen.center), keyOf(screen.right)};
    // Created inside the loop and before dispatch(), so the lines counted belong to this case
    // alone.
    LogCapture log;
    dispatch(36, c.payload);
    const std::string out = log.out() + log.err();
    int printed = 0;
    // Continuing one character past each hit lets repeated lines be counted, so a failure reported
    // twice would show up as 2.
    for (size_t at = out.find("GameScr.openZoneWindow zones"); at != std::string::npos;
         at = out.find("GameScr.openZoneWindow zones", at + 1))
      ++printed;
    EXPECT_EQ(printed, c.printed);
    EXPECT_FALSE(InfoDlg::st().isShow);
    EXPECT_EQ(scr().isPaintZone, c.opens);
    EXPECT_EQ(scr().zones, c.zones);
    EXPECT_EQ(scr().zoneParties, c.parties);
    const std::vector<Key> keys{keyOf(screen.left), keyOf(screen.center), keyOf(screen.right)};
    // A refused list has to leave the cursor and the three soft keys untouched, not merely keep
    // the window shut.
    if (!c.opens) {
      EXPECT_EQ(scr().indexSelect, 5);
      EXPECT_EQ(keys, before);
      continue;
    }
    // The cursor starts on the zone the player is in, set as zoneID 1 above.
    EXPECT_EQ(scr().indexSelect, 1);
    // Left and centre share the action id, the centre one without a caption, so either key picks
    // the zone.
    EXPECT_EQ(keys, (std::vector<Key>{{"Chọn", 11067}, {"", 11067}, keyOf(screen.cmdCloseAll)}));
    EXPECT_EQ(screen.right, screen.cmdCloseAll);
    EXPECT_TRUE(rect() == (Rect{425, 172, 175, 200}));
  }
}

TEST_F(PopupTest, ZoneChoiceSendsOnlyAnotherZoneWithTheAskingSlot) {
  GameScr& screen = GameScr::gI();
  TileMap::st().zoneID = 2;
  dispatch(36, kit::zoneList({{10, 1}, {-128, 0}, {3, 0}, {4, 0}, {5, 1}}));
  ASSERT_TRUE(scr().isPaintZone);
  EXPECT_EQ(screen.right, screen.cmdCloseAll);
  struct Case {
    const char* name;
    std::function<void()> before;
    int zone;
    std::vector<Sent> want;
  };
  // The second byte is the bag slot from which the zone change was asked, or -1 when no item is
  // involved.
  const auto change = [](int zone, int slot) {
    return std::vector<Sent>{{28, peer::PeerWriter().i8(zone).i8(slot).take()}};
  };
  // The order matters: the third case leaves slot 7 behind, and the fourth shows that closing the
  // windows brings the slot back to -1. Zone 4 is the last of the five listed.
  const Case cases[] = {
      {"the current zone", [] {}, 2, {}},
      {"another zone", [] {}, 4, change(4, -1)},
      {"asked by bag slot 7",
       [&screen] {
         scr().indexSelect = 7;
         screen.actionPerform(11054, {});
       },
       4, change(4, 7)},
      {"after the windows closed", [&screen] { screen.resetButton(); }, 4, change(4, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs ahead of the clearing and of the new cursor. Action 11054 takes the slot from
    // indexSelect, which is then reused for the zone, and whatever it queues must not count as
    // part of the choice.
    c.before();
    InfoMe::st().infoWaitToShow.removeAllElements();
    SendQueue::gI().clear();
    scr().indexSelect = c.zone;
    screen.actionPerform(11067, {});
    EXPECT_EQ(sent(), c.want);
    EXPECT_EQ(lastPersonalNotice(), c.want.empty() ? "Bạn đang ở khu vực này" : "");
  }
}

TEST_F(PopupTest, RankingAsksForANamedRowAndClosesTheWindow) {
  GameScr& screen = GameScr::gI();
  auto ranked = std::make_shared<Ranked>();
  ranked->name = "Lan";
  scr().vList.removeAllElements();
  scr().vList.addElement(ranked);
  // A null entry stands for a row without data: choosing row 1 must be refused, just like -1 and
  // 2, which lie outside the list.
  scr().vList.addElement(nullptr);
  struct Case {
    int id, row;
    std::vector<Sent> want;
  };
  // The two ids send the same command with a different first byte, 0 for 14025 and 1 for 14024,
  // followed by the name of the row.
  const Case cases[] = {
      {14024, -1, {}},
      {14025, 0, {{121, peer::PeerWriter().i8(0).utf("Lan").take()}}},
      {14024, 0, {{121, peer::PeerWriter().i8(1).utf("Lan").take()}}},
      {14024, 1, {}},
      {14024, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " row " << c.row);
    // Reopened every time because a request closes the window; the check at the end ties the two
    // together, so a refused row leaves it open.
    scr().isPaintRankedList = true;
    scr().indexRow = c.row;
    SendQueue::gI().clear();
    screen.actionPerform(c.id, {});
    EXPECT_EQ(sent(), c.want);
    EXPECT_EQ(scr().isPaintRankedList, c.want.empty());
  }
}

TEST_F(PopupTest, PlusMenuAndMapScreen) {
  GameScr& screen = GameScr::gI();
  screen.actionPerform(14001, {});
  Menu& menu = *GameCanvas::st().menu;
  ASSERT_TRUE(menu.showMenu && menu.menuItems);
  std::vector<Key> keys;
  for (const auto& c : menu.menuItems->snapshot()) keys.emplace_back(c->caption, c->idAction);
  EXPECT_EQ(keys, (std::vector<Key>{{"Cộng", 140011}, {"Cộng nhiều", 140012}}));

  // With map type 1 the action is refused: the current screen stays and no map screen is even
  // created.
  TileMap::st().typeMap = 1;
  screen.actionPerform(110002, {});
  EXPECT_EQ(GameCanvas::st().currentScreen, scr().instance);
  EXPECT_FALSE(MapScr::st().instance);
  TileMap::st().typeMap = 0;
  screen.actionPerform(110002, {});
  const std::shared_ptr<MapScr> first = MapScr::st().instance;
  ASSERT_TRUE(first);
  EXPECT_EQ(GameCanvas::st().currentScreen, first);
  // Going back to the in-game screen first makes the next call a real reopening; it must show the
  // same map object again instead of building a second one.
  GameCanvas::st().currentScreen = scr().instance;
  screen.actionPerform(110002, {});
  EXPECT_EQ(MapScr::st().instance, first);
  EXPECT_EQ(GameCanvas::st().currentScreen, first);
}

TEST_F(PopupTest, TextMessageClosesTheAlertAndSendsNothing) {
  GameScr& screen = GameScr::gI();
  // Wraps the two strings as std::any values, the form in which the action takes its parameters.
  const auto pair = [](const std::string& a, const std::string& b) {
    MyVector<std::any> v;
    v.addElement(a);
    v.addElement(b);
    return v;
  };
  // Opened with a title and a text so that finding both empty at the end means they were cleared.
  screen.openAlert("Tin", "nhắn", false);
  // The test accepts either outcome for a number that can't be parsed, an exception or a quiet
  // return. What counts is that the alert and its text are still there afterwards.
  try {
    screen.actionPerform(11074, pair("abc", "ABC"));
  } catch (const std::exception&) {
  }
  EXPECT_TRUE(scr().isPaintAlert);
  EXPECT_FALSE(screen.texts.empty());
  // With a number that parses, the alert closes, the key lock is released and the texts go, while
  // the send queue stays empty.
  screen.actionPerform(11074, pair("123", "ABC"));
  EXPECT_FALSE(scr().isPaintAlert);
  EXPECT_FALSE(screen.windowKeyLock);
  EXPECT_TRUE(screen.texts.empty());
  EXPECT_TRUE(screen.textsTitle.empty());
  EXPECT_TRUE(sent().empty());
}

TEST_F(PopupTest, LuckyDrawOpensItsWindowAndAsksAgain) {
  GameScr& screen = GameScr::gI();
  view(1024, 544, 1024, 272);
  // Reads typeVXMM when called, so the same helper expects type 0 before any data and type 3 after
  // the draws below.
  const auto request = [](int id) {
    return std::vector<Sent>{{92, peer::PeerWriter().i16(id).utf("").i8(scr().typeVXMM).take()}};
  };
  // Before any data the request carries type 0.
  screen.actionPerform(1100034, {});
  EXPECT_EQ(sent(), request(102));
  struct Case {
    std::string stake, own;
  };
  // Without an own stake that line of the text is blank; with one it names the amount.
  for (const Case& c : {Case{"", ""}, Case{"500", "Bạn đã tham gia: 500Xu"}}) {
    SCOPED_TRACE(c.stake);
    // Set so that the message has something to undo: opening the draw must close the panel and end
    // the wait for an answer.
    scr().isPaintInfoMe = true;
    screen.isWaitVXMM = true;
    dispatch(53, kit::luckyDraw("Vòng xoay", 185, "9000", 12, "5", 2, "Lan thắng", 3, c.stake));
    EXPECT_FALSE(scr().isPaintInfoMe);
    EXPECT_TRUE(scr().isPaintVXMM);
    EXPECT_TRUE(screen.windowKeyLock);
    EXPECT_FALSE(screen.isWaitVXMM);
    EXPECT_EQ(scr().typeVXMM, 3);
    EXPECT_EQ(screen.textsTitle, "Vòng xoay");
    EXPECT_EQ(screen.texts, mFont::tahoma_7().wrapText(
                                "c39000\nSố người tham gia: 2\n" + c.own + "\n\nc0Lan thắng", 145));
    // 185 seconds are 3 x 60 + 5, shown as minutes and seconds with two digits each.
    EXPECT_EQ(screen.timeLeftVXMM, "03:05");
    EXPECT_EQ(screen.timeReceiveVXMM, Clock::now());
    const std::vector<Key> keys{keyOf(screen.left), keyOf(screen.center), keyOf(screen.right)};
    EXPECT_EQ(keys, (std::vector<Key>{{"-", 0}, {"Tham gia", 1701}, {"Đóng", 1702}}));
    EXPECT_TRUE(rect() == (Rect{425, 172, 175, 200}));
  }
  // "Tham gia" asks for the stake; the prompt's confirm key is the canvas's own 1700.
  SendQueue::gI().clear();
  auto& canvas = GameCanvas::st();
  // The prompt's confirm command is handled by the canvas, so an instance has to exist before the
  // prompt is built; the listener is compared with it below.
  if (!canvas.instance) canvas.instance = std::make_shared<GameCanvas>();
  canvas.inputDlg = std::make_shared<InputDlg>();
  screen.actionPerform(1701, {});
  InputDlg& dlg = *canvas.inputDlg;
  ASSERT_EQ(canvas.currentDialog, canvas.inputDlg);
  // The title is wrapped to the canvas width less the padding on both sides.
  EXPECT_EQ(dlg.info, mFont::tahoma_8b().wrapText("Vòng xoay may mắn", canvas.w - 2 * dlg.padLeft));
  EXPECT_EQ(dlg.tfInput->inputType, 1);
  ASSERT_TRUE(dlg.left && dlg.center);
  EXPECT_EQ(keyOf(dlg.left), (Key{"Đóng", 8882}));
  EXPECT_EQ(keyOf(dlg.center), (Key{"Tham gia", 1700}));
  EXPECT_EQ(dlg.center->actionListener, canvas.instance);
  Char::gI().xu = 1000;
  dlg.tfInput->setText(" 500 ");
  // Performed through the command itself, so it reaches the canvas as listener. It sends the stake
  // as request 100 and leaves isWaitVXMM off.
  dlg.center->performAction();
  // The stake goes exactly as typed, blanks included: the server judges it.
  EXPECT_EQ(sent(),
            (std::vector<Sent>{{92, peer::PeerWriter().i16(100).utf(" 500 ").i8(3).take()}}));
  EXPECT_EQ(canvas.currentDialog, nullptr);
  EXPECT_FALSE(screen.isWaitVXMM);

  SendQueue::gI().clear();
  // The same id given to the screen is another action: it asks for fresh data with request 101 and
  // starts waiting. Mixing up the two listeners would turn a stake into a refresh.
  screen.actionPerform(1700, {});
  EXPECT_TRUE(screen.isWaitVXMM);
  EXPECT_EQ(sent(), request(101));
  // Raised by hand so that the closing action can be seen to clear the alert flag together with
  // the draw's own.
  scr().isPaintAlert = true;
  screen.actionPerform(1702, {});
  EXPECT_FALSE(scr().isPaintVXMM);
  EXPECT_FALSE(scr().isPaintAlert);
  EXPECT_TRUE(screen.texts.empty());
  EXPECT_TRUE(screen.textsTitle.empty());
}

TEST_F(PopupTest, LuckyDrawTimeLeftText) {
  // Below a minute the text is seconds with an "s", from 60 on minutes and seconds, and at 0 it is
  // empty. 760 is 12 x 60 + 40.
  const std::pair<int, std::string> cases[] = {{0, ""},        {9, "09s"},     {60, "01:00"},
                                               {185, "03:05"}, {605, "10:05"}, {760, "12:40"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(GameScr::timeLeftText(Clock::now(), seconds), text);
  // The seconds left are whole: ten seconds less a second and a half leave eight.
  const int64_t arrival = Clock::now();
  clock->advance(1500);
  EXPECT_EQ(GameScr::timeLeftText(arrival, 10), "08s");
  // Together with the step before, exactly 10,000 ms have passed, so nothing is left and the text
  // must vanish rather than read "00s".
  clock->advance(8500);
  EXPECT_EQ(GameScr::timeLeftText(arrival, 10), "");
}

// The count-down runs in the frame's update, painted or not: frames of 100 ms on the manual
// clock, the refresh requests noted by their time, the scripted answer (if any) at once.
TEST_F(PopupTest, LuckyDrawCountDown) {
  GameScr& screen = GameScr::gI();
  view(1024, 544, 1024, 272);
  struct Case {
    std::string name;
    int seconds, players;
    std::optional<int> answer;  // the seconds of the answer to each refresh; none: no answer
    int64_t frames;             // ms of frames
    std::vector<int64_t> refreshes;
    int64_t joinGoneAt;  // the first frame without the join key (-1: kept)
    std::string text;    // the time-left text at the end
  };
  // With 12 s, 11 are left at 1000 ms; the frame at 1100 ms has 10.9, cut to 10, and there the
  // refresh goes out and the join key disappears. Unanswered, the text then stands still at "10s".
  // With an answer of 11 s at 1100 ms, 9.1 s are left at 3000 ms, hence "09s". At 0 s the requests
  // are 5000 ms apart, and the fourth would fall at 15000, beyond the frames run.
  const Case cases[] = {
      {"12 s, no answer: one refresh at 10 s left", 12, 2, std::nullopt, 3000, {1100}, 1100, "10s"},
      {"answers of 11 s keep 10 s left: asked once", 12, 2, 11, 3000, {1100}, 1100, "09s"},
      {"0 s answered with 0 s: one per 5 s", 0, 2, 0, 12000, {0, 5000, 10000}, 0, ""},
      {"one player: the text stays, the rules run", 12, 1, std::nullopt, 3000, {1100}, 1100, "12s"},
      {"25 s: a refresh at once, the join key kept", 25, 2, std::nullopt, 3000, {0}, -1, "25s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the refreshes of the case before; otherwise their marks could hold back the first
    // request of this one.
    screen.refreshedAtVXMM = -1;
    screen.endRefreshVXMM.reset();
    auto draw = [&](int seconds) {
      dispatch(53, kit::luckyDraw("Vòng xoay", seconds, "9000", 12, "5", c.players, "", 0, ""));
    };
    draw(c.seconds);
    // Drops anything queued while the window opened, so the list holds what the frames themselves
    // ask for.
    SendQueue::gI().clear();
    std::vector<int64_t> refreshes;
    int64_t joinGoneAt = -1;
    // The clock advances at the end of the body, so t is the time since the draw arrived when
    // update() runs. The bound is included: 3000 ms make 31 updates, the last one at 3000.
    for (int64_t t = 0; t <= c.frames; t += 100) {
      screen.update();
      // Notes the first frame without a centre key and keeps it, even if a later answer should
      // bring the key back.
      if (!screen.center && joinGoneAt < 0) joinGoneAt = t;
      // The id is a 16-bit value with the low byte second, so 101 sits in payload[1]. The size is
      // tested first to keep that index in range, and other ids under command 92, such as a
      // stake's 100, are not counted.
      for (const Sent& m : sent())
        if (m.command == 92 && m.payload.size() >= 2 && m.payload[1] == 101) refreshes.push_back(t);
      // Emptied every frame so that a request is noted with one time; left in the queue, it would
      // be counted again 100 ms later.
      SendQueue::gI().clear();
      // Answers before the clock moves, so the new seconds count from the very frame that asked.
      if (c.answer && screen.isWaitVXMM) draw(*c.answer);
      clock->advance(100);
    }
    EXPECT_EQ(refreshes, c.refreshes);
    EXPECT_EQ(joinGoneAt, c.joinGoneAt);
    EXPECT_EQ(screen.timeLeftVXMM, c.text);
    // Running out of time doesn't close the window, not even in the case that stays at 0 s for 12
    // seconds.
    EXPECT_TRUE(scr().isPaintVXMM);
  }
}

TEST_F(PopupTest, LuckyDrawTimeColour) {
  GameScr& screen = GameScr::gI();
  // The pair 21 and 20 pins the border: 20 seconds already count as red. The clock isn't advanced,
  // so the seconds sent are the seconds judged.
  for (const auto& [seconds, font] : {std::pair{60, &mFont::tahoma_7b_yellow},
                                      {21, &mFont::tahoma_7b_yellow},
                                      {20, &mFont::tahoma_7b_red},
                                      {3, &mFont::tahoma_7b_red}}) {
    SCOPED_TRACE(seconds);
    dispatch(53, kit::luckyDraw("Vòng xoay", seconds, "9000", 12, "5", 2, "", 0, ""));
    // The font is chosen in this update and not when the message arrives, so the check has to
    // follow it.
    screen.updateOpenWindows();
    EXPECT_EQ(screen.timeLeftFont, font);
  }
}

}  // namespace
}  // namespace qel::test
