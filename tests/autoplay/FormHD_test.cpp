// The cave settings form: its record read at opening, the fields it shows, Save's record and
// messages, a bad number that changes nothing, the party-head test, and the request that tells
// the server the settings when the party's head goes as a group.
#include "autoplay/forms/FormHD.h"

#include <gtest/gtest.h>

#include "FormTestSupport.h"
#include "net/SendQueue.h"
#include "platform/ByteStream.h"
#include "screen/GameScr.h"
#include "world/Party.h"

namespace qel {
namespace {

using test::FormFixture;

class FormHDTest : public ::testing::Test {
 protected:
  // Arguments follow the order of the pieces in the record: cave hour and minute, the same pair
  // for the second time, map, zone, then the five switches. A row's text and its expected state
  // can thus be read side by side.
  static FormHDState state(int h, int m, int hl, int ml, int map, int zone, bool a, bool b, bool c,
                           bool d, bool e) {
    FormHDState s;
    s.gioHD = h, s.phutHD = m, s.gioLB = hl, s.phutLB = ml, s.mapNhom = map, s.khuNhom = zone;
    s.isAAutoHangDong = a, s.isAAutoLenhBai = b, s.isAAutoDan = c, s.isAAutoTheoNhom = d,
    s.isAAutoLayRuong = e;
    return s;
  }
  // States are compared through their record text, which covers the eleven values at once and
  // makes a mismatch readable.
  static std::string text(const FormHDState& s) { return FormHD::recordText(s); }
  // Empty when nothing is stored, which the Close test relies on.
  std::optional<std::string> record() {
    return RMS::loadRMSString(FormHD::kRecord, RMS::Kind::data);
  }

  FormFixture fx{1};
};

// A record needs eleven pieces, and one with fewer is ignored without a log line. Empty pieces at
// the end do not count, so ten values and a final semicolon are still ten, while pieces past the
// eleventh are ignored. Numbers are stored one by one: "19;xx;..." sets the hour to 19, then
// stops, leaving the other ten values as they were. A switch is on for "true" in any letter case
// and off for other text such as "x".
TEST_F(FormHDTest, TheRecordIsReadOnlyWholeAndStopsAtTheFirstBadNumber) {
  // Sevens and switches that are on differ from the defaults, so a value wrongly reset shows up as
  // clearly as one wrongly read.
  const FormHDState before = state(7, 7, 7, 7, 7, 7, true, true, true, true, true);
  struct Row {
    std::optional<std::string> record;
    FormHDState after;
    bool printed;
  };
  const Row rows[] = {
      {std::nullopt, before, false},
      {"19;5;20;0;72;22;TRUE;False;x;true;false",
       state(19, 5, 20, 0, 72, 22, true, false, false, true, false), false},
      {"19;5;20", before, false},
      {"", before, false},
      {"19;xx;20;0;72;22;true;true;true;true;true",
       state(19, 7, 7, 7, 7, 7, true, true, true, true, true), true},
      {"1;2;3;4;5;6;false;false;false;false;", before, false},  // ten pieces
      {"1;2;3;4;5;-6;false;true;false;false;false;;;",
       state(1, 2, 3, 4, 5, -6, false, true, false, false, false), false},
      {"1;2;3;4;5;6;false;false;false;false;true;junk",
       state(1, 2, 3, 4, 5, 6, false, false, false, false, true), false},
      {" 1;2;3;4;5;6;true;true;true;true;true", before, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.record.value_or("(none)"));
    // Needed for each row, since loading leaves unread values alone and would otherwise carry them
    // over from the row before.
    FormHD::st() = before;
    if (r.record)
      RMS::saveRMSString(FormHD::kRecord, *r.record);
    else
      RMS::deleteRMS(FormHD::kRecord);
    // Starts after the record is prepared, so that the log check covers the loading alone.
    LogCapture log;
    FormHD::loadSetting();
    EXPECT_EQ(text(FormHD::st()), text(r.after));
    EXPECT_EQ(log.errHas("FormHD.loadSetting"), r.printed);
  }
}

TEST_F(FormHDTest, TheFormShowsTheDefaultsWithoutARecord) {
  auto form = BaseForm::open<FormHD>();
  EXPECT_EQ(form->getFormTitle(), "Cài đặt hang động");
  std::vector<std::string> shown;
  // Joins label and shown value, so one comparison checks texts, defaults and the order of the
  // fields.
  for (const auto& f : form->allFields) shown.push_back(f->label + "=" + f->getDisplayText());
  EXPECT_EQ(shown,
            (std::vector<std::string>{
                "Hang động=Tắt", "Lệnh bài hd=Tắt", "Auto đan=Tắt", "Hang động theo nhóm=Tắt",
                "Lấy rương(HD9x), ko tích là lấy yên(ko cần tích vào lbhd)=Tắt", "Giờ hang động=0",
                "Phút hang động=0", "Giờ hang động(lệnh bài)=0", "Phút hang động(lệnh bài)=0",
                "Map tập trung(đi theo nhóm)=72", "Khu tập trung(đi theo nhóm)=22"}));
  EXPECT_FALSE(form->gioHDField->allowText);
  EXPECT_EQ(form->maxScrollY, 265);
}

TEST_F(FormHDTest, SaveStoresTheRecordAndSaysSoAfterClosing) {
  auto form = BaseForm::open<FormHD>();
  // In these switch fields index 0 is on and index 1 is off.
  form->hangDongField->selectedIndex = 0;
  form->perform(BaseForm::kSave, {});
  EXPECT_EQ(record(), "0;0;0;0;72;22;true;false;false;false;false");
  EXPECT_TRUE(FormHD::st().isAAutoHangDong);
  EXPECT_EQ(fx.bubbles(), std::vector<std::string>{"Lưu cài đặt thành công"});
  EXPECT_EQ(fx.dialogs(), (std::vector<std::string>{"OK:Lưu cài đặt thành công!"}));
  EXPECT_NE(fx.current(), form);

  // Every value, a negative one included, comes back at the next opening.
  form = BaseForm::open<FormHD>();
  form->gioHDField->text = "20";
  form->phutHDField->text = "30";
  form->gioLBField->text = "-1";
  // The largest int still parses; one more is among the bad numbers of the next test.
  form->mapNhomField->text = "2147483647";
  form->theoNhomField->selectedIndex = 0;
  form->layRuongField->selectedIndex = 0;
  // Switched off explicitly, because the reopened form starts from the record saved above, where
  // it was on.
  form->hangDongField->selectedIndex = 1;
  form->perform(BaseForm::kSave, {});
  EXPECT_EQ(record(), "20;30;-1;0;2147483647;22;false;false;false;true;true");
  // Wipes the state in memory, so the values seen after reopening can only come from the stored
  // record.
  FormHD::st() = FormHDState{};
  form = BaseForm::open<FormHD>();
  EXPECT_EQ(form->gioLBField->text, "-1");
  EXPECT_EQ(form->theoNhomField->selectedIndex, 0);
  EXPECT_EQ(FormHD::st().phutHD, 30);
}

TEST_F(FormHDTest, ABadNumberAnywhereChangesNothing) {
  RMS::saveRMSString(FormHD::kRecord, "1;2;3;4;5;6;false;false;false;false;false");
  // The three ways to fail: a sign without digits, one past the largest int, and no text.
  for (const char* bad : {"-", "2147483648", ""}) {
    SCOPED_TRACE(bad);
    auto form = BaseForm::open<FormHD>();
    // Reading the dialogs empties their list, and the line after it drops the bubbles, so the
    // checks below see this Save alone.
    fx.dialogs();
    Effect2::st().vEffect2.removeAllElements();
    form->gioHDField->text = "19";
    form->hangDongField->selectedIndex = 0;
    // By the time this one fails, the valid 19 has already been read. Save must therefore parse
    // all the numbers before it stores a value or a switch; storing along the way would leave 19
    // behind.
    form->khuNhomField->text = bad;  // the last number read
    form->perform(BaseForm::kSave, {});
    EXPECT_EQ(text(FormHD::st()), "1;2;3;4;5;6;false;false;false;false;false");
    EXPECT_EQ(record(), "1;2;3;4;5;6;false;false;false;false;false");
    EXPECT_EQ(fx.dialogs(), (std::vector<std::string>{"OK:Lỗi: Vui lòng nhập đúng định dạng số!"}));
    EXPECT_TRUE(fx.bubbles().empty());
  }
}

TEST_F(FormHDTest, CloseStoresNothing) {
  auto form = BaseForm::open<FormHD>();
  form->gioHDField->text = "9";
  form->perform(BaseForm::kClose, {});
  EXPECT_FALSE(record());
  EXPECT_EQ(FormHD::st().gioHD, 0);
  EXPECT_FALSE(fx.current());
}

// Despite its name, isInParty() asks whether the first party entry has the own character's id. A
// member further down gets false, as {7, 42} shows, and an empty party gives false without a first
// entry being read.
TEST_F(FormHDTest, TheOwnCharacterHeadsThePartyOnlyAsItsFirstEntry) {
  Char::gI().charID = 42;
  auto& party = GameScr::st().vParty;
  struct Row {
    std::vector<int> ids;
    bool heads;
  };
  for (const Row& r : {Row{{}, false}, Row{{42}, true}, Row{{42, 7}, true}, Row{{7, 42}, false}}) {
    party.removeAllElements();
    for (int id : r.ids) party.addElement(std::make_shared<Party>(id, 0, "x", false));
    EXPECT_EQ(FormHD::isInParty(), r.heads) << ::testing::PrintToString(r.ids);
  }
}

// Two conditions must hold together: the own character heads the party and the group switch is on.
// A party of one is enough. In the other rows the record is still written and only the request is
// left out.
TEST_F(FormHDTest, ASaveTellsTheServerOnlyAsThePartysHeadGoingAsAGroup) {
  Char::gI().charID = 42;
  auto& party = GameScr::st().vParty;
  struct Row {
    const char* what;
    std::vector<int> ids;
    bool group;
    bool told;
  };
  const Row rows[] = {
      {"the head, as a group", {42, 7}, true, true},
      {"alone in its party, as a group", {42}, true, true},
      {"the head, not as a group", {42, 7}, false, false},
      {"a member, as a group", {7, 42}, true, false},
      {"no party, as a group", {}, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    party.removeAllElements();
    for (int id : r.ids) party.addElement(std::make_shared<Party>(id, 0, "x", false));
    SendQueue::gI().clear();
    // Opening loads the record saved by the row before, so the group switch has to be set both
    // ways below and not just turned on.
    auto form = BaseForm::open<FormHD>();
    form->gioHDField->text = "20";
    form->phutHDField->text = "30";
    form->gioLBField->text = "-1";
    form->theoNhomField->selectedIndex = r.group ? 0 : 1;
    form->lenhBaiField->selectedIndex = 0;
    form->perform(BaseForm::kSave, {});
    EXPECT_EQ(record(), std::string("20;30;-1;0;72;22;false;true;false;") +
                            (r.group ? "true" : "false") + ";false");
    const auto queued = SendQueue::gI().snapshot();
    // Comes after the record check, so the rows that tell nothing have still proved that they
    // saved.
    if (!r.told) {
      EXPECT_TRUE(queued.empty());
      continue;
    }
    // The player-information request (93): the name, then a byte 0.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->command, 93);
    ByteReader in(queued[0]->getData());
    // The same eleven values in the same order as the record, but separated by spaces and with a
    // command word in front.
    EXPECT_EQ(in.readUTF(), "SettingCave 20 30 -1 0 72 22 false true false true false");
    EXPECT_EQ(in.readByte(), 0);
    // Nothing may follow the final byte 0.
    EXPECT_EQ(in.available(), 0u);
    EXPECT_EQ(fx.dialogs(), (std::vector<std::string>{"OK:Lưu cài đặt thành công!"}));
  }
  // A Save that fails on a number tells nothing either.
  party.removeAllElements();
  // Head and group both hold here, so the bad number is the one thing that can keep the queue
  // empty.
  party.addElement(std::make_shared<Party>(42, 0, "x", false));
  SendQueue::gI().clear();
  auto form = BaseForm::open<FormHD>();
  form->theoNhomField->selectedIndex = 0;
  form->khuNhomField->text = "-";
  form->perform(BaseForm::kSave, {});
  EXPECT_TRUE(SendQueue::gI().snapshot().empty());
}

}  // namespace
}  // namespace qel
