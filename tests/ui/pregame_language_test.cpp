// The language screen (rows to languages, the choice's effects, an empty server list) and the
// client variant screen (rows to stored bytes, the end of the process, Close).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>

#include "host/QEL.h"
#include "peer/Peer.h"
#include "platform/Log.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/Texture.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "support/Unprivileged.h"
#include "ui/Command.h"
#include "ui/LanguageScr.h"
#include "ui/PreGameTestSupport.h"
#include "ui/SelectServerScr.h"
#include "ui/TypeClientScr.h"

namespace qel {
namespace {

class LanguageTest : public test::PreGameTest {
 protected:
  void SetUp() override {
    PreGameTest::SetUp();
    canvas().languageScr = language = std::make_shared<LanguageScr>();
  }
  std::shared_ptr<LanguageScr> language;
};

TEST_F(LanguageTest, RowsChooseTheFirstServerOfTheirLanguage) {
  struct Case {
    const char* what;
    bool touch;
    int yOffset;  // a click at popupY + yOffset; -1: fire instead
    int row;
    int server;
    bool english;
  } cases[] = {
      {"key layout, fire on the first row", false, -1, 0, 0, false},
      {"touch layout, fire with none highlighted", true, -1, -1, 2, true},
      {"click on the first row box", true, 55, 0, 0, false},
      {"click above the first row box", true, 46, 0, 0, false},
      {"click on the second row", true, 90, 1, 2, true},
      {"click on the lowest line", true, 115, 2, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto& c = canvas();
    c.isTouch = k.touch;
    RMS::saveRMS("data", Bytes{1});
    RMS::deleteRMS("indServer");
    mResources::setLanguage(k.english ? 0 : 1);  // the other language before
    language->switchToMe();
    EXPECT_EQ(language->indexRow, k.touch ? -1 : 0);
    std::shared_ptr<mScreen> before = c.selectsvScr;
    if (k.yOffset < 0)
      press(5);
    else
      tap(language->popupX + 20, language->popupY + k.yOffset);
    EXPECT_EQ(language->indexRow, k.row);
    EXPECT_EQ(RMS::loadRMSByte("indServer"), k.server);
    EXPECT_EQ(mResources::isEnglish(), k.english);
    EXPECT_EQ(RMS::loadRMSByte("indLanguage"), k.english ? 1 : 0);
    EXPECT_FALSE(
        RMS::loadRMS("data", RMS::Kind::data).has_value());  // the cached game data is gone
    EXPECT_NE(c.selectsvScr, before);                        // the pre-game screens were rebuilt
    EXPECT_EQ(c.currentScreen, c.selectsvScr);
  }
}

TEST_F(LanguageTest, ArrowsToggleAndGlobalWithoutEnglishServersStaysVietnamese) {
  language->switchToMe();
  language->indexRow = -1;
  for (int key : {2, 4, 6, 8}) {
    int before = language->indexRow;
    canvas().keyPressedz[static_cast<size_t>(key)] = true;
    frame();
    EXPECT_EQ(language->indexRow, before == 0 ? 1 : 0);
  }
  useList("A:h0:1:7:0,B:h1:2:8:0");
  language->indexRow = 1;
  language->perform(LanguageScr::kChoose, {});
  EXPECT_EQ(RMS::loadRMSByte("indServer"), 0);
  EXPECT_FALSE(mResources::isEnglish());
}

TEST_F(LanguageTest, SoftKeysAndPopup) {
  auto& c = canvas();
  c.isTouch = false;
  language->switchToMe();
  EXPECT_EQ(language->left, nullptr);
  EXPECT_EQ(language->center->caption, "OK");
  EXPECT_EQ(language->right->idAction, 8885);
  EXPECT_EQ(language->right->actionListener, c.instance);
  EXPECT_EQ(language->popupW, 170);
  EXPECT_EQ(language->popupH, 175);
  c.isTouch = true;
  language->switchToMe();
  EXPECT_EQ(language->center->caption, "");
  EXPECT_EQ(GameScr::st().cmx, 100);
  EXPECT_EQ(GameScr::st().gH, c.h);
}

TEST_F(LanguageTest, AnEmptyListIsFetchedAgainAndNothingIsLostWhenItStaysEmpty) {
  // The list address refuses, and the built-in default list does not parse.
  test::EnvScope url(GameMidlet::kUrlVariable,
                     "http://127.0.0.1:" + std::to_string(peer::Peer::refusedPort()) + "/");
  test::EnvScope fallback(GameMidlet::kDefaultVariable, "not a list");
  useList("");
  RMS::deleteRMS("indServer");
  RMS::saveRMS("data", Bytes{1});
  language->switchToMe();
  std::shared_ptr<mScreen> select = canvas().selectsvScr;
  language->indexRow = 0;
  language->perform(LanguageScr::kChoose, {});
  auto& log = canvas().dialogLog;
  EXPECT_EQ(log.back(), "WAIT:Xin chờ");  // while the list is fetched
  ASSERT_TRUE(test::listFetched(slot));
  EXPECT_EQ(log.back(), std::string("OK:") + LanguageScr::kNoListVi);
  EXPECT_EQ(canvas().currentScreen, language);
  EXPECT_EQ(canvas().selectsvScr, select);
  EXPECT_TRUE(RMS::loadRMS("data", RMS::Kind::data).has_value());
  EXPECT_FALSE(RMS::loadRMS("indServer", RMS::Kind::data).has_value());
  language->indexRow = 1;
  language->perform(LanguageScr::kChoose, {});
  ASSERT_TRUE(test::listFetched(slot));
  EXPECT_EQ(log.back(), std::string("OK:") + LanguageScr::kNoListEn);

  // Once the address answers, the same choice goes through.
  test::ListServer server("Later:10.1.1.1:15001:3:0");
  language->indexRow = 0;
  language->perform(LanguageScr::kChoose, {});
  EXPECT_EQ(canvas().currentScreen, language);
  ASSERT_TRUE(test::listFetched(slot));
  EXPECT_EQ(canvas().currentScreen, canvas().selectsvScr);
  EXPECT_EQ(GameMidlet::st().IP, "10.1.1.1");
  EXPECT_FALSE(RMS::loadRMS("data", RMS::Kind::data).has_value());
}

TEST_F(LanguageTest, RecordHelpersForwardToTheTextTable) {
  LanguageScr::setMaxTextLenght(1);
  EXPECT_EQ(LanguageScr::loadLanguage(), 1);
  LanguageScr::setMaxTextLenght(-1);
  EXPECT_EQ(LanguageScr::loadLanguage(), -1);
  RMS::deleteRMS("indLanguage");
  EXPECT_EQ(LanguageScr::loadLanguage(), -1);
}

class TypeClientTest : public test::PreGameTest {
 protected:
  void SetUp() override {
    PreGameTest::SetUp();
    QEL::setExitForTests([this](int status) { exits.push_back(status); });
  }
  void TearDown() override {
    QEL::setExitForTests(nullptr);
    PreGameTest::TearDown();
  }
  // Carries out what the slot asked of the process (the end), as the frame loop does.
  void tapAndRun(int x, int y, bool click = true) {
    tap(x, y, click);
    runRequests();
  }
  void pressAndRun(int index) {
    press(index);
    runRequests();
  }
  static void runRequests() {
    SlotUnlock unlock;
    QEL::runRequests();
  }
  std::shared_ptr<TypeClientScr> open(bool touch) {
    canvas().isTouch = touch;
    auto scr = std::make_shared<TypeClientScr>();
    scr->switchToMe();
    return scr;
  }
  std::vector<int> exits;
};

TEST_F(TypeClientTest, RowsStoreTheirByteClearTheCachesAndEndTheProcess) {
  struct Case {
    const char* what;
    int yOffset;
    bool click;
    int stored;
  } cases[] = {
      {"row 0", 50, true, 0},
      {"row 1", 90, true, 1},
      {"row 2", 130, true, 2},
      {"band below row 2", 160, true, 3},
      {"lowest line of the band", 184, true, 3},
      {"a drag with none selected", 90, false, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    exits.clear();
    RMS::saveRMS("12", Bytes{1});
    auto scr = open(true);
    tapAndRun(scr->popupX + 10, scr->popupY + k.yOffset, k.click);
    EXPECT_EQ(exits, std::vector<int>{-1});
    Bytes record = RMS::loadRMS("typeClient", RMS::Kind::data).value_or(Bytes{});
    EXPECT_EQ(record, Bytes{static_cast<int8_t>(k.stored)});
    EXPECT_FALSE(RMS::loadRMS("12", RMS::Kind::data).has_value());
  }
  // Outside the list area nothing happens.
  exits.clear();
  auto scr = open(true);
  tapAndRun(scr->popupX + 9, scr->popupY + 60);
  tapAndRun(scr->popupX + scr->popupW + 1, scr->popupY + 60);
  tapAndRun(scr->popupX + 20, scr->popupY + 185);
  EXPECT_TRUE(exits.empty());
  tapAndRun(scr->popupX + scr->popupW, scr->popupY + 60);  // the right edge still counts
  EXPECT_EQ(exits, std::vector<int>{-1});
}

// The end after a choice keeps its failing status, and one line in the chosen language says
// before it that the choice is kept and the client is to be started again.
TEST_F(TypeClientTest, TheChoiceSaysWhyTheProcessEnds) {
  const struct {
    int language;
    std::string line;
  } cases[] = {{0, "Đã lưu lựa chọn; hãy mở lại."},
               {1, "Choice saved; please start the game again."}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.line);
    mResources::setLanguage(k.language);
    LogCapture log;
    std::vector<std::string> printedAtExit;
    QEL::setExitForTests([&](int status) {
      exits.push_back(status);
      printedAtExit.push_back(log.out());
    });
    exits.clear();
    auto scr = open(true);
    tapAndRun(scr->popupX + 10, scr->popupY + 90);
    EXPECT_EQ(exits, std::vector<int>{-1});
    ASSERT_EQ(printedAtExit.size(), 1u);
    const std::string& out = printedAtExit[0];
    const std::string last = k.line + "\n";
    EXPECT_TRUE(out.size() >= last.size() &&
                out.compare(out.size() - last.size(), last.size(), last) == 0)
        << out;
  }
  mResources::setLanguage(0);
}

// A choice the home folder cannot hold is not said to be saved: the last line before the end
// says, in the screen's language, that it could not be saved, in which folder and why. A choice
// that is saved is on the disk when the process ends. The cases that need folder modes to bind
// run, under root, in a child as an unprivileged user.
TEST_F(TypeClientTest, TheLastLineSaysWhetherTheChoiceWasSaved) {
  namespace fs = std::filesystem;
  const fs::path qel = home.path() / "Qel", folder = home.slotFolder(1);
  const struct Case {
    const char* what;
    int language;
    std::function<void()> make;  // the home folder as the case has it
    const char* reason;          // in the line; null: the choice is saved
    bool asRoot;                 // the case holds for root too (root writes in read-only folders)
  } cases[] = {
      {"a slot folder", 0, [&] { fs::create_directories(folder); }, nullptr, true},
      {"a slot folder, English", 1, [&] { fs::create_directories(folder); }, nullptr, true},
      {"no folder yet", 0, [] {}, nullptr, true},
      {"a file in the slot folder's place", 0, [&] { test::writeFile(folder, "x"); },
       "Not a directory", true},
      {"a file in the slot folder's place, English", 1, [&] { test::writeFile(folder, "x"); },
       "Not a directory", true},
      {"a path under a file", 0, [&] { test::writeFile(qel, "x"); }, "Not a directory", true},
      {"a read-only slot folder", 0,
       [&] {
         fs::create_directories(folder);
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
       },
       "Permission denied", false},
      {"another slot's folder that cannot be listed for its cached images", 0,
       [&] {
         fs::create_directories(home.slotFolder(3));
         fs::permissions(home.slotFolder(3), fs::perms::none);
       },
       nullptr, false},
  };
  const auto reset = [&] {
    // The fixture's and the last case's records are written behind the test's back: they land
    // before the folder goes, not while it is being removed.
    RMS::flush();
    std::error_code ignored;
    for (const fs::path& f : {folder, home.slotFolder(3)})
      fs::permissions(f, fs::perms::owner_all, ignored);
    fs::remove_all(qel);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (!k.asRoot && test::modesIgnored()) continue;  // the unprivileged child runs it
    reset();
    k.make();
    mResources::setLanguage(k.language);
    LogCapture log;
    std::vector<std::string> lastLines;
    std::string atExit;
    QEL::setExitForTests([&](int status) {
      exits.push_back(status);
      std::string out = log.out();
      if (!out.empty()) out.pop_back();
      lastLines.push_back(out.substr(out.rfind('\n') + 1));
      atExit = test::readFile(folder / "typeClient");
    });
    exits.clear();
    auto scr = open(true);
    tapAndRun(scr->popupX + 10, scr->popupY + 90);
    EXPECT_EQ(exits, std::vector<int>{-1});
    ASSERT_EQ(lastLines.size(), 1u);
    const std::string& line = lastLines[0];
    const std::string saved =
        k.language ? TypeClientScr::kSavedLineEn : TypeClientScr::kSavedLineVi;
    if (!k.reason) {
      EXPECT_EQ(line, saved);
      EXPECT_EQ(atExit, "\x01");
      continue;
    }
    EXPECT_EQ(atExit, "");
    EXPECT_EQ(line.find(saved), std::string::npos) << line;
    const std::string said = k.language ? "could not be saved" : "Không lưu được lựa chọn";
    EXPECT_NE(line.find(said), std::string::npos) << line;
    EXPECT_NE(line.find(folder.string()), std::string::npos) << line;
    EXPECT_NE(line.find(k.reason), std::string::npos) << line;
  }
  reset();
  mResources::setLanguage(0);
  if (test::modesIgnored()) {
    EXPECT_TRUE(test::passesAsUnprivilegedUser());
  }
}

TEST_F(TypeClientTest, KeysMoveOverTheRowsAndFireConfirms) {
  auto scr = open(false);
  EXPECT_EQ(scr->indexRow, 0);
  pressAndRun(2);
  EXPECT_EQ(scr->indexRow, 2);
  pressAndRun(8);
  EXPECT_EQ(scr->indexRow, 0);
  pressAndRun(6);
  EXPECT_EQ(scr->indexRow, 1);
  EXPECT_TRUE(exits.empty());
  pressAndRun(5);
  EXPECT_EQ(exits, std::vector<int>{-1});
  EXPECT_EQ(RMS::loadRMSByte("typeClient"), 1);
  // With none selected fire confirms nothing.
  exits.clear();
  auto touch = open(true);
  pressAndRun(5);
  EXPECT_TRUE(exits.empty());
}

TEST_F(TypeClientTest, PopupCloseCommandAndDialogs) {
  auto& c = canvas();
  auto scr = open(true);
  EXPECT_EQ(scr->popupW, 170);
  EXPECT_EQ(scr->popupH, 200);
  EXPECT_EQ(scr->popupX, 171);
  EXPECT_EQ(scr->popupY, 50);
  EXPECT_EQ(scr->left, nullptr);
  EXPECT_EQ(scr->center, nullptr);
  EXPECT_EQ(scr->right->caption, "Đóng");
  EXPECT_EQ(scr->right->idAction, 8884);
  EXPECT_EQ(scr->right->actionListener, c.instance);
  c.currentDialog = c.msgdlg;
  frame();
  EXPECT_EQ(c.currentDialog, nullptr);  // no dialog stays over the screen
  test::setCanvasSize(128, 240);
  scr = open(true);
  EXPECT_EQ(scr->popupW, 126);
  EXPECT_EQ(scr->popupH, 160);
  EXPECT_EQ(scr->popupY, 120 - 80 - 10);
}

// The marked row is told by its grey, and its white caption stands on a colour it reads
// against (4.5:1 or more), as the other rows' captions do.
TEST_F(TypeClientTest, TheMarkedRowShowsAndItsCaptionReads) {
  auto scr = open(false);
  RecordingBatch batch(1024, 700);
  Graphics context(&batch);
  mGraphics g(&context);
  const float z = static_cast<float>(mGraphics::zoomLevel());
  // The colour of the last fill before `end` that covers the game point (x, y).
  const auto colourAt = [&](size_t end, float x, float y) {
    uint32_t rgb = 0;
    for (size_t i = 0; i < end; ++i) {
      const Recorded& q = batch.items[i];
      if (q.kind != Recorded::Kind::quad || !q.texture || q.texture->width() != 1) continue;
      const RectF b = q.bounds();
      if (b.x <= x * z && x * z < b.x + b.w && b.y <= y * z && y * z < b.y + b.h)
        rgb = q.texture->pixel(0, 0) >> 8;
    }
    return rgb;
  };
  for (int marked : {0, 1, 2, -1}) {
    SCOPED_TRACE(marked);
    scr->indexRow = marked;
    batch.items.clear();
    batch.begin();
    scr->paint(g);
    batch.end();
    for (int row = 0; row < TypeClientScr::kRows; ++row) {
      const std::string caption = TypeClientScr::kCaptions[static_cast<size_t>(row)];
      size_t at = 0;
      int found = 0;
      for (size_t i = 0; i < batch.items.size(); ++i)
        if (batch.items[i].kind == Recorded::Kind::text && batch.items[i].text == caption)
          at = i, ++found;
      ASSERT_EQ(found, 1) << row;
      const float x = static_cast<float>(scr->popupX + 10),
                  y = static_cast<float>(scr->popupY + 50 + 35 * row);
      const float cx = static_cast<float>(scr->popupX + scr->popupW / 2);
      // The row's corner shows the mark; the caption's middle a dark enough colour.
      const uint32_t corner = colourAt(at, x + 1, y + 1),
                     mark = row == marked ? 0xA8A8A8 : 0x3C0014;
      for (int shift : {0, 8, 16})  // the fill keeps channels of 1/256
        EXPECT_NEAR(static_cast<int>((corner >> shift) & 0xFF),
                    static_cast<int>((mark >> shift) & 0xFF), 2)
            << row;
      EXPECT_GE(test::contrast(colourAt(at, cx, y + 14), 0xFFFFFF), 4.5) << row;
    }
  }
}

}  // namespace
}  // namespace qel
