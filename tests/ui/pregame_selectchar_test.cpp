// Character selection and the character list that fills it: layout boundaries, keys and taps,
// the five-frame delay, the default head, the road to creation, exit; the list handler, the
// account message and the verification flags.
#include <gtest/gtest.h>

#include "handlers/Controller.h"
#include "net/Session_ME.h"
#include "peer/LoginRoad.h"
#include "platform/Log.h"
#include "render/RenderTestSupport.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/CreateCharScr.h"
#include "ui/PassRecord.h"
#include "ui/PreGameTestSupport.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "world/SmallImage.h"

namespace qel {
namespace {

using peer::PeerChar;
using peer::PeerWriter;

// The record "xq_part" of n sets: set i of type `type`, its images with ids base + image.
Bytes partRecord(int n, int type, int images, int base = 100) {
  // Each set is a type byte followed by four bytes per image: an i16 id and two i8 values. The
  // number of images is not written, so a reader has to know it from the type. The ids depend on j
  // alone, so all sets share the same images. With 30 sets of 8 images the record takes 2 + 30 *
  // (1 + 8 * 4) = 992 bytes.
  PeerWriter w;
  w.i16(n);
  for (int i = 0; i < n; ++i) {
    w.i8(type);
    for (int j = 0; j < images; ++j) w.i16(base + j).i8(1).i8(-1);
  }
  peer::Buf b = w.take();
  return Bytes(b.begin(), b.end());
}

MessagePtr inbound(int command, const peer::Buf& payload) {
  return std::make_shared<Message>(command, Bytes(payload.begin(), payload.end()));
}

class SelectCharTest : public test::PreGameTest {
 protected:
  // Handling a list also loads the body parts from this record, so it must be stored before the
  // first list arrives. Thirty sets are enough to cover head 27, the one hero() uses.
  void SetUp() override {
    PreGameTest::SetUp();
    RMS::saveRMS("xq_part", partRecord(30, 0, 8));
  }
  // The list message handled as the reader thread would.
  void list(const std::vector<PeerChar>& chars, std::optional<int> count = std::nullopt) {
    // The call runs on the test's own thread, so its effects can be checked as soon as it returns.
    // A given count stands in for the real number of characters, which lets a test announce more
    // than it writes.
    Controller().onMessage(inbound(-28, peer::charListPayload(chars, count)));
  }
  SelectCharScr& scr() { return SelectCharScr::gI(); }
  // Gives every part an explicit id; tests about the default parts overwrite them with -1.
  static PeerChar hero(const std::string& name, int gender = 1) {
    PeerChar c;
    c.gender = gender;
    c.name = name;
    c.phai = "Kiếm";
    c.level = 12;
    c.head = 27;
    c.weapon = 15;
    c.body = 1;
    c.leg = 0;
    return c;
  }
};

// Walks both sides of each width limit. Cards are 32 wide below 160 and 48 from there on; touch
// goes to 74 above 200, and its gap widens from 6 to 25 at 320. The expected x is half the width
// less a fixed amount per row: 53, 77, 117 or, with the wide gap, 131. Width 201 gives 100 - 117 =
// -17, so a negative start is a valid result.
TEST_F(SelectCharTest, LayoutRowsByWidthAndLayout) {
  auto& c = canvas();
  struct Case {
    int w;
    bool touch;
    int w1, h1, pad, x, y;
  } cases[] = {
      {159, false, 32, 85, 7, 26, 118}, {160, false, 48, 85, 7, 3, 118},
      {159, true, 32, 85, 7, 26, 118},  {160, true, 48, 85, 7, 3, 118},
      {200, true, 48, 85, 7, 23, 118},  {201, true, 74, 110, 6, -17, 95},
      {319, true, 74, 110, 6, 42, 95},  {320, true, 74, 110, 25, 29, 95},
      {319, false, 48, 85, 7, 82, 118}, {90, false, 32, 85, 7, -8, 118},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + (k.touch ? " touch" : " keys"));
    c.w = k.w;
    // The half width is a separate field and has to follow the width by hand. Both must be set
    // before the screen below is built, because its constructor works out the layout.
    c.hw = k.w / 2;
    c.isTouch = k.touch;
    SelectCharScr s;
    EXPECT_EQ(s.w1char, k.w1);
    EXPECT_EQ(s.h1char, k.h1);
    EXPECT_EQ(s.padchar, k.pad);
    EXPECT_EQ(s.x, k.x);
    EXPECT_EQ(s.y, k.y);
    if (k.touch) {
      EXPECT_EQ(s.left, nullptr);
      EXPECT_EQ(s.center, nullptr);
    } else {
      EXPECT_EQ(s.left, s.cmdSelect);
      EXPECT_EQ(s.center->idAction, SelectCharScr::kSelect);
    }
    EXPECT_EQ(s.right->idAction, SelectCharScr::kExit);
    EXPECT_EQ(s.right->caption, "Thoát");
    // Only the wide touch layout gives the exit command a position of its own, for example 320 / 2
    // + 88 = 248; elsewhere it stays at 0, 0.
    bool placed = k.touch && k.w >= 320;
    EXPECT_EQ(s.right->x, placed ? k.w / 2 + 88 : 0);
    EXPECT_EQ(s.right->y, placed ? c.h - 26 : 0);
  }
}

TEST_F(SelectCharTest, ListHandlerFillsThreePlacesWithDefaultParts) {
  PeerChar plain = hero("Một", 0);
  // A part of -1 means none was sent. The handler then fills in weapon, body and leg by gender:
  // 15, 10, 9 for gender 0 and 15, 1, 0 for gender 1. The head is kept as -1, since its default is
  // chosen later, when headToDraw is asked.
  plain.head = plain.weapon = plain.body = plain.leg = -1;
  PeerChar male = hero("Hai", 1);
  male.head = male.weapon = male.body = male.leg = -1;
  // The level has to come back as 255; read as a signed byte it would turn into -1.
  male.level = 255;
  // Four characters for three places: the fourth has to be dropped without disturbing the first
  // three.
  list({plain, male, hero("Ba"), hero("Bốn")});
  auto& s = scr();
  EXPECT_EQ(s.name[0], "Một");
  EXPECT_EQ(s.name[1], "Hai");
  EXPECT_EQ(s.name[2], "Ba");
  EXPECT_EQ((std::array<int, 3>{s.partWp[0], s.partbody[0], s.partleg[0]}),
            (std::array<int, 3>{15, 10, 9}));
  EXPECT_EQ((std::array<int, 3>{s.partWp[1], s.partbody[1], s.partleg[1]}),
            (std::array<int, 3>{15, 1, 0}));
  EXPECT_EQ(s.parthead[0], -1);
  EXPECT_EQ(s.level[1], 255);
  EXPECT_EQ(s.phai[2], "Kiếm");
  EXPECT_EQ(s.indexSelect, -1);  // touch layout
  EXPECT_EQ(canvas().currentScreen, SelectCharScr::st().instance);
  EXPECT_FALSE(s.isNullChar);
  EXPECT_EQ(GameScr::st().parts.size(), 30u);

  // The next list replaces the whole one.
  canvas().isTouch = false;
  list({hero("Solo")});
  EXPECT_EQ(s.name[0], "Solo");
  EXPECT_FALSE(s.name[1].has_value());
  EXPECT_FALSE(s.name[2].has_value());
  // With keys the first place is preselected, giving the arrows a starting point; the touch layout
  // above stays at -1 until something is tapped.
  EXPECT_EQ(s.indexSelect, 0);

  // A count of 128 or more is negative: no character; the screen stays (a list was shown).
  list({}, 200);
  // As a signed byte 200 is 200 - 256 = -56, so no character is read, and the places filled by the
  // previous list must still be emptied.
  EXPECT_FALSE(s.hasCharacter());
  EXPECT_EQ(canvas().currentScreen, SelectCharScr::st().instance);
}

TEST_F(SelectCharTest, ListClosesTheWaitDialogAndAShortMessageSwitchesNothing) {
  auto& c = canvas();
  c.currentDialog = c.msgdlg;
  list({hero("A")});
  EXPECT_EQ(c.currentDialog, nullptr);

  // Moves away from the selection screen first; otherwise a wrong switch by the cut message would
  // go unnoticed.
  c.currentScreen = c.selectsvScr;
  c.currentDialog = c.msgdlg;
  peer::Buf cut = peer::charListPayload({hero("B"), hero("C")});
  // Losing the last three bytes breaks the second character while the first stays complete. Place
  // 0 is therefore already filled when reading fails, but closing the dialog and switching the
  // screen come after the whole list and never happen.
  cut.resize(cut.size() - 3);
  LogCapture log;
  Controller().onMessage(inbound(-28, cut));
  EXPECT_FALSE(log.errHas("Controller"));  // the family ends a failing case silently
  EXPECT_EQ(scr().name[0], "B");
  EXPECT_EQ(c.currentScreen, c.selectsvScr);
  EXPECT_EQ(c.currentDialog, c.msgdlg);

  // Without the body-part record the failure is printed and the list is still read.
  RMS::deleteRMS("xq_part");
  Controller().onMessage(inbound(-28, peer::charListPayload({hero("D")})));
  EXPECT_TRUE(log.errHas("GameScr.readPart"));
  EXPECT_EQ(scr().name[0], "D");
  EXPECT_EQ(c.currentScreen, SelectCharScr::st().instance);
  EXPECT_EQ(c.currentDialog, nullptr);
}

// The outcome depends on what came before, not on the count alone: once a list with a character
// has brought up the selection screen, an empty list leaves it there.
TEST_F(SelectCharTest, EmptyFirstListLeadsToCreationLaterOnesDoNot) {
  list({});
  EXPECT_EQ(canvas().currentScreen, CreateCharScr::st().instance);
  EXPECT_TRUE(scr().isNullChar);
  list({hero("A")});
  EXPECT_EQ(canvas().currentScreen, SelectCharScr::st().instance);
  list({});
  EXPECT_EQ(canvas().currentScreen, SelectCharScr::st().instance);
}

TEST_F(SelectCharTest, TapSelectsFiveFramesAfterTheRelease) {
  list({hero("A"), hero("B")});
  auto& s = scr();
  auto& c = canvas();
  // Distance from one place to the next, card plus gap; x + step + 3 is thus three pixels inside
  // place 1.
  int step = s.w1char + s.padchar;
  // Held over place 1, then released there.
  c.isPointerDown = true;
  c.px = s.x + step + 3;
  c.py = s.y + 10;
  frame();
  // Holding the pointer already moves the selection; the countdown starts only with the release.
  EXPECT_EQ(s.indexSelect, 1);
  tap(c.px, c.py);
  EXPECT_EQ(s.waitToPerform, 5);
  // Four frames bring the countdown from 5 to 1 with nothing sent; the fifth frame sends the
  // request.
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_TRUE(sent().empty());
  frame();
  ASSERT_EQ(sentKinds(), std::vector<std::string>{"select"});
  // The request names the character by its text, not by its place number.
  EXPECT_EQ(sent()[0].texts, std::vector<std::string>{"B"});
  EXPECT_EQ(c.dialogLog.back(), "WAIT:Xin chờ");
  EXPECT_EQ(c.currentDialog, c.msgdlg);
  EXPECT_TRUE(c.msgdlg->isWait);
  EXPECT_TRUE(c.isLoading);

  // The gap after place 2 (the wait dialog gone, as an answer would take it) still counts as place
  // 2; a release outside the strip clears it.
  c.isLoading = false;
  c.currentDialog.reset();
  c.isPointerDown = true;
  // Each place owns its card and the gap behind it, and the far edge is inclusive: x + 3 * step
  // still gives place 2, one pixel more gives -1.
  c.px = s.x + 3 * step;
  frame();
  EXPECT_EQ(s.indexSelect, 2);
  c.isPointerDown = false;
  tap(s.x + 3 * step + 1, s.y);
  EXPECT_EQ(s.indexSelect, -1);
  // Six frames outlast the delay of five, so a countdown wrongly started by the outside release
  // would show up as a second request.
  frame(6);
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(SelectCharTest, KeysWrapAndChoosingAnEmptyPlaceCreates) {
  list({hero("A")});
  auto& s = scr();
  auto& c = canvas();
  // Right and left together cancel out. From -1, right gives 0, while left gives -2, which must
  // become 2 like any value below the first place; a plain modulo of three would yield 1.
  struct Case {
    int from;
    bool right, left;
    int to;
  } cases[] = {{2, true, false, 0},
               {0, false, true, 2},
               {1, true, true, 1},
               {-1, true, false, 0},
               {-1, false, true, 2}};
  for (const Case& k : cases) {
    s.indexSelect = k.from;
    c.keyPressedz[6] = k.right;
    c.keyPressedz[4] = k.left;
    frame();
    EXPECT_EQ(s.indexSelect, k.to) << k.from << k.right << k.left;
  }
  s.indexSelect = -1;
  // With no place selected the command does nothing, whereas a selected but empty place, as below,
  // opens creation.
  s.perform(SelectCharScr::kSelect, {});
  EXPECT_TRUE(sent().empty());
  s.indexSelect = 2;
  s.perform(SelectCharScr::kSelect, {});
  EXPECT_EQ(c.currentScreen, CreateCharScr::st().instance);
  s.perform(77, {});
  EXPECT_TRUE(sent().empty());
}

TEST_F(SelectCharTest, ExitClosesTheSessionAndAsksForServerSelection) {
  list({hero("A")});
  auto& c = canvas();
  c.isLoading = true;
  // Exit works in two steps: the command closes the session and raises the flag, and the screen
  // changes only in the following frame.
  scr().right->performAction();
  EXPECT_FALSE(c.isLoading);
  EXPECT_TRUE(c.resetToLoginScrz);
  EXPECT_FALSE(Session_ME::gI().connected.load());
  frame();
  EXPECT_EQ(c.currentScreen, c.selectsvScr);
}

// Until the own head can be drawn the default stands in: 2 for gender 1, 27 for gender 0. Head 5
// is refused for good when its set has only two images or when the table ends before it, as with 3
// sets. The default itself is not checked against the table, since 27 is returned there too.
TEST_F(SelectCharTest, DefaultHeadUntilTheOwnHeadIsWhollyLoaded) {
  Bytes png = test::pngBytes(2, 2, std::vector<uint32_t>(4, 0xFF0000FF));
  struct Case {
    const char* what;
    int sets, type, images, base;
    int gender;
    int first, second;  // the head drawn at the first look and once the pictures are in
  } cases[] = {
      {"eight loaded images", 30, 0, 8, 500, 1, 2, 5},
      {"eight loaded images, gender 0", 30, 0, 8, 600, 0, 27, 5},
      {"a loaded set of only two images", 30, 3, 2, 800, 1, 2, 2},
      {"a head id outside the table", 3, 0, 8, 900, 0, 27, 27},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RMS::saveRMS("xq_part", partRecord(k.sets, k.type, k.images, k.base));
    GameScr::readPart();
    // Pictures are stored under their id as the name, which lets the first look find them and the
    // second see them loaded.
    for (int j = 0; j < k.images; ++j) RMS::saveRMS(std::to_string(k.base + j), png);
    auto& s = scr();
    s.parthead[0] = 5;
    s.gender[0] = static_cast<int8_t>(k.gender);
    EXPECT_EQ(s.headToDraw(0), k.first);  // the first look starts the loading
    EXPECT_EQ(s.headToDraw(0), k.second);
  }
}

TEST_F(SelectCharTest, AccountMessageStoresTheAccountProtected) {
  auto& s = SelectServerScr::st();
  // Pending values are set so that the empty strings below prove the message cleared them.
  s.unameChange = "pending";
  s.passChange = "pp";
  Controller().onMessage(inbound(118, peer::accountPayload("tmpusr8080", "x9y8z7")));
  EXPECT_EQ(s.uname, "tmpusr8080");
  EXPECT_EQ(s.pass, "x9y8z7");
  EXPECT_EQ(s.unameChange, "");
  EXPECT_EQ(s.passChange, "");
  EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value), "tmpusr8080");
  Bytes stored = RMS::loadRMS("pass", RMS::Kind::value).value_or(Bytes{});
  EXPECT_TRUE(PassRecord::isSealed(stored));
  EXPECT_EQ(std::string(stored.begin(), stored.end()).find("x9y8z7"), std::string::npos);
  // The sealed password is read back by passing the account name it was stored with.
  EXPECT_EQ(PassRecord::load("tmpusr8080"), "x9y8z7");
}

TEST_F(SelectCharTest, VerificationFlagsAndTheirRecord) {
  auto& c = canvas();
  struct Case {
    int kind;
    bool info, notice;
    int record;
  } cases[] = {{0, true, false, -1},
               {1, false, false, -1},
               {2, false, true, 0},
               {7, false, false, 1},
               {-3, false, false, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    RMS::deleteRMS("isKiemduyet");
    // Both flags start as the opposite of the expected value, so a handler that leaves the flag
    // alone fails the check.
    c.isKiemduyet_info = !k.info;
    c.isKiemduyet = !k.notice;
    if (k.kind == 1) c.isKiemduyet_info = true;
    Controller().onMessage(inbound(123, peer::verificationPayload(k.kind)));
    if (k.kind == 0 || k.kind == 1) {
      EXPECT_EQ(c.isKiemduyet_info, k.info);
    } else {
      EXPECT_EQ(c.isKiemduyet, k.notice);
    }
    // The record was deleted above, so -1 means nothing was written: kinds 0 and 1 touch only the
    // info flag. Kind 2 raises the notice and stores 0; other values, negative ones included,
    // lower it and store 1.
    EXPECT_EQ(RMS::loadRMSByte("isKiemduyet"), k.record);
  }
}

}  // namespace
}  // namespace qel
