// The player-hunting options: the 20-byte record and "HPOff", the record read only at opening,
// the modes held within their options, Save's order and messages, and a bad number that changes
// nothing.
#include "autoplay/forms/FormPKPlayer.h"

#include <gtest/gtest.h>

#include <thread>

#include "FormTestSupport.h"

namespace qel {
namespace {

using test::bytes;
using test::FormFixture;

// Lists the eight options in the order of the record, then the HP limit, which is stored apart.
// Going through int makes the switches print as 0 or 1.
std::string show(const FormPKPlayerState& s) {
  return ::testing::PrintToString(std::vector<int>{s.danhNguoiMode, s.seDanhMode, s.hieuChienLimit,
                                                   s.hoiSinhLuong, s.hoanLuongChiThao, s.tanSatMode,
                                                   s.dungHLCT, s.dungTayAm, s.hpOffValue});
}

// Numbers take four bytes, high byte first, and switches one: 300 is 0, 0, 1, 0x2C (256 + 44). The
// options are 2, 1, 300, on, off, 1, off, on, which adds up to 20 bytes.
const Bytes kRecord = bytes({0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 1, 0x2C, 1, 0, 0, 0, 0, 1, 0, 1});

class FormPKPlayerTest : public ::testing::Test {
 protected:
  FormFixture fx{1};
};

TEST_F(FormPKPlayerTest, SaveWritesTheOptionsInRecordOrderAndHpOffAsText) {
  auto form = BaseForm::open<FormPKPlayer>();
  EXPECT_EQ(form->getFormTitle(), "Cài đặt auto pk");
  std::vector<std::string> shown;
  // Follows the order on screen, which is not the order of the record: the "Tàn sát" mode comes
  // first here but is stored after the first two switches.
  for (const auto& f : form->allFields) shown.push_back(f->label + "=" + f->getDisplayText());
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Tàn sát=Đánh cả quái và người (ưu tiên người)", "Đánh người=Cừu sát",
                       "Sẽ đánh=Đánh tất cả", "Hồi sinh lượng=Tắt", "Hoàn lương chi thảo=Tắt",
                       "Hiếu chiến >= thì dùng HLCT=0",
                       "Dùng HLCT (khi có thông báo hc quá cao và exp âm quá cao)=Tắt",
                       "Dùng tẩy âm cao=Tắt", "HP <= thì off=0"}));
  form->danhNguoiField->selectedIndex = 2;
  form->seDanhField->selectedIndex = 1;
  form->hieuChienField->text = "300";
  // For a switch index 0 means on, so this stores 1. For a mode, as in the lines above, the index
  // is itself the stored value.
  form->hoiSinhLuongField->selectedIndex = 0;
  form->tanSatField->selectedIndex = 1;
  form->dungTayAmField->selectedIndex = 0;
  form->hpOffField->text = "15";
  form->perform(BaseForm::kSave, {});
  EXPECT_EQ(RMS::loadRMS(FormPKPlayer::kRecord, RMS::Kind::data), kRecord);
  // The HP limit goes into its own record as the characters "1" and "5", not as a four-byte
  // number.
  EXPECT_EQ(RMS::loadRMS(FormPKPlayer::kHpOffRecord, RMS::Kind::data), bytes({0x31, 0x35}));
  EXPECT_EQ(show(FormPKPlayer::st()), "{ 2, 1, 300, 1, 0, 1, 0, 1, 15 }");
  EXPECT_EQ(fx.dialogs(), (std::vector<std::string>{"OK:Lưu cài đặt thành công"}));
  EXPECT_TRUE(fx.bubbles().empty());
  // The success message has taken the form's place as the current dialog.
  EXPECT_NE(fx.current(), form);
}

TEST_F(FormPKPlayerTest, TheRecordIsReadOnlyWhenTheFormOpens) {
  // A slot started on stored options works with the initial ones until the form opens.
  Slot fresh(2);
  std::string before, opened, closed;
  std::string hpOffShown;
  std::thread other([&] {
    SlotScope scope(fresh);
    test::setCanvasSize(FormFixture::kW, FormFixture::kH);
    RMS::saveRMS(FormPKPlayer::kRecord, kRecord);
    RMS::saveRMSString(FormPKPlayer::kHpOffRecord, "15");
    // Taken after the records are stored but before any form opens, to show that using the state
    // alone does not read them.
    before = show(FormPKPlayer::st());
    auto form = BaseForm::open<FormPKPlayer>();
    // Opening brings in the eight options, but the HP limit stays 0 although "15" is stored.
    opened = show(FormPKPlayer::st());
    hpOffShown = form->hpOffField->text;
    // Closing must not undo what the opening loaded.
    form->perform(BaseForm::kClose, {});
    closed = show(FormPKPlayer::st());
  });
  other.join();
  EXPECT_EQ(before, "{ 0, 0, 0, 0, 0, 0, 0, 0, 0 }");
  EXPECT_EQ(opened, "{ 2, 1, 300, 1, 0, 1, 0, 1, 0 }");
  EXPECT_EQ(closed, opened);
  // "HPOff" is never read back.
  EXPECT_EQ(hpOffShown, "0");
}

TEST_F(FormPKPlayerTest, AShortRecordSetsWhatItHoldsAndModesAreHeldWithinTheirOptions) {
  struct Row {
    Bytes record;
    std::string after;
    bool printed;
  };
  // Values other than the initial ones, so that an option the record doesn't reach is seen to keep
  // its value.
  FormPKPlayerState before;
  before.tanSatMode = 1, before.hoanLuongChiThao = true, before.dungTayAm = true;
  // Twelve bytes set 3, 1 and 9 and then run out, so the other options stay as they were. Three
  // bytes can't fill even the first number, so nothing changes. In the 21-byte row the extra 42 is
  // ignored, a switch byte of 7 counts as on, and mode 7 is kept in the state as read.
  const Row rows[] = {
      {bytes({0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 9}), "{ 3, 1, 9, 0, 1, 1, 0, 1, 0 }", true},
      {bytes({0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 0, 0, 0, 0, 7, 0, 42}),
       "{ 7, 0, 0, 1, 1, 0, 1, 0, 0 }", false},
      {bytes({0, 0, 0}), "{ 0, 0, 0, 0, 1, 1, 0, 1, 0 }", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.record));
    FormPKPlayer::st() = before;
    RMS::saveRMS(FormPKPlayer::kRecord, r.record);
    LogCapture log;
    auto form = BaseForm::open<FormPKPlayer>();
    EXPECT_EQ(show(FormPKPlayer::st()), r.after);
    // An error is logged only when the record ends too early; neither the surplus byte nor the
    // mode beyond the options causes one.
    EXPECT_EQ(log.errHas("FormPKPlayer.loadSetting"), r.printed);
  }
  // Mode 7 shows the last option; Save stores 3, and every switch as 1 or 0.
  RMS::saveRMS(FormPKPlayer::kRecord, rows[1].record);
  auto form = BaseForm::open<FormPKPlayer>();
  EXPECT_EQ(form->danhNguoiField->getDisplayText(), "Đồ sát (luôn bật)");
  // Save takes the mode from the field, which was held at the last option, so index 3 replaces the
  // 7 that was loaded.
  form->perform(BaseForm::kSave, {});
  EXPECT_EQ(RMS::loadRMS(FormPKPlayer::kRecord, RMS::Kind::data),
            bytes({0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0}));
}

TEST_F(FormPKPlayerTest, ABadNumberChangesNoOption) {
  RMS::saveRMS(FormPKPlayer::kRecord, kRecord);
  // The first has digits only but exceeds a 32-bit int; the second has no digit at all.
  for (const char* bad : {"99999999999", "-"}) {
    SCOPED_TRACE(bad);
    auto form = BaseForm::open<FormPKPlayer>();
    fx.dialogs();
    // Both modes get valid values that differ from the stored 2 and 1, so a Save that applied them
    // before meeting the bad number would show in the state.
    form->danhNguoiField->selectedIndex = 0;
    form->seDanhField->selectedIndex = 0;
    form->hieuChienField->text = bad;
    form->perform(BaseForm::kSave, {});
    EXPECT_EQ(show(FormPKPlayer::st()), "{ 2, 1, 300, 1, 0, 1, 0, 1, 0 }");
    EXPECT_EQ(RMS::loadRMS(FormPKPlayer::kRecord, RMS::Kind::data), kRecord);
    // Nothing has written this record in the test, so its absence shows that the failed Save
    // stopped before storing either record.
    EXPECT_FALSE(RMS::loadRMS(FormPKPlayer::kHpOffRecord, RMS::Kind::data));
    EXPECT_EQ(fx.dialogs(), (std::vector<std::string>{"OK:Lỗi: Vui lòng nhập đúng định dạng số!"}));
  }
}

}  // namespace
}  // namespace qel
