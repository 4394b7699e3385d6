// The monster-class HP thresholds: the percentage, the target test by class and threshold, the
// record read at opening, and Save with its record, its messages and a bad number that changes
// nothing.
#include "autoplay/forms/FormKichYen.h"

#include <gtest/gtest.h>

#include "FormTestSupport.h"
#include "world/Mob.h"

namespace qel {
namespace {

using test::bytes;
using test::FormFixture;

// Arguments go in the order of the stored record: the master switch, the switches for normal,
// elite and chief, then the three thresholds in the same class order.
FormKichYenState state(bool master, bool normal, bool elite, bool chief, int tn, int te, int tc) {
  FormKichYenState s;
  s.isAKichYen = master, s.isALoaiQuaiThuong = normal, s.isALoaiQuaiTinhAnh = elite,
  s.isALoaiQuaiThulinh = chief;
  s.HPQuaiThuong = tn, s.HPTinhAnh = te, s.HPThuLinh = tc;
  return s;
}

// Turns a state into text for comparing and for messages; switches appear as 0 or 1 ahead of the
// thresholds.
std::string show(const FormKichYenState& s) {
  return ::testing::PrintToString(std::vector<int>{s.isAKichYen, s.isALoaiQuaiThuong,
                                                   s.isALoaiQuaiTinhAnh, s.isALoaiQuaiThulinh,
                                                   s.HPQuaiThuong, s.HPTinhAnh, s.HPThuLinh});
}

// The class is chosen by levelBoss: 0 is normal, 1 elite and 2 chief.
std::shared_ptr<Mob> mob(int levelBoss, int hp, int maxHp) {
  auto m = std::make_shared<Mob>();
  m->levelBoss = static_cast<int16_t>(levelBoss);
  m->hp = hp;
  m->maxHp = maxHp;
  return m;
}

class FormKichYenTest : public ::testing::Test {
 protected:
  FormFixture fx{1};
};

// Rounding goes down, not towards zero: -1 of 3 is -33.3 and gives -34, where plain int division
// would give -33. The product with 100 must not be computed in int, and a result too large for int
// stops at 2147483647. Values above 100 are kept, so 2000 of 1000 is 200.
TEST(KichYen, ThePercentageIsTheFloorOfHpTimesHundredOverMax) {
  struct Row {
    int hp, maxHp, pct;
  };
  for (const Row& r : {Row{5, 1000, 0}, Row{999, 1000, 99}, Row{1000, 1000, 100},
                       Row{300, 1000, 30}, Row{1, 3, 33}, Row{-5, 100, -5}, Row{-1, 3, -34},
                       Row{2147483647, 1, 2147483647}, Row{2000, 1000, 200}}) {
    EXPECT_EQ(FormKichYen::calculateHP(r.hp, r.maxHp), r.pct) << r.hp << "/" << r.maxHp;
  }
  // A maximum of zero or less throws instead of dividing. Reaching ADD_FAILURE means that no
  // exception came.
  for (int maxHp : {0, -1}) {
    try {
      FormKichYen::calculateHP(5, maxHp);
      ADD_FAILURE() << maxHp;
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), "Max HP must be greater than 0");
    }
  }
}

// True means the monster is left alone. That takes the master switch, the switch of the monster's
// own class and a percentage not above that class's threshold: 300 of 1000 is 30 and passes at 30,
// 310 gives 31 and does not. Because of the rounding, threshold 0 still covers 9 of 1000, which is
// 0, but not 10 of 1000, which is 1. A maximum of zero or less has to be caught before the
// percentage is asked for, since calculateHP would throw.
TEST_F(FormKichYenTest, TheTestLeavesAloneASwitchedOnClassAtOrBelowItsThreshold) {
  struct Row {
    FormKichYenState s;
    std::shared_ptr<Mob> m;
    bool alone;
  };
  const FormKichYenState record = state(true, true, false, false, 30, 0, 0);
  const Row rows[] = {
      {record, mob(0, 300, 1000), true},
      {record, mob(0, 310, 1000), false},
      {record, mob(1, 0, 1000), false},
      {record, mob(2, 0, 1000), false},
      {state(false, true, true, true, 100, 100, 100), mob(0, 0, 1000), false},
      {state(true, false, true, false, 0, 50, 0), mob(1, 49, 100), true},
      {state(true, false, true, false, 0, 50, 0), mob(3, 49, 100), false},
      {state(true, false, true, false, 0, 50, 0), mob(0, 49, 100), false},
      {state(true, false, false, true, 0, 0, 20), mob(2, 20, 100), true},
      {state(true, true, false, false, 150, 0, 0), mob(0, 1000, 1000), true},
      {state(true, true, false, false, 0, 0, 0), mob(0, 9, 1000), true},
      {state(true, true, false, false, 0, 0, 0), mob(0, 10, 1000), false},
      {state(true, true, false, false, -1, 0, 0), mob(0, 0, 1000), false},
      {state(true, true, false, false, 0, 0, 0), mob(0, -3, 1000), true},
      // No maximum to measure against: not left alone, and no failure.
      {state(true, true, true, true, 100, 100, 100), mob(0, 0, 0), false},
      {state(true, true, true, true, 100, 100, 100), mob(2, 5, -1), false},
      {state(true, true, true, true, 100, 100, 100), mob(-1, 0, 1000), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(show(r.s) + " class " + std::to_string(r.m->levelBoss) + " " +
                 std::to_string(r.m->hp) + "/" + std::to_string(r.m->maxHp));
    FormKichYen::st() = r.s;
    EXPECT_EQ(FormKichYen::checkKichYen(*r.m), r.alone);
  }
}

// The record is four switch bytes, then three thresholds of four bytes each, high byte first: 0,
// 0, 1, 0 is 256 and four times 0xFF is -1. Any nonzero switch byte means on. Values are stored as
// they are read, so six bytes set the switches and leave 7, 8, 9, while twelve bytes set two
// thresholds and keep the 9. Bytes after the sixteenth are ignored.
TEST_F(FormKichYenTest, TheRecordIsReadInOrderUpToWhereItEnds) {
  // Three different thresholds make it visible which of them were left unread.
  const FormKichYenState before = state(false, false, true, true, 7, 8, 9);
  struct Row {
    std::optional<Bytes> record;
    FormKichYenState after;
    bool printed;
  };
  const Row rows[] = {
      {std::nullopt, before, false},
      {bytes({1, 1, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0}),
       state(true, true, false, false, 30, 0, 0), false},
      {bytes({1, 0, 1, 0, 0, 0}), state(true, false, true, false, 7, 8, 9), true},
      {bytes({7, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0, 0, 0, 0, 5, 99}),
       state(true, false, true, false, -1, 256, 5), false},
      {bytes({1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 2}), state(true, true, true, true, 1, 2, 9), true},
      {bytes({}), before, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.record.value_or(Bytes{})));
    FormKichYen::st() = before;
    // An empty record and a missing one are different cases: the empty one fails at its first byte
    // and is logged, the missing one is passed over silently.
    if (r.record)
      RMS::saveRMS(FormKichYen::kRecord, *r.record);
    else
      RMS::deleteRMS(FormKichYen::kRecord);
    LogCapture log;
    // Opening the form is what triggers the loading, so the capture has to exist before this line.
    auto form = BaseForm::open<FormKichYen>();
    EXPECT_EQ(show(FormKichYen::st()), show(r.after));
    EXPECT_EQ(log.errHas("FormKichYen.loadSetting"), r.printed);
    // The fields show the state as it stands after loading, including values kept when the record
    // broke off early.
    EXPECT_EQ(form->hpTinhAnhField->text, std::to_string(r.after.HPTinhAnh));
    EXPECT_EQ(form->loaiQuaiTinhAnhField->selectedIndex, r.after.isALoaiQuaiTinhAnh ? 0 : 1);
  }
}

TEST_F(FormKichYenTest, SaveStoresSixteenBytesAndABadNumberChangesNothing) {
  auto form = BaseForm::open<FormKichYen>();
  EXPECT_EQ(form->getFormTitle(), "Cài đặt Kích Yên");
  std::vector<std::string> labels;
  for (const auto& f : form->allFields) labels.push_back(f->label + "=" + f->getDisplayText());
  EXPECT_EQ(labels,
            (std::vector<std::string>{"Kích yên=Tắt", "Thường=Tắt", "Tinh anh=Tắt", "Thủ lĩnh=Tắt",
                                      "% HP Quái Thường=0", "% HP Tinh Anh=0", "% HP Thủ Lĩnh=0"}));
  form->kichYenField->selectedIndex = 0;
  form->loaiQuaiThuongField->selectedIndex = 0;
  form->hpQuaiThuongField->text = "30";
  // A negative threshold is accepted; -2 is stored as FF FF FF FE, the last four of the sixteen
  // bytes.
  form->hpThuLinhField->text = "-2";
  form->perform(BaseForm::kSave, {});
  EXPECT_EQ(RMS::loadRMS(FormKichYen::kRecord, RMS::Kind::data),
            bytes({1, 1, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(show(FormKichYen::st()), show(state(true, true, false, false, 30, 0, -2)));
  EXPECT_EQ(fx.bubbles(), std::vector<std::string>{"Lưu cài đặt thành công"});
  EXPECT_EQ(fx.dialogs(), (std::vector<std::string>{"OK:Lưu cài đặt thành công!"}));

  // A threshold that does not parse: neither the switches nor the thresholds change.
  form = BaseForm::open<FormKichYen>();
  form->kichYenField->selectedIndex = 1;
  form->loaiQuaiTinhAnhField->selectedIndex = 0;
  // This threshold parses, but the next one does not. The 5 and both changed switches must be
  // dropped with it, so the parsing has to be finished before anything is stored.
  form->hpQuaiThuongField->text = "5";
  form->hpTinhAnhField->text = "-";
  form->perform(BaseForm::kSave, {});
  EXPECT_EQ(show(FormKichYen::st()), show(state(true, true, false, false, 30, 0, -2)));
  // The stored bytes are checked apart from the state in memory, as a failed Save could spoil
  // either one.
  EXPECT_EQ(RMS::loadRMS(FormKichYen::kRecord, RMS::Kind::data),
            bytes({1, 1, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(fx.dialogs(), (std::vector<std::string>{"OK:Lỗi: Vui lòng nhập đúng định dạng số!"}));
  // Close stores nothing.
  form = BaseForm::open<FormKichYen>();
  form->hpQuaiThuongField->text = "1";
  form->perform(BaseForm::kClose, {});
  // Still the 30 of the first Save: text typed into a field does not reach the state until Save
  // runs.
  EXPECT_EQ(FormKichYen::st().HPQuaiThuong, 30);
}

}  // namespace
}  // namespace qel
