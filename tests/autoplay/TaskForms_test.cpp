// The settings forms of the tasks: the card-flip form's checks, its values and its start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/AutoDapDo.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/forms/FormDapDo.h"
#include "autoplay/forms/FormLatHinh.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"

namespace qel::test {
namespace {

class CardFlipFormTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    code().auto_.reset();
    *code().aLatHinh = AutoLatHinh{};
    GameCanvas::st().currentDialog.reset();
    GameCanvas::st().dialogLog.clear();
  }
  void TearDown() override {
    code().auto_.reset();
    UpkeepTest::TearDown();
  }
  static void tickets(int n) {
    me().arrItemBag.assign(20, nullptr);
    if (n > 0) bagItem(5, tmpl(AutoLatHinh::kTicket, 20, 0, true), n);
  }
  // The form the menu action opens.
  static std::shared_ptr<FormLatHinh> opened() {
    GameScr::gI().actionPerform(11000907, {});
    return std::dynamic_pointer_cast<FormLatHinh>(GameCanvas::st().currentDialog);
  }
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
  EXPECT_EQ(form->numVeLat->text, "0");
  EXPECT_EQ(form->slot->text, "0");
  EXPECT_EQ(form->delay->text, "1000");
  EXPECT_EQ(form->isStart->options[static_cast<size_t>(form->isStart->selectedIndex)], "Tắt");
  EXPECT_TRUE(log.outHas("[] FormLatHinh: Setup 3 fields completed"));
  EXPECT_TRUE(log.outHas("FormLatHinhGdx.OpenSetting()"));
  form->saveSettings();
  EXPECT_EQ(lastDialog(), std::string("OK:") + FormLatHinh::kNoTickets);
  EXPECT_NE(GameCanvas::st().currentDialog, form);
}

TEST_F(CardFlipFormTest, TheChecksInTheirOrder) {
  tickets(5);
  struct Row {
    const char *count, *cell, *wait;
    const char* message;  // "" when Save passes
  };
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
  for (int round = 0; round < 2; ++round) {
    auto form = opened();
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
  EXPECT_EQ(opened()->numVeLat->text, "2");
}

class UpgradeFormTest : public CardFlipFormTest {
 protected:
  void SetUp() override {
    CardFlipFormTest::SetUp();
    RMS::deleteRMS(FormDapDo::kRecord);
    *code().aDapDo = AutoDapDo{};
    me().ctaskId = 10;
    me().yen = 0;
    me().xu = 0;
  }
  static std::shared_ptr<FormDapDo> openedForm() {
    GameScr::gI().actionPerform(11000903, {});
    return std::dynamic_pointer_cast<FormDapDo>(GameCanvas::st().currentDialog);
  }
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
  for (const Row& r : {Row{"0", 0, 0, 10, true, FormDapDo::kRange},
                       Row{"21", 0, 0, 10, true, FormDapDo::kRange},
                       Row{"x", 0, 0, 10, true, FormDapDo::kBadMax},
                       Row{"1", 2'000'000'000, 1, 10, true, FormDapDo::kCoinCap},
                       Row{"1", 2'000'000'000, 0, 9, true, FormDapDo::kQuestStep},
                       Row{"20", 0, 0, 10, false, FormDapDo::kNoKind},
                       Row{"20", 2'000'000'000, 0, 10, true, ""},
                       Row{"1", 0, 0, 10, true, ""}}) {
    *code().aDapDo = AutoDapDo{};
    me().yen = r.yen;
    me().xu = r.xu;
    me().ctaskId = r.step;
    auto form = openedForm();
    ASSERT_TRUE(form);
    form->fieldMaxUpgrade->text = r.max;
    form->fieldVuKhi->selectedIndex = r.weapon ? 0 : 1;
    form->saveSettings();
    EXPECT_EQ(notice(*form), r.notice) << r.max << " " << r.yen << " " << r.step;
    EXPECT_EQ(GameCanvas::st().currentDialog == form, *r.notice != '\0') << r.max;
    EXPECT_EQ(code().aDapDo->maxUpgrade, *r.notice ? 0 : std::stoi(r.max)) << r.max;
  }
  EXPECT_FALSE(code().auto_);
  EXPECT_FALSE(RMS::loadRMS(FormDapDo::kRecord));  // "Lưu cài đặt cho lần sau:" off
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
  EXPECT_EQ(RMS::loadRMS(FormDapDo::kRecord), (Bytes{0, 0, 0, 12, 1, 0, 1, 1, 0, 0}));
  EXPECT_EQ(code().auto_, other);  // "Tắt" leaves the current task
  EXPECT_TRUE(log.outHas("[FormDapDo] Saved - Auto:false Max:12 Save:true Protect:true "
                         "CanThan:false VK:true YP:false TS:false"));
  EXPECT_FALSE(GameCanvas::st().currentDialog);
  // The next opening reads the record over the task's values; the start links the task before.
  code().aDapDo->maxUpgrade = 3;
  form = openedForm();
  EXPECT_EQ(form->fieldMaxUpgrade->text, "12");
  EXPECT_EQ(form->fieldSaveSetting->selectedIndex, 0);
  form->fieldAutoUpgrade->selectedIndex = 0;
  form->saveSettings();
  EXPECT_EQ(code().auto_, code().aDapDo);
  EXPECT_EQ(code().aDapDo->auto_, other);
}

}  // namespace
}  // namespace qel::test
