// The console's switch, tuning, item-list, window and information commands, the one-byte switch
// records, the extra switches' set-up and the background colour dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/VelkScr.h"
#include "autoplay/tasks/Auto_VPSK.h"
#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/TarnuUtil.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"

namespace qel::test {
namespace {

// Off is stored as the byte -1, neither 0 nor a missing record. An absent record compares unequal
// to both constants, so a check against kOff also proves that something was written.
const Bytes kOn{1}, kOff{static_cast<int8_t>(-1)};

// Each command is judged from up to three sides: the bubble it leaves, the state field it sets and
// the record it stores. Tests run their rows in order over one slot, so a row may rest on what the
// rows before it left.
class SwitchesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The kts200 row expects this position back in PosX and PosY, because that command stores
    // where the character stands along with the range.
    me().cx = 600;
    me().cy = 300;
    me().chatPopup.reset();
  }
  static CodeState& code() { return Code::st(); }
  // The old bubble is dropped first, so the text read afterwards comes from this line, and a
  // command that says nothing reads as "" instead of the former answer.
  static bool chat(const std::string& line) {
    Char::gI().chatPopup.reset();
    return Code::handleChat(line);
  }
  // The bubble over the own character, its lines joined by blanks ("" when none).
  static std::string bubble() { return ownBubble(); }
  // For records that hold a number as text: "30" becomes the two bytes 51 and 48, not one byte of
  // value 30.
  static Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }
  static std::optional<Bytes> record(const char* key) { return RMS::loadRMS(key, RMS::Kind::data); }
  // Runs f in a new slot over the same record folder, as a restart would.
  static void inFreshSlot(const std::function<void()>& f) {
    // Locals end in reverse order, so the scope is left first, then the fresh slot is destroyed,
    // and the SlotUnlock, made first, ends last. Keep this order: the new slot must live wholly
    // inside the unlock.
    SlotUnlock unlock;
    Slot fresh(0);
    SlotScope scope(fresh);
    f();
  }
};

TEST_F(SwitchesTest, TuningCommandsSetTheirValuesAndSayWhat) {
  struct Row {
    const char* line;
    const char* said;
    std::function<bool()> holds;
  };
  // The order matters. "hlct" with no number, or with a blank before it, switches off and stores
  // kOff; "hlct0" does the same. The speed takes 100 but refuses 0 and 101, and the refused 101
  // leaves the value at 5. "m0" is raised to 1. "pk", "cnhat" and "z" are toggles, so each second
  // row needs the first; "z" starts from on.
  const Row rows[] = {
      {"hlct30", "Auto hlct khi hc >= 30",
       [] { return code().cPK == 30 && record("hc_hlct") == bytesOf("30"); }},
      {"hlct0", "Tắt auto hlct", [] { return code().cPK == -1 && record("hc_hlct") == kOff; }},
      {"hlct30", "Auto hlct khi hc >= 30", [] { return code().cPK == 30; }},
      {"hlct", "Tắt auto hlct", [] { return code().cPK == -1 && record("hc_hlct") == kOff; }},
      {"hlct 30", "Tắt auto hlct", [] { return code().cPK == -1 && record("hc_hlct") == kOff; }},
      {"s0", "Chạy đi đou với tốc độ 0?", [] { return !code().isAFakeSpeed; }},
      {"s101", "Tốc giày nên để <= 100 để ko bị giật!",
       [] { return !code().isAFakeSpeed && code().aSpeedValue == 5; }},
      {"s100", "Fake tốc chạy 100",
       [] { return code().isAFakeSpeed && code().aSpeedValue == 100; }},
      {"n", "Fake tầm ngang 100", [] { return code().isAFakeWidth && code().aWidthValue == 100; }},
      {"c7", "Fake tầm cao 7", [] { return code().isAFakeHeight && code().aHeightValue == 7; }},
      {"m0", "Fake lan 1", [] { return code().isAFakeWave && code().aWaveValue == 1; }},
      {"rsk", "Reset fake tầm lan skill",
       [] {
         // The skill reset clears the three flags but keeps the width value of 100, and the speed
         // faked by the "s100" row stays on until "rs" clears it.
         return !code().isAFakeWave && !code().isAFakeWidth && !code().isAFakeHeight &&
                code().aWidthValue == 100 && code().isAFakeSpeed;
       }},
      {"rs", "Reset tốc chạy", [] { return !code().isAFakeSpeed; }},
      {"fb", "Băng boss", [] { return code().isABangBoss && !code().isABangSkill; }},
      {"wz", "Phá băng", [] { return !code().isABangBoss && !code().isABangSkill; }},
      {"bangs", "Băng skill", [] { return !code().isABangBoss && code().isABangSkill; }},
      {"fz", "Đóng băng", [] { return code().isABangBoss && code().isABangSkill; }},
      {"x", "KC Nhặt -1", [] { return code().aPickUpRangeValue == -1; }},
      {"kts200", "KC Tàn sát 200",
       [] { return code().aAttackRangeValue == 200 && code().PosX == 600 && code().PosY == 300; }},
      {"pk", " Bật auto pk!", [] { return code().isAPK; }},
      {"pk", " Tắt auto pk!", [] { return !code().isAPK; }},
      {"cnhat", "Bật hút VP", [] { return code().isANhatXa; }},
      {"cnhat", "Bật nhặt xa", [] { return !code().isANhatXa; }},
      {"z", "Tắt auto chuyển map", [] { return !Char::st().isAChuyenMapHetQuai; }},
      {"z", "Bật auto chuyển map", [] { return Char::st().isAChuyenMapHetQuai; }},
      {"rm", "Tắt auto next map", [] { return !Char::st().isAReMap && !record("W9MaxSetting"); }},
      {"boss7", "Auto đánh boss khi ăn vpsk: 7", [] { return Auto_VPSK::vpskBossTemplate() == 7; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    EXPECT_TRUE(chat(r.line));
    EXPECT_EQ(bubble(), r.said);
    EXPECT_TRUE(r.holds());
  }
}

TEST_F(SwitchesTest, RecordSwitchesFlipStoreAndComeBackInAFreshSlot) {
  struct Row {
    const char* word;
    const char* key;
    const char* label;
    // A pointer to member lets one loop check flags of CodeState. The flag behind "hsl" lives in
    // CodePhuState, so that switch is checked apart, below the loop.
    bool CodeState::*field;
  };
  const Row rows[] = {
      {"adan", "autoDan", "auto dùng đan(akn2)", &CodeState::isAUseDan},
      {"cs", "isCuuSat", "auto cừu sát theo ds pk", &CodeState::isACuuSat},
      {"apk", "isApk", "auto pk những ig bật pk hoặc cừu sát", &CodeState::isAapk},
      {"ln", "loc_nhom", "auto lọc lời mời", &CodeState::isALocNhom},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.word);
    chat(r.word);
    EXPECT_EQ(bubble(), std::string("Bật ") + r.label);
    EXPECT_EQ(record(r.key), kOn);
    EXPECT_TRUE(code().*r.field);
    chat(r.word);
    EXPECT_EQ(bubble(), std::string("Tắt ") + r.label);
    EXPECT_EQ(record(r.key), kOff);
    EXPECT_FALSE(code().*r.field);
  }
  chat("hsl");
  EXPECT_EQ(bubble(), "Bật hồi sinh bằng lượng");
  EXPECT_EQ(record("vemoHsl"), kOn);
  // The loop left all four switches off, so one more command turns these two on. "cs" stays off
  // with kOff stored, which shows that the fresh slot reads the byte's value and not just the
  // record's presence.
  chat("adan");
  chat("ln");
  inFreshSlot([] {
    EXPECT_TRUE(Code::st().isAUseDan);
    EXPECT_FALSE(Code::st().isACuuSat);
    EXPECT_TRUE(Code::st().isALocNhom);
    EXPECT_TRUE(CodePhu::st().isAHSLuong);
  });
}

TEST_F(SwitchesTest, ItemFilterAndTheFrameTimeSaveTheSettings) {
  // Offsets in the record of empty lists: 51 change map when no target, 64 the frame time,
  // 70 the item filter; 83 bytes with the top-skill switch last.
  chat("locdo");
  EXPECT_EQ(bubble(), "Bật Lọc Đồ");
  std::optional<Bytes> saved = record("W9MaxSetting");
  ASSERT_TRUE(saved);
  // The size must hold before bytes 51 and 70 are read, so this check ends the test on failure.
  ASSERT_EQ(saved->size(), 83u);
  EXPECT_EQ((*saved)[70], 1);
  // This flips the map change off in the state; the "locdo" that follows saves the whole settings
  // record, and byte 51 then shows the new value.
  chat("z");
  chat("locdo");
  EXPECT_EQ(bubble(), "Tắt Lọc Đồ");
  saved = record("W9MaxSetting");
  EXPECT_EQ((*saved)[51], 0);
  EXPECT_EQ((*saved)[70], 0);

  GameScr& screen = GameScr::gI();
  auto& dlg = GameCanvas::st().inputDlg;
  ASSERT_TRUE(dlg);
  // The value carries over from row to row: 45 is taken, 120 and -1 are refused and leave 45, and
  // 0 is taken as a valid frame time.
  for (auto [typed, value] : {std::pair{"45", 45}, {"120", 45}, {"-1", 45}, {"x", 45}, {"0", 0}}) {
    SCOPED_TRACE(typed);
    // With the record gone before each row, its presence afterwards tells whether this very action
    // saved.
    RMS::deleteRMS("W9MaxSetting");
    dlg->tfInput->setText(typed);
    // The dialog is put up by hand so that the check after the action proves it closes on refused
    // text as well.
    GameCanvas::st().currentDialog = dlg;
    screen.actionPerform(1100088, {});
    EXPECT_EQ(code().aSPgameValue, value);
    EXPECT_FALSE(GameCanvas::st().currentDialog);
    // A text that is no number keeps 45 and saves it again.
    const bool taken =
        std::string(typed) == "45" || std::string(typed) == "0" || std::string(typed) == "x";
    ASSERT_EQ(record("W9MaxSetting").has_value(), taken);
    if (taken) {
      // The field starts at offset 64, and a small value shows in byte 67, the low byte of a
      // four-byte number stored high byte first.
      EXPECT_EQ((*record("W9MaxSetting"))[67], value);
    }
  }

  // These two actions flip the same switches as the chat words "hsl" and "locdo", with the same
  // records. The filter was left off above, so one action 11000807 turns it on.
  screen.actionPerform(11000808, {});
  EXPECT_EQ(bubble(), "Bật hồi sinh bằng lượng");
  EXPECT_EQ(record("vemoHsl"), kOn);
  screen.actionPerform(11000808, {});
  EXPECT_EQ(record("vemoHsl"), kOff);
  screen.actionPerform(11000807, {});
  EXPECT_TRUE(CodePhu::st().isLocDo);
  EXPECT_EQ((*record("W9MaxSetting"))[70], 1);
}

TEST_F(SwitchesTest, TheExtraSwitchesSetUpFromTheirRecords) {
  struct Row {
    const char* what;
    // An empty optional means no record at all, while Bytes{} is a record that exists with no
    // bytes; the rows cover both.
    std::optional<Bytes> locdo, hsl;
    std::optional<std::string> nextmap, background;
    bool filter, gold;
    int next, colour;
  };
  // Markers 1 and 2 both turn the filter on; 3 and an empty record leave it off. The gold switch
  // needs the byte 1 exactly, so 2 counts as off. For the pause, text that is no number gives the
  // default 1, but -5 is a number and is raised to 0. "blue" gives the colour default -1.
  const Row rows[] = {
      {"no records", {}, {}, {}, {}, false, false, 1, -1},
      {"marker 2", Bytes{2}, kOn, "7", "0", true, true, 7, 0},
      {"marker 1", Bytes{1}, kOff, "x", "16777216", true, false, 1, 16777216},
      {"marker 3", Bytes{3}, Bytes{}, "-5", "-1", false, false, 0, -1},
      {"empty marker", Bytes{}, Bytes{2}, "", "blue", false, false, 1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows share one record folder, so a record left by the former row would otherwise be read
    // where this row wants none.
    for (const char* key : {"locdo", "vemoHsl", "nextmap", "background"}) RMS::deleteRMS(key);
    if (r.locdo) RMS::saveRMS("locdo", *r.locdo);
    if (r.hsl) RMS::saveRMS("vemoHsl", *r.hsl);
    if (r.nextmap) RMS::saveRMSString("nextmap", r.nextmap);
    if (r.background) RMS::saveRMSString("background", r.background);
    inFreshSlot([&] {
      const CodePhuState& s = CodePhu::st();
      EXPECT_EQ(s.isLocDo, r.filter);
      EXPECT_EQ(s.isAHSLuong, r.gold);
      EXPECT_EQ(s.aSpeedNextMap, r.next);
      EXPECT_EQ(s.aBackgroundColor, r.colour);
    });
  }
}

// The set-up reads the next-map pause and the background colour as records of one value: each
// just past that bound is refused, with a line naming it, and taken as missing.
TEST_F(SwitchesTest, ASetUpTextPastTheValueBoundIsRefused) {
  // One byte over the bound is the smallest size that must be refused.
  const uint64_t size = RMS::kValueRecordMaxBytes + 1;
  for (const char* name : {"nextmap", "background"}) {
    SCOPED_TRACE(name);
    test::writeSparseRecord(name, "7", size);
    inFreshSlot([&] {
      // The capture starts before the slot's first CodePhu::st(), whose set-up reads the records.
      // The log line matters because unreadable text gives the same defaults 1 and -1, so the
      // values alone would not prove a refusal for size.
      LogCapture log;
      const CodePhuState& s = CodePhu::st();
      EXPECT_EQ(s.aSpeedNextMap, 1);
      EXPECT_EQ(s.aBackgroundColor, -1);
      EXPECT_TRUE(log.errHas(tooLargeLine(name, size, RMS::kValueRecordMaxBytes))) << log.err();
    });
    RMS::deleteRMS(name);
  }
}

TEST_F(SwitchesTest, TheBackgroundDialogTakesMinusOneTo16777216) {
  auto& canvas = GameCanvas::st();
  std::shared_ptr<BackgroundColorDialog> dialog = BackgroundColorDialog::gI();
  EXPECT_EQ(BackgroundColorDialog::gI(), dialog);
  struct Row {
    const char* typed;
    int colour;
    bool refused;
  };
  // Both ends of the range are accepted. A refused number keeps the last accepted colour, so
  // 16777217 and -2 leave 16777216. "x" leaves -1 and brings no message about the range.
  for (const Row& r :
       {Row{"0", 0, false}, Row{"16777216", 16777216, false}, Row{"16777217", 16777216, true},
        Row{"-2", 16777216, true}, Row{"-1", -1, false}, Row{"x", -1, false}}) {
    SCOPED_TRACE(r.typed);
    // perform is called directly, not through chat(), so the bubble of the former row must be
    // cleared here.
    me().chatPopup.reset();
    // Action 3 opens the shared input dialog filled with the current colour; action 4 takes the
    // typed text and closes the dialog, whether the text is accepted or refused.
    dialog->perform(3, {});
    ASSERT_EQ(canvas.currentDialog, canvas.inputDlg);
    EXPECT_EQ(canvas.inputDlg->tfInput->text, std::to_string(CodePhu::st().aBackgroundColor));
    ASSERT_FALSE(canvas.inputDlg->info.empty());
    EXPECT_EQ(canvas.inputDlg->info.front(), "Màu nền Background");
    canvas.inputDlg->tfInput->setText(r.typed);
    dialog->perform(4, {});
    EXPECT_FALSE(canvas.currentDialog);
    EXPECT_EQ(CodePhu::st().aBackgroundColor, r.colour);
    EXPECT_EQ(bubble().find("Màu nền từ -1 đến 16777216") != std::string::npos, r.refused);
    if (!r.refused) {
      EXPECT_EQ(RMS::loadRMSString("background", RMS::Kind::value), std::to_string(r.colour));
    }
  }
}

TEST_F(SwitchesTest, ItemListAndWindowCommands) {
  ItemTemplates::add(std::make_shared<ItemTemplate>(0, 0, 0, "Áo", "", 0, 0, 0, false));
  // -1 marks a free place in the pick-up list; adding fills the first one and removing writes -1
  // back.
  code().arrItemPickUp.assign(128, -1);
  // The number is cut to 16 bits: 65536 becomes 0, the id of the template added above, so its name
  // is said and 0 is stored.
  EXPECT_TRUE(chat("ait65536"));
  EXPECT_EQ(bubble(), "Thêm Áo vào ds nhặt");
  EXPECT_EQ(code().arrItemPickUp[0], 0);
  // The line still counts as handled, yet nothing is said and the next free place stays -1.
  EXPECT_TRUE(chat("ait40000"));
  EXPECT_EQ(bubble(), "");
  EXPECT_EQ(code().arrItemPickUp[1], -1);
  EXPECT_TRUE(chat("dit0"));
  EXPECT_EQ(bubble(), "Xóa Áo khỏi ds nhặt");
  EXPECT_EQ(code().arrItemPickUp[0], -1);

  for (auto [line, type] : {std::pair{"ta", 9}, {"sw", 36}, {"vpnhat", 46}, {"f12", 12}}) {
    LogCapture log;
    EXPECT_TRUE(chat(line));
    // The line end is part of the search, so type 9 cannot match a line for type 90.
    EXPECT_NE(log.out().find("OpenUI: " + std::to_string(type) + "\n"), std::string::npos) << line;
  }
}

TEST_F(SwitchesTest, MonsterCommands) {
  mobTemplatesUpTo(3);
  Mob::st().arrMobTemplate[2]->name = "Cua";
  auto& mobs = scr().vMob;
  mobs.removeAllElements();
  me().mobFocus.reset();
  // With no monsters and no focus the commands are still handled: "lb" says its bare heading and
  // the other two stay silent.
  for (const char* line : {"aq", "test", "lb"}) {
    EXPECT_TRUE(chat(line));
    EXPECT_EQ(bubble(), std::string(line) == "lb" ? "Mob: " : "") << line;
  }
  auto plain = mobAt(100, 100, 1);
  // This one uses template 2, named above, and is a boss by the last argument; "lb" lists it and
  // leaves the plain one out.
  auto boss = mobAt(200, 100, 2, 2, true);
  boss->level = 30;
  mobs.addElement(plain);
  mobs.addElement(boss);
  chat("lb");
  EXPECT_EQ(bubble(), "Mob: Cua lv: 30, ");
  me().mobFocus = boss;
  chat("test");
  EXPECT_EQ(bubble(), "2");
  // The focused boss leaves the screen's list and the plain monster stays.
  chat("aq");
  EXPECT_EQ(mobs.size(), 1);
  EXPECT_EQ(mobs.elementAt(0), plain);
}

TEST_F(SwitchesTest, TimeAndRates) {
  // The time is cut back to midnight UTC, then 2:05:07 is added. The answer is 9:5:7 because the
  // clock is shown at UTC+7, without leading zeros.
  clock->set(1'700'000'000'000 - 1'700'000'000'000 % 86'400'000 + (2 * 3600 + 5 * 60 + 7) * 1000);
  chat("h");
  EXPECT_EQ(bubble(), "Time 9:5:7");

  // Without a running task there is no starting amount to compare with, so both rate commands
  // answer that nothing was gained yet.
  code().auto_.reset();
  chat("cy");
  EXPECT_EQ(bubble(), "Bạn chưa up yên");
  chat("clv");
  EXPECT_EQ(bubble(), "Bạn chưa up level");

  auto task = std::make_shared<Auto_VPSK>();
  code().auto_ = task;
  auto& exps = scr().exps;
  // The table is indexed by level: at level 1 a gain of 125 out of 1000 is 12.5%. Level 2 finds 0
  // and level 7 lies past the end; both give 0.0% instead of a division by zero or a read out of
  // range.
  exps = {500, 1000, 0};
  struct Row {
    int64_t afterMs, yen, exp;
    int level;
    std::string cy, clv;
  };
  const std::string s90 = TarnuUtil::formatDuration(90), s1 = TarnuUtil::formatDuration(1);
  // Time counts in whole seconds, at least 1: 90999 ms is 90 s and 400 ms is 1 s. Yen is divided
  // first: 1000 / 90 is 11, times 3600 is 39600, and -5 / 90 is 0. Experience is multiplied first:
  // 125 * 3600 / 90 is 5000, and 30 gives 1200 where dividing first would give 0.
  const Row rows[] = {
      {90'000, 1000, 125, 1, "Up 1000 trong " + s90 + " perh=39600",
       "Up 125 - 12.5% trong " + s90 + " perh=5000 - 500.0%"},
      {90'999, 1000, 30, 1, "Up 1000 trong " + s90 + " perh=39600",
       "Up 30 - 3.0% trong " + s90 + " perh=1200 - 120.0%"},
      {400, 1000, 125, 1, "Up 1000 trong " + s1 + " perh=3600000",
       "Up 125 - 12.5% trong " + s1 + " perh=450000 - 45000.0%"},
      {90'000, -5, 125, 2, "Up -5 trong " + s90 + " perh=0",
       "Up 125 - 0.0% trong " + s90 + " perh=5000 - 0.0%"},
      {90'000, 0, 125, 7, "Up 0 trong " + s90 + " perh=0",
       "Up 125 - 0.0% trong " + s90 + " perh=5000 - 0.0%"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cy);
    // Each row starts its own baseline: the task holds the starting amounts, the character holds
    // them plus the gain, and the clock moves by exactly afterMs before both commands are read at
    // the same instant.
    task->autoStartTime = Clock::now();
    task->yen = 5000;
    task->cExp = 100;
    me().yen = 5000 + r.yen;
    me().cEXP = 100 + r.exp;
    me().clevel = r.level;
    clock->advance(r.afterMs);
    chat("cy");
    EXPECT_EQ(bubble(), r.cy);
    chat("clv");
    EXPECT_EQ(bubble(), r.clv);
  }
  // A number this small is written with an exponent, as Java's Float.toString does.
  EXPECT_EQ(GameScr::floatText(1.0e-4f), "1.0E-4");
}

TEST(SwitchFonts, HudFontByValue) {
  // Function pointers put off fetching each font until the loop calls them. The values 5 and 50
  // have no font of their own and fall back to green, the font of 25; addresses are compared, so
  // it must be the same object.
  const std::pair<int, mFont* (*)()> rows[] = {
      {15, [] { return &mFont::tahoma_7b_blue(); }},
      {25, [] { return &mFont::tahoma_7b_green(); }},
      {35, [] { return &mFont::tahoma_7b_yellow(); }},
      {45, [] { return &mFont::tahoma_7b_white(); }},
      {5, [] { return &mFont::tahoma_7b_green(); }},
      {50, [] { return &mFont::tahoma_7b_green(); }},
  };
  for (auto [value, font] : rows) EXPECT_EQ(&VelkScr::getFont(value), font()) << value;
}

}  // namespace
}  // namespace qel::test
