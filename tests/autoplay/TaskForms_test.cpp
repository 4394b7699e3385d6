// The settings forms of the tasks and bots: their checks, their values, their records and their
// starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/AutoDapDo.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/VelkScr.h"
#include "autoplay/forms/FormDanhVong.h"
#include "autoplay/forms/FormDapDo.h"
#include "autoplay/forms/FormLatHinh.h"
#include "autoplay/forms/FormNTGT.h"
#include "autoplay/forms/FormSellPro.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "platform/Pelmar.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Drives each settings form the way a player would: a menu action opens it, the test writes into
// its fields, and saveSettings() is then judged by the dialog shown, the state of the task or bot,
// and the stored record. The card-flip fixture is also the base of the other form fixtures, which
// add their own resets on top of its SetUp. They share global state (the current task, the current
// dialog, the dialog log and the RMS records), so what a test depends on has to be reset before
// its form opens.
class CardFlipFormTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    // The task object is overwritten in place rather than replaced, so pointers already held to
    // aLatHinh keep naming the task the form works on.
    code().auto_.reset();
    *code().aLatHinh = AutoLatHinh{};
    GameCanvas::st().currentDialog.reset();
    GameCanvas::st().dialogLog.clear();
  }
  void TearDown() override {
    // The current task is let go before the base fixture tears down, so a task a test made current
    // is not carried into the next one.
    code().auto_.reset();
    UpkeepTest::TearDown();
  }
  // Empties a 20-cell bag and puts one stack of n tickets in cell 5. With n = 0 the bag simply
  // stays empty.
  static void tickets(int n) {
    me().arrItemBag.assign(20, nullptr);
    if (n > 0) bagItem(5, tmpl(ItemTemplate::kFlipTicket, 20, 0, true), n);
  }
  // The form the menu action opens.
  static std::shared_ptr<FormLatHinh> opened() {
    // Opening goes through the game screen's action, so the link from the action number to the
    // form is tested too. The cast gives null when some other dialog, or none, is current.
    GameScr::gI().actionPerform(11000907, {});
    return std::dynamic_pointer_cast<FormLatHinh>(GameCanvas::st().currentDialog);
  }
  // Messages stay in the log after another dialog takes their place, so the last entry is what the
  // latest save reported. Entries carry an "OK:" prefix before the text.
  static std::string lastDialog() {
    const auto& log = GameCanvas::st().dialogLog;
    return log.empty() ? "" : log.back();
  }
};

TEST_F(CardFlipFormTest, FirstOpeningShowsTheTaskValuesAndRefusesNoTickets) {
  LogCapture log;
  auto form = opened();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->getFormTitle(), "Cài đặt Auto Lật Hình");
  // These values come from the task that SetUp has just reset, not from constants in the test, so
  // a change to the defaults of AutoLatHinh shows up here.
  EXPECT_EQ(form->numVeLat->text, "0");
  EXPECT_EQ(form->slot->text, "0");
  EXPECT_EQ(form->delay->text, "1000");
  EXPECT_EQ(form->isStart->options[static_cast<size_t>(form->isStart->selectedIndex)], "Tắt");
  EXPECT_TRUE(log.outHas("[] FormLatHinh: Setup 3 fields completed"));
  EXPECT_TRUE(log.outHas("FormLatHinhGdx.OpenSetting()"));
  form->saveSettings();
  EXPECT_EQ(lastDialog(), std::string("OK:") + FormLatHinh::kNoTickets);
  // A refusal here takes the form off the screen, because the message becomes the current dialog.
  // The upgrade form behaves differently and stays open under its notice.
  EXPECT_NE(GameCanvas::st().currentDialog, form);
}

TEST_F(CardFlipFormTest, TheChecksInTheirOrder) {
  tickets(5);
  struct Row {
    const char *count, *cell, *wait;
    const char* message;  // "" when Save passes
  };
  // With five tickets in the bag, a count of 5 passes and 6 is too many; cells run from 0 to 9, so
  // 9 passes while 10 and -1 are refused. 99999999999 does not fit in 32 bits and is reported as a
  // bad number. The last row has both cell 10 and wait "x": it gets the number message, which
  // shows that the texts are parsed before the ranges are checked.
  for (const Row& r : {Row{"5", "0", "1000", ""}, Row{"6", "0", "1000", FormLatHinh::kTooFew},
                       Row{"5", "9", "0", ""}, Row{"5", "10", "0", FormLatHinh::kBadCell},
                       Row{"5", "-1", "0", FormLatHinh::kBadCell},
                       Row{"99999999999", "0", "0", FormLatHinh::kBadNumberText},
                       Row{"5", "0", "x", FormLatHinh::kBadNumberText},
                       Row{"0", "10", "x", FormLatHinh::kBadNumberText}}) {
    *code().aLatHinh = AutoLatHinh{};
    auto form = opened();
    form->numVeLat->text = r.count;
    form->slot->text = r.cell;
    form->delay->text = r.wait;
    LogCapture log;
    form->saveSettings();
    const std::string want = *r.message ? r.message : BaseForm::kSaved;
    EXPECT_EQ(lastDialog(), "OK:" + want) << r.count << " " << r.cell << " " << r.wait;
    // Each passing row asks for 5 and the task was reset to 0 at the top of the loop, so a 0 here
    // proves that a refused save wrote nothing into the task.
    EXPECT_EQ(code().aLatHinh->numVeLat, *r.message ? 0 : 5) << r.count << " " << r.cell;
    if (!*r.message) {
      EXPECT_TRUE(log.outHas(std::string("FormLatHinh: Saved - veLat:5, slot:") + r.cell +
                             ", delay:" + r.wait));
    }
  }
  EXPECT_FALSE(code().auto_);  // "Tắt" starts nothing
}

TEST_F(CardFlipFormTest, TheSwitchOnMakesTheTaskCurrentLinkedToTheTaskBefore) {
  tickets(3);
  auto other = std::make_shared<Auto_TanSat>();
  code().auto_ = other;
  // The first round starts from the other task. The second starts with the card-flip task itself
  // current, where plainly storing the current task as the link would make the task point to
  // itself.
  for (int round = 0; round < 2; ++round) {
    auto form = opened();
    // In this form index 0 is the "on" choice. The reputation form has it the other way round, so
    // an index cannot be carried from one form's test to another's.
    form->isStart->selectedIndex = 0;
    form->numVeLat->text = "3";
    form->saveSettings();
    EXPECT_EQ(lastDialog(), std::string("OK:") + BaseForm::kSaved);
    ASSERT_EQ(code().auto_, code().aLatHinh);
    // Started again while current: still linked to the task before, never to itself.
    EXPECT_EQ(code().aLatHinh->auto_, other) << round;
  }
  // Reopening shows the values the task holds now.
  code().aLatHinh->numVeLat = 2;
  // The value is changed behind the closed form, so seeing 2 shows that each opening reads the
  // task again instead of reusing the 3 typed earlier.
  EXPECT_EQ(opened()->numVeLat->text, "2");
}

class UpgradeFormTest : public CardFlipFormTest {
 protected:
  void SetUp() override {
    CardFlipFormTest::SetUp();
    // A stored record is read over the task's values at opening, so it must be gone before a test
    // can count on the defaults.
    RMS::deleteRMS(FormDapDo::kRecord);
    *code().aDapDo = AutoDapDo{};
    // Quest step 10 with no money passes the form's checks on step and coins, so a test has to
    // change these only when it is about those checks.
    me().ctaskId = 10;
    me().yen = 0;
    me().xu = 0;
  }
  static std::shared_ptr<FormDapDo> openedForm() {
    GameScr::gI().actionPerform(11000903, {});
    return std::dynamic_pointer_cast<FormDapDo>(GameCanvas::st().currentDialog);
  }
  // This form reports through a notice held inside itself, not through the dialog log, so
  // lastDialog() would not see it. The result is "" when no notice is up, which the tables use to
  // mean that the save passed.
  static std::string notice(const FormDapDo& f) { return f.okDialog ? f.okDialog->str : ""; }
};

TEST_F(UpgradeFormTest, TheChecksInTheirOrderKeepTheFormOpen) {
  struct Row {
    const char* max;
    int64_t yen, xu;
    int step;
    bool weapon;
    const char* notice;  // "" when Save passes
  };
  // The level must be 1 to 20, so 0 and 21 fail while 1 and 20 pass. 2,000,000,000 yen passes with
  // no xu but is refused once a single xu is added. Step 9 is refused where step 10 passes, and
  // the row with no item kind switched on fails although its level, money and step are all fine.
  for (const Row& r :
       {Row{"0", 0, 0, 10, true, FormDapDo::kRange}, Row{"21", 0, 0, 10, true, FormDapDo::kRange},
        Row{"x", 0, 0, 10, true, FormDapDo::kBadMax},
        Row{"1", 2'000'000'000, 1, 10, true, FormDapDo::kCoinCap},
        Row{"1", 2'000'000'000, 0, 9, true, FormDapDo::kQuestStep},
        Row{"20", 0, 0, 10, false, FormDapDo::kNoKind}, Row{"20", 2'000'000'000, 0, 10, true, ""},
        Row{"1", 0, 0, 10, true, ""}}) {
    *code().aDapDo = AutoDapDo{};
    me().yen = r.yen;
    me().xu = r.xu;
    me().ctaskId = r.step;
    auto form = openedForm();
    ASSERT_TRUE(form);
    form->fieldMaxUpgrade->text = r.max;
    // Index 0 means on. The weapon switch is the one kind this table sets, so turning it off
    // leaves no kind chosen and leads to kNoKind.
    form->fieldVuKhi->selectedIndex = r.weapon ? 0 : 1;
    form->saveSettings();
    EXPECT_EQ(notice(*form), r.notice) << r.max << " " << r.yen << " " << r.step;
    // A notice and an open form go together: the form must still be the current dialog exactly
    // when the row expects a message, so the player can correct the value.
    EXPECT_EQ(GameCanvas::st().currentDialog == form, *r.notice != '\0') << r.max;
    // The task was reset to 0 before the row, so a refused level such as 21 must leave 0 behind,
    // while an accepted "20" must arrive as 20.
    EXPECT_EQ(code().aDapDo->maxUpgrade, *r.notice ? 0 : std::stoi(r.max)) << r.max;
  }
  EXPECT_FALSE(code().auto_);
  // Two of the rows did save, but with the switch for keeping the settings left off. Such a save
  // changes the task for now and writes no record.
  EXPECT_FALSE(
      RMS::loadRMS(FormDapDo::kRecord, RMS::Kind::data));  // "Lưu cài đặt cho lần sau:" off
}

TEST_F(UpgradeFormTest, TheStoredRecordAndTheStart) {
  auto other = std::make_shared<Auto_TanSat>();
  code().auto_ = other;
  auto form = openedForm();
  EXPECT_EQ(form->getFormTitle(), "Cài đặt Auto Cường Hóa");
  EXPECT_EQ(form->fieldMaxUpgrade->text, "0");
  form->fieldMaxUpgrade->text = "12";
  form->fieldProtect->selectedIndex = 0;
  form->fieldVuKhi->selectedIndex = 0;
  form->fieldSaveSetting->selectedIndex = 0;
  LogCapture log;
  form->saveSettings();
  // The level takes the first four bytes, high byte first, which gives 0, 0, 0, 12. The six bytes
  // after it are switches, with a 1 for each of the three turned on above. A change in their order
  // would make records already stored read back wrongly.
  EXPECT_EQ(RMS::loadRMS(FormDapDo::kRecord, RMS::Kind::data),
            (Bytes{0, 0, 0, 12, 1, 0, 1, 1, 0, 0}));
  EXPECT_EQ(code().auto_, other);  // "Tắt" leaves the current task
  EXPECT_TRUE(
      log.outHas("[FormDapDo] Saved - Auto:false Max:12 Save:true Protect:true "
                 "CanThan:false VK:true YP:false TS:false"));
  EXPECT_FALSE(GameCanvas::st().currentDialog);
  // The next opening reads the record over the task's values; the start links the task before.
  code().aDapDo->maxUpgrade = 3;
  form = openedForm();
  // The task was set to 3 just before, yet the field shows 12: when a record exists it wins over
  // what the task holds.
  EXPECT_EQ(form->fieldMaxUpgrade->text, "12");
  EXPECT_EQ(form->fieldSaveSetting->selectedIndex, 0);
  form->fieldAutoUpgrade->selectedIndex = 0;
  form->saveSettings();
  EXPECT_EQ(code().auto_, code().aDapDo);
  EXPECT_EQ(code().aDapDo->auto_, other);
}

// Builds on the upgrade fixture, so the step, the money and the tasks are already reset. Its own
// openedForm() hides the inherited one, and tests of this fixture therefore get the reputation
// form.
class ReputationFormTest : public UpgradeFormTest {
 protected:
  void SetUp() override {
    UpgradeFormTest::SetUp();
    RMS::deleteRMS(FormDanhVong::kRecord);
    *code().aDanhVong = AutoDanhVong{};
  }
  static std::shared_ptr<FormDanhVong> openedForm() {
    GameScr::gI().actionPerform(11000901, {});
    return std::dynamic_pointer_cast<FormDanhVong>(GameCanvas::st().currentDialog);
  }
  // Gives the text of the chosen option, so a check does not depend on which index means on. The
  // at() throws if the index lies outside the options.
  static std::string shown(const CustomChoiceField& f) {
    return f.options.at(static_cast<size_t>(f.selectedIndex));
  }
};

TEST_F(ReputationFormTest, FirstOpeningShowsTheDefaultsUnderTheNotice) {
  auto form = openedForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->getFormTitle(), "Cài Đặt Auto Danh Vọng");
  EXPECT_EQ(form->mapDanhQuaiTF->text, "-1");
  EXPECT_EQ(form->khuDanhQuaiTF->text, "-1");
  std::string switches;
  // One digit per switch in the order of this list, 1 for "Bật". "000001101" therefore means that
  // the start switch is off and that the sixth, seventh and ninth, huyNVVXMMCF, huyNVLoiDaiCF and
  // huyNVCuuSatCF, are on. Reordering the list means reordering the digits.
  for (const auto& f : {form->isStartCF, form->huyNVDanhQuaiCF, form->huyNVDanhTACF,
                        form->huyNVDanhTLCF, form->huyNVLatHinh, form->huyNVVXMMCF,
                        form->huyNVLoiDaiCF, form->huyNVLuyenDaCF, form->huyNVCuuSatCF})
    switches += shown(*f) == "Bật" ? '1' : '0';
  EXPECT_EQ(switches, "000001101");
  ASSERT_TRUE(form->okDialog);
  EXPECT_EQ(form->okDialog->str, FormDanhVong::kNotice);
}

TEST_F(ReputationFormTest, TheSwitchStartsItOrStopsOnlyItsOwnWork) {
  struct Row {
    const char* current;  // "none", "reputation", "massacre for it", "massacre", "card flip"
    bool start;
    bool stopped;  // no task current afterwards
  };
  // Switched on, the form makes the reputation task current and links it to the one before.
  // Switched off, it clears the current task if that is the reputation task or a massacre marked
  // isAutoDV. An unmarked massacre or a card flip started by the player has to keep running.
  for (const Row& r : {Row{"massacre", true, false}, Row{"reputation", false, true},
                       Row{"massacre for it", false, true}, Row{"massacre", false, false},
                       Row{"card flip", false, false}}) {
    const std::string what = r.current;
    std::shared_ptr<Auto> before;
    if (what == "reputation") before = code().aDanhVong;
    if (what == "card flip") before = code().aLatHinh;
    if (what.starts_with("massacre")) {
      auto m = std::make_shared<Auto_TanSat>();
      m->isAutoDV = what == "massacre for it";
      before = m;
    }
    code().auto_ = before;
    // The link is cleared for every row, because a link left by an earlier row could otherwise
    // satisfy the check on it.
    code().aDanhVong->auto_.reset();
    auto form = openedForm();
    // Index 1 means on in this form. The notice is still up when the save is called, and the save
    // goes through all the same.
    form->isStartCF->selectedIndex = r.start ? 1 : 0;
    form->saveSettings();
    EXPECT_FALSE(GameCanvas::st().currentDialog) << what;
    if (r.start) {
      EXPECT_EQ(code().auto_, code().aDanhVong) << what;
      EXPECT_EQ(code().aDanhVong->auto_, before) << what;
    } else {
      EXPECT_EQ(code().auto_, r.stopped ? nullptr : before) << what;
    }
  }
}

TEST_F(ReputationFormTest, TheRecordThroughTheScramblerAndAShortOne) {
  // A long opponent name makes the record longer than the scrambled prefix.
  code().aDanhVong->tenDoiThu = "Doi thu rat dai";
  auto form = openedForm();
  form->mapDanhQuaiTF->text = "22";
  form->khuDanhQuaiTF->text = "3";
  form->huyNVDanhTACF->selectedIndex = 1;
  form->saveSettings();
  const Bytes plain = FormDanhVong::recordBytes(*code().aDanhVong);
  // The name adds its 15 bytes to 42 bytes for everything else, so the record is 57 bytes long. A
  // new field in the record changes the 42.
  ASSERT_EQ(plain.size(), 42u + 15u);
  Bytes stored = RMS::loadRMS(FormDanhVong::kRecord, RMS::Kind::data).value_or(Bytes{});
  ASSERT_EQ(stored.size(), plain.size());
  // The stored record has its first kScrambled bytes in reverse order, so stored byte 0 is plain
  // byte kScrambled - 1. The rest is stored unchanged, and the length stays the same.
  for (size_t i = 0; i < static_cast<size_t>(Pelmar::kScrambled); ++i)
    EXPECT_EQ(stored[i], plain[Pelmar::kScrambled - 1 - i]) << i;
  EXPECT_TRUE(std::equal(stored.begin() + Pelmar::kScrambled, stored.end(),
                         plain.begin() + Pelmar::kScrambled));
  AutoDanhVong back;
  // The reader is given the stored bytes as they are and undoes the reversal itself. Comparing the
  // full records afterwards covers each recorded field, not just the two checked by name.
  FormDanhVong::readRecord(stored, back);
  EXPECT_EQ(FormDanhVong::recordBytes(back), plain);
  EXPECT_EQ(back.mapDanhQuai, 22);
  EXPECT_TRUE(back.huyNVDanhTA);

  // 20 bytes with an empty name: the first five fields only.
  ByteWriter w;
  // Two ints, an empty name with its two length bytes, two more ints and a short make 4 + 4 + 2 +
  // 4 + 4 + 2 = 20 bytes. They are written in plain order and hourAuto still comes out as 7, so a
  // record this short is read without reversal.
  for (int v : {7, 8}) w.writeInt(v);
  w.writeUTF("");
  for (int v : {5, 6}) w.writeInt(v);
  w.writeShort(0);
  ASSERT_EQ(w.bytes().size(), 20u);
  AutoDanhVong cut;
  // The reader is expected to report the short record on the error stream and return, not to
  // throw. The capture has to start before the call and is ended by the matching Get below.
  testing::internal::CaptureStderr();
  FormDanhVong::readRecord(w.bytes(), cut);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(cut.hourAuto, 7);
  EXPECT_EQ(cut.khuLoiDai, 6);
  // The two bytes left over do not make up another field, so this one and those after it keep the
  // values the fresh task was built with.
  EXPECT_EQ(cut.mapDanhQuai, -1);
  EXPECT_TRUE(cut.huyNVVXMM);
}

// A lone minus sign, a number beyond 32 bits and an empty text are all refused. The reputation
// task is made current first because a save that went through with the switch off would clear it.
TEST_F(ReputationFormTest, ABadMapTextChangesNothing) {
  code().auto_ = code().aDanhVong;
  for (const char* text : {"-", "99999999999", ""}) {
    auto form = openedForm();
    // The opening notice sits in the same okDialog that later carries the error. With it dismissed
    // first, an okDialog found after the save must come from the save.
    form->perform(BaseForm::kOk, {});  // the notice dismissed
    form->mapDanhQuaiTF->text = text;
    form->saveSettings();
    ASSERT_TRUE(form->okDialog) << text;
    EXPECT_EQ(form->okDialog->str, BaseForm::kBadNumber);
    EXPECT_EQ(GameCanvas::st().currentDialog, form);
    EXPECT_EQ(code().auto_, code().aDanhVong);
    EXPECT_FALSE(RMS::loadRMS(FormDanhVong::kRecord, RMS::Kind::data));
  }
}

class RingFormTest : public CardFlipFormTest {
 protected:
  // The clan name, the map name and the zone go into the default advert, so they are fixed here
  // for the tests to compare the whole text.
  void SetUp() override {
    CardFlipFormTest::SetUp();
    RMS::deleteRMS(Auto_NTGT::kRecord);
    Auto_NTGT::st() = Auto_NTGTState{};
    me().cClanName = "Abc";
    TileMap::st().mapName = "Xyz";
    TileMap::st().zoneID = 3;
  }
  static std::shared_ptr<FormNTGT> openedForm() {
    VelkScr::actionPerform(25);
    return std::dynamic_pointer_cast<FormNTGT>(GameCanvas::st().currentDialog);
  }
  static Auto_NTGTState& bot() { return Auto_NTGT::st(); }
};

TEST_F(RingFormTest, TheFieldsAndTheDefaultAdvert) {
  auto form = openedForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->getFormTitle(), "AUTO-NTGT");
  // Tests and the window run address fields by position in allFields, so the order is part of what
  // is checked: the five prices take places 3 to 7 and the share in percent comes at 8.
  ASSERT_EQ(form->allFields.size(), 17u);
  EXPECT_EQ(form->allFields[2]->label, "Auto trục xuất?");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(form->allFields[3 + i]->label, "Giá NTGT " + std::to_string(i + 1));
  EXPECT_EQ(form->allFields[8]->label, "Chia tiền lời cho GT (%)");
  const std::string advert =
      "Clan [Abc] bán NTGT tự động tại: Xyz khu 3/n/Số lượng có hạn, ae nhanh đến mua kẻo hết";
  EXPECT_EQ(form->noiDungAutoMsgField->text, advert);
  form->perform(BaseForm::kClose, {});
  EXPECT_EQ(bot().noiDungAutoMsg, advert);  // kept by "Huỷ"
  me().cClanName.clear();
  EXPECT_TRUE(FormNTGT::defaultAutoMsg().starts_with("Bot bán NTGT tự động tại: Xyz khu 3"));
  // A saved empty advert stays empty.
  bot().noiDungAutoMsg = "";
  // The default is filled in when no advert has been set yet. An empty text counts as set, so a
  // player who cleared the advert does not get it back.
  EXPECT_EQ(openedForm()->noiDungAutoMsgField->text, "");
}

TEST_F(RingFormTest, SaveStoresTheRecordTheBotReadsBack) {
  auto form = openedForm();
  form->caiDatBanField->selectedIndex = 1;  // "Bán cho tất cả"
  form->trucXuatField->selectedIndex = 1;   // "Giữ lại"
  form->ghiLichSuField->selectedIndex = 0;
  form->banMaxField->text = "7";
  form->giaNTGTFields[4]->text = "400000";
  // 500 is below the shortest pause and is raised to 6000 instead of being refused. The raised
  // value is also what the form shows when it is opened again.
  form->quangNghiChatField->text = "500";
  // Spaces and tabs around the text are dropped, so "hd" is what the bot keeps.
  form->noiDungMsgHDField->text = "  hd \t";
  form->saveSettings();
  EXPECT_EQ(GameCanvas::st().dialogLog.back(), std::string("OK:") + BaseForm::kSaved);
  EXPECT_FALSE(bot().chiBanThanhVien);
  EXPECT_FALSE(bot().trucXuat);
  EXPECT_TRUE(bot().ghiLichSu);
  EXPECT_EQ(bot().quangNghiChat, 6000);
  EXPECT_EQ(bot().noiDungMsgHD, "hd");
  Auto_NTGTState back;
  Auto_NTGT::readRecord(RMS::loadRMS(Auto_NTGT::kRecord, RMS::Kind::data).value_or(Bytes{}), back);
  // Comparing the two records byte by byte covers every field that is stored, including those with
  // no check of their own here.
  EXPECT_EQ(Auto_NTGT::recordBytes(back), Auto_NTGT::recordBytes(bot()));
  EXPECT_EQ(back.banMax, 7);
  EXPECT_EQ(back.giaNTGT[4], 400000);
  EXPECT_EQ(openedForm()->quangNghiChatField->text, "6000");
}

TEST_F(RingFormTest, AFailedSaveChangesNothing) {
  struct Row {
    int field;  // into allFields
    std::string text;
  };
  // Fields 1 and 9 get numbers beyond 32 bits. Field 13 gets 70,000 bytes, more than the 65,535
  // that a two-byte text length can hold, so this row fails when the record is made and not when a
  // number is parsed.
  for (const Row& r :
       {Row{1, "99999999999"}, Row{9, "99999999999"}, Row{13, std::string(70'000, 'a')}}) {
    Auto_NTGT::st() = Auto_NTGTState{};
    auto form = openedForm();
    // Valid values go into two other settings first. If the save applied fields one after another
    // until it met the bad one, 9 or 50 would be left in the bot in place of the defaults 5 and 0.
    form->banMaxField->text = "9";
    form->chiaTienField->text = "50";
    // allFields holds base pointers. The cast gives null for a choice field, so a shifted position
    // stops the test instead of writing to the wrong kind of field.
    auto* field =
        dynamic_cast<CustomTextField*>(form->allFields.at(static_cast<size_t>(r.field)).get());
    ASSERT_TRUE(field);
    field->text = r.text;
    form->saveSettings();
    EXPECT_EQ(GameCanvas::st().dialogLog.back(), std::string("OK:") + FormNTGT::kFailed) << r.field;
    EXPECT_EQ(bot().banMax, 5) << r.field;
    EXPECT_EQ(bot().chiaTien, 0) << r.field;
    EXPECT_FALSE(RMS::loadRMS(Auto_NTGT::kRecord, RMS::Kind::data)) << r.field;
  }
}

class ShopFormTest : public CardFlipFormTest {
 protected:
  static constexpr int64_t kNow = 70'000'000;
  void SetUp() override {
    CardFlipFormTest::SetUp();
    clock->set(kNow);
    // The record must be deleted before the state is made anew, because constructing
    // Auto_SellProState reads the stored record. In the other order the fresh bot would start with
    // the settings of an earlier test.
    RMS::deleteRMS(Auto_SellPro::kSettingsRecord);
    Auto_SellPro::st() = Auto_SellProState();
  }
  static std::shared_ptr<FormSellPro> openedForm() {
    VelkScr::actionPerform(24);
    return std::dynamic_pointer_cast<FormSellPro>(GameCanvas::st().currentDialog);
  }
  static Auto_SellProState& bot() { return Auto_SellPro::st(); }
  using Texts = std::vector<std::string>;
};

TEST_F(ShopFormTest, AListFieldGivesTheBareNamesAndTheTaggedRecordText) {
  struct Row {
    const char* field;
    const char* record;
    Texts names;
  };
  // Entries are trimmed and empty ones dropped, while one closing semicolon is kept: "a;b;;"
  // becomes "a;b;". The record keeps a tag such as [VIP], but the bot's list holds the bare name.
  // An entry that is nothing but a tag stays in the record and gives no name.
  for (const Row& r :
       {Row{" Ann ; [VIP]Bo ;; Cy; ", "Ann;[VIP]Bo;Cy;", {"Ann", "Bo", "Cy"}},
        Row{"a;;b", "a;b", {"a", "b"}}, Row{"a;b;;", "a;b;", {"a", "b"}}, Row{" \t ", "", {}},
        Row{"", "", {}}, Row{";", "", {}}, Row{"[VIP]", "[VIP]", {}}}) {
    // A leftover name is added first, so the list matches only if the save replaces it rather than
    // appending to it.
    bot().supplierNames.addElement("old");
    auto form = openedForm();
    form->dsAccKiemDoField->text = r.field;
    form->dsAccBomDoField->text = r.field;
    form->saveSettings();
    EXPECT_EQ(FormSellPro::recordText(r.field), r.record) << r.field;
    EXPECT_EQ(bot().supplierNames.snapshot(), r.names) << r.field;
    EXPECT_EQ(bot().partnerNames.snapshot(), r.names) << r.field;
    // The bot's reader makes the same lists of the record after a restart.
    const Auto_SellProState back = Auto_SellProState();
    EXPECT_EQ(back.supplierNames.snapshot(), r.names) << r.field;
    EXPECT_EQ(back.partnerNames.snapshot(), r.names) << r.field;
  }
  // The next opening shows the bare names.
  auto form = openedForm();
  form->dsAccKiemDoField->text = "Ann ; [VIP]Bo ;; Cy;";
  form->saveSettings();
  EXPECT_EQ(openedForm()->dsAccKiemDoField->text, "Ann;Bo;Cy");
  EXPECT_EQ(FormSellPro::getAccKiemDoList(), "Ann;Bo;Cy");
}

TEST_F(ShopFormTest, TheFieldsShowTheSettingsAndSaveStoresWhatTheReaderReads) {
  bot().idleMinutes = 12;
  bot().cNameRutXu = "Boss";
  bot().advertText = "Hi";
  bot().advertEnabled = true;
  // An old time is put in on purpose, so that the later check against kNow proves that saving
  // starts the advert's pause afresh.
  bot().lastAdvertTime = 5;
  auto form = openedForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->getFormTitle(), "Luma-AutoSell");
  ASSERT_EQ(form->allFields.size(), 8u);
  Texts labels;
  for (const auto& f : form->allFields) labels.push_back(f->label);
  EXPECT_EQ(labels,
            (Texts{"Gọi acc kiếm đồ (phút)",
                   "D.s acc kiếm đồ (Mỗi Acc kiếm đồ cách nhau bằng dấu chấm phẩy ;)",
                   "D.s acc bơm đồ (Mỗi Acc bơm đồ cách nhau bằng dấu chấm phẩy ;)", "Acc rút xu",
                   "Auto chat", "Nội dung chat (Mỗi tin nhắn cách nhau bàng ký hiệu /n/)",
                   "Quãng nghỉ chat (ms)", "Auto tin nhắn riêng"}));
  EXPECT_EQ(form->goiAccKiemDoField->text, "12");
  EXPECT_EQ(form->accRutXuField->text, "Boss");
  EXPECT_EQ(form->autoChatField->selectedIndex, 0);
  EXPECT_EQ(form->noiDungChatField->text, "Hi");
  EXPECT_EQ(form->quangNghiChatField->text, "6000");
  EXPECT_EQ(form->autoTinNhanRiengField->selectedIndex, 1);

  EXPECT_FALSE(bot().instance);
  // Unlike the number fields of the ring form, a number too large here does not stop the save: the
  // interval becomes 0 and the other settings are stored.
  form->goiAccKiemDoField->text = "99999999999";
  form->dsAccKiemDoField->text = "s1;s2";
  form->accRutXuField->text = "  [X]Owner ";
  form->autoChatField->selectedIndex = 1;
  form->noiDungChatField->text = " a/n/b/n/ ";
  form->quangNghiChatField->text = "100";
  form->autoTinNhanRiengField->selectedIndex = 0;
  form->saveSettings();
  EXPECT_EQ(GameCanvas::st().dialogLog.back(), std::string("OK:") + FormSellPro::kSavedNotice);
  EXPECT_NE(GameCanvas::st().currentDialog, form);
  EXPECT_EQ(bot().idleMinutes, 0);
  // The account name is trimmed but keeps its tag, whereas the names in the two lists lose theirs.
  EXPECT_EQ(bot().cNameRutXu, "[X]Owner");
  EXPECT_FALSE(bot().advertEnabled);
  EXPECT_EQ(bot().advertText, "a/n/b/n/");
  // The advert is trimmed as a whole and then split at "/n/". "a/n/b/n/" ends in a separator, so
  // the split gives a third, empty line.
  EXPECT_EQ(bot().advertLines, (Texts{"a", "b", ""}));
  EXPECT_EQ(bot().advertPeriodMs, 6000);
  EXPECT_TRUE(bot().priceListToNewcomers);
  EXPECT_EQ(bot().lastAdvertTime, kNow);
  // The bot's task is made, idle, its calls from the first supplier on.
  ASSERT_TRUE(bot().instance);
  EXPECT_EQ(bot().instance->supplierIndex, 0);
  // Saving prepares the bot's task but does not make it current.
  EXPECT_FALSE(code().auto_);

  const Bytes record =
      RMS::loadRMS(Auto_SellPro::kSettingsRecord, RMS::Kind::data).value_or(Bytes{});
  EXPECT_EQ(record, Auto_SellPro::settingsRecord(bot()));
  const Auto_SellProState back = Auto_SellProState();
  EXPECT_EQ(Auto_SellPro::settingsRecord(back), record);
  EXPECT_EQ(back.advertLines, bot().advertLines);

  // Cut inside the advert text: the first four fields read, the chat settings at their
  // defaults, the record gone.
  ByteWriter head;
  // These are the first four record fields as just saved: 4 bytes, then texts of 2 + 5, 2 + 8 and
  // 2 + 0, which makes 23. Adding 4 cuts the record at byte 27, inside the advert text. The
  // account comes before the partner list in the record, though the form shows them the other way
  // round.
  head.writeInt(0);
  head.writeUTF("s1;s2");
  head.writeUTF("[X]Owner");
  head.writeUTF("");
  const size_t inside = head.bytes().size() + 4;  // the advert's count and two of its bytes
  RMS::saveRMS(Auto_SellPro::kSettingsRecord, Bytes(record.begin(), record.begin() + inside));
  const Auto_SellProState cut = Auto_SellProState();
  EXPECT_EQ(cut.supplierNames.snapshot(), (Texts{"s1", "s2"}));
  EXPECT_EQ(cut.cNameRutXu, "[X]Owner");
  EXPECT_EQ(cut.advertText, "");
  EXPECT_FALSE(cut.advertLines || cut.priceListToNewcomers);
  EXPECT_FALSE(RMS::loadRMS(Auto_SellPro::kSettingsRecord, RMS::Kind::data));
}

TEST_F(ShopFormTest, TheRecordIsLaidOutFieldByField) {
  // 7 minutes, "a;b", "Boss", "p", the advert, on, a pause of 2^32 + 9,000 ms in 64 bits, on.
  const Bytes bytes = {0,   0,   0, 7,   0, 3,  'a', ';', 'b', 0,    4,    'B', 'o', 's',
                       's', 0,   1, 'p', 0, 10, 'H', 'i', '/', 'n',  '/',  'C', 'h', 'e',
                       'a', 'p', 1, 0,   0, 0,  1,   0,   0,   0x23, 0x28, 1};
  Auto_SellProState& s = bot();
  s.idleMinutes = 7;
  s.supplierNames.addElement("a");
  s.supplierNames.addElement("b");
  s.cNameRutXu = "Boss";
  s.partnerNames.addElement("p");
  s.advertText = "Hi/n/Cheap";
  s.advertEnabled = true;
  // The pause is chosen above 32 bits so that a reader or writer that kept only the low half would
  // give 9,000 and fail.
  s.advertPeriodMs = 4'294'976'296;
  s.priceListToNewcomers = true;
  EXPECT_EQ(Auto_SellPro::settingsRecord(s), bytes);
  // The reader gets the literal bytes, not the writer's output, so an error made in the same way
  // by both cannot cancel itself out.
  RMS::saveRMS(Auto_SellPro::kSettingsRecord, bytes);
  const Auto_SellProState back;
  EXPECT_EQ(back.idleMinutes, 7);
  EXPECT_EQ(back.supplierNames.snapshot(), (Texts{"a", "b"}));
  EXPECT_EQ(back.cNameRutXu, "Boss");
  EXPECT_EQ(back.partnerNames.snapshot(), Texts{"p"});
  EXPECT_EQ(back.advertText, "Hi/n/Cheap");
  EXPECT_TRUE(back.advertEnabled);
  EXPECT_EQ(back.advertPeriodMs, 4'294'976'296);
  EXPECT_TRUE(back.priceListToNewcomers);
  // A record that reads to its end stays stored, in contrast to the cut one, which is deleted.
  EXPECT_TRUE(RMS::loadRMS(Auto_SellPro::kSettingsRecord, RMS::Kind::data));
}

TEST_F(ShopFormTest, ThePauseAndTheIntervalAsTyped) {
  struct Row {
    const char *interval, *pause;
    int idle;
    int64_t periodMs;
  };
  // A pause that cannot be read, whether empty or too large, keeps the earlier 9000, and one below
  // 6000 is raised, so 5999 becomes 6000 and 6001 stays. An interval that cannot be read becomes 0
  // instead of keeping its old value, and the largest 32-bit number is accepted.
  for (const Row& r :
       {Row{"7", "6000", 7, 6000}, Row{"0", "6001", 0, 6001}, Row{"", "", 0, 9000},
        Row{"x", "99999999999", 0, 9000}, Row{"2147483647", "5999", 2147483647, 6000}}) {
    bot().advertPeriodMs = 9000;
    auto form = openedForm();
    form->goiAccKiemDoField->text = r.interval;
    form->quangNghiChatField->text = r.pause;
    form->saveSettings();
    EXPECT_EQ(bot().idleMinutes, r.idle) << r.interval;
    EXPECT_EQ(bot().advertPeriodMs, r.periodMs) << r.pause;
  }
  // An empty advert leaves no lines.
  auto form = openedForm();
  form->noiDungChatField->text = "  ";
  form->saveSettings();
  EXPECT_EQ(bot().advertText, "");
  EXPECT_FALSE(bot().advertLines);
}

TEST_F(ShopFormTest, ATextTooLongForTheRecordChangesNothing) {
  // These are the positions of the text fields that go into the record: the suppliers, the
  // partners, the account and the advert. Each is tried alone, since each is written with its own
  // two-byte length.
  for (int field : {1, 2, 3, 5}) {
    Auto_SellPro::st() = Auto_SellProState();
    auto form = openedForm();
    form->goiAccKiemDoField->text = "9";
    form->quangNghiChatField->text = "7000";
    auto* text =
        dynamic_cast<CustomTextField*>(form->allFields.at(static_cast<size_t>(field)).get());
    ASSERT_TRUE(text);
    text->text = std::string(70'000, 'a');
    form->saveSettings();
    EXPECT_EQ(GameCanvas::st().dialogLog.back(), std::string("OK:") + BaseForm::kSaveFailed)
        << field;
    // 30 and 6000 are the defaults. The typed 9 and 7000 were valid, so finding the defaults shows
    // that nothing is applied until the whole record could be made.
    EXPECT_EQ(bot().idleMinutes, 30) << field;
    EXPECT_EQ(bot().advertPeriodMs, 6000) << field;
    EXPECT_TRUE(bot().supplierNames.isEmpty() && bot().advertText.empty()) << field;
    EXPECT_FALSE(bot().instance) << field;
    EXPECT_FALSE(RMS::loadRMS(Auto_SellPro::kSettingsRecord, RMS::Kind::data)) << field;
  }
}

}  // namespace
}  // namespace qel::test
