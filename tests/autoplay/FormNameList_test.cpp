// The four name lists: their records read and written, the membership tests with the leading-tag
// rule, the forms' fields, and their Saves (adding, deleting, refusing, trimming, closing); the
// tests while a form's load refills the list on another thread.
#include "autoplay/forms/FormNameList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "FormTestSupport.h"
#include "autoplay/forms/FormListBlock.h"
#include "autoplay/forms/FormListKoPk.h"
#include "autoplay/forms/FormListParty.h"
#include "autoplay/forms/FormListPk.h"

namespace qel {
namespace {

using test::FormFixture;

// One of the four lists, reached as its callers reach it.
struct Member {
  const char* key;
  const char* title;
  const char* tail;
  // Called afresh on each use, because st() belongs to the slot bound to the calling thread; a
  // stored reference would tie the tests to one slot's list.
  std::function<MyVector<std::string>&()> list;
  std::function<bool(const std::string&)> test;
  std::function<void()> load;
  // Returns the shared base type, so one test body can drive the add and delete fields of four
  // different forms.
  std::function<std::shared_ptr<FormNameList>()> open;
};

// Built once on the first call and never changed, so references to its elements stay valid, also
// on the thread that one test starts. The position of an entry is the test parameter.
const std::vector<Member>& members() {
  static const std::vector<Member> all = {
      {"blockList", "Danh sách chặn lời mời", " vào danh sách chặn",
       []() -> MyVector<std::string>& { return FormListBlock::st().list; },
       FormListBlock::isBlocked, FormListBlock::loadDanhSach,
       [] { return BaseForm::open<FormListBlock>(); }},
      {"iuList", "Danh sách ko pk", " vào danh sách ko pk",
       []() -> MyVector<std::string>& { return FormListKoPk::st().list; }, FormListKoPk::isKoPK,
       FormListKoPk::loadDanhSach, [] { return BaseForm::open<FormListKoPk>(); }},
      {"grList", "Danh sách lọc nhóm", " vào danh sách lọc nhóm",
       []() -> MyVector<std::string>& { return FormListParty::st().list; }, FormListParty::isParty,
       FormListParty::loadDanhSach, [] { return BaseForm::open<FormListParty>(); }},
      {"pkList", "Danh sách pk", " vào danh sách pk",
       []() -> MyVector<std::string>& { return FormListPk::st().list; }, FormListPk::isPK,
       FormListPk::loadDanhSach, [] { return BaseForm::open<FormListPk>(); }},
  };
  return all;
}

class NameListTest : public ::testing::TestWithParam<size_t> {
 protected:
  const Member& m() const { return members()[GetParam()]; }
  // Writes the record only. The list in memory stays as it was until a load or the opening of a
  // form reads the record.
  void storeRecord(const std::string& text) { RMS::saveRMS(m().key, encodeUtf8(text)); }
  // Keeps a missing record (nullopt) apart from an empty one (""), which the loading rule treats
  // differently.
  std::optional<std::string> record() const {
    std::optional<Bytes> b = RMS::loadRMS(m().key, RMS::Kind::data);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
  }
  std::vector<std::string> names() { return m().list().snapshot(); }
  // Changes the list in memory only and leaves the record alone, so a test can make the two
  // disagree.
  void setNames(const std::vector<std::string>& v) {
    m().list().removeAllElements();
    for (const auto& n : v) m().list().addElement(n);
  }
  // The form opened on the stored list, the add text typed in, the delete option chosen, saved.
  std::shared_ptr<FormNameList> saveWith(const std::string& add, int option = 0) {
    auto form = m().open();
    form->addNameField->text = add;
    // Option 0 deletes nothing, so option k stands for the k-th stored name: with "Ann-Bo-", 2
    // picks Bo.
    form->deleteChoiceField->selectedIndex = option;
    form->perform(BaseForm::kSave, {});
    return form;
  }

  FormFixture fx{1};
};

TEST_P(NameListTest, TheRecordSplitsAtDashesAndAMissingOrNullOneKeepsTheList) {
  struct Row {
    std::optional<std::string> record;
    std::vector<std::string> names;
  };
  // A name that no record below contains, so a list that was kept can't be mistaken for one that
  // was read.
  const std::vector<std::string> before = {"Cũ"};
  // Empty pieces between dashes are dropped: "Ann--Bo" gives two names, not three, and "-" gives
  // none. An empty record clears the list, while the text "null" leaves it alone. Blanks and tags
  // are read back as they stand.
  const Row rows[] = {
      {"Ann-Bo-", {"Ann", "Bo"}},
      {"Ann--Bo", {"Ann", "Bo"}},
      {"Ann-Bo", {"Ann", "Bo"}},
      {"-", {}},
      {"", {}},
      {"null", before},
      {std::nullopt, before},
      {" Ann -Bé-", {" Ann ", "Bé"}},
      {"[VIP]Ann-", {"[VIP]Ann"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.record.value_or("(none)"));
    // Set again for each row, since the rows that expect the list to be kept would otherwise see
    // the names of the row before.
    setNames(before);
    // A row without a record has to delete the one the previous row stored, or the load would read
    // that.
    if (r.record)
      storeRecord(*r.record);
    else
      RMS::deleteRMS(m().key);
    m().load();
    EXPECT_EQ(names(), r.names);
  }
  // Stored as each name followed by "-"; no names as a file of no bytes.
  setNames({"Ann", "Bo"});
  FormNameList::store(m().key, m().list());
  EXPECT_EQ(record(), "Ann-Bo-");
  setNames({});
  FormNameList::store(m().key, m().list());
  // The record exists but is empty, not missing. That matters for the next load: an empty record
  // clears the list, whereas a missing one would keep the old names.
  EXPECT_EQ(record(), "");
}

TEST_P(NameListTest, TheListIsReadWhenTheSlotFirstUsesIt) {
  Slot fresh(3);
  bool found = false;
  std::vector<std::string> read;
  std::thread other([&] {
    SlotScope scope(fresh);
    // Has to come before anything touches this slot's list, because the first use is what reads
    // the record.
    storeRecord("Ann-Bo-");
    // No load() comes before this call, so Bo can only be found if the membership test itself
    // brings in the record.
    found = m().test("Bo");
    // Copied while the scope is still active; on the main thread names() would give the list of
    // the fixture's slot instead.
    read = names();
  });
  // The results are plain variables, so they may be read only after the join.
  other.join();
  EXPECT_TRUE(found);
  EXPECT_EQ(read, (std::vector<std::string>{"Ann", "Bo"}));
}

TEST_P(NameListTest, TheTestRemovesOneLeadingTagAndComparesExactly) {
  // A stored name that has a tag itself can't be matched: testing "[VIP]Bo" strips the tag and
  // looks for "Bo", which is not listed.
  setNames({"Ann", "[VIP]Bo", "Chi Ba"});
  struct Row {
    const char* name;
    bool listed;
  };
  // Only one tag goes, and only at the very start: "[VIP][VIP]Ann" becomes "[VIP]Ann" and
  // "x[V_VIP]Ann" stays whole, so neither equals "Ann". Letter case and a trailing blank count as
  // differences.
  for (const Row& r : {Row{"Ann", true}, Row{"[VIP]Ann", true}, Row{"[V_VIP]Ann", true},
                       Row{"[S_VIP]Ann", true}, Row{"x[V_VIP]Ann", false}, Row{"ann", false},
                       Row{"Ann ", false}, Row{"[VIP][VIP]Ann", false}, Row{"[VIP]Bo", false},
                       Row{"Bo", false}, Row{"Chi Ba", true}, Row{"", false}}) {
    EXPECT_EQ(m().test(r.name), r.listed) << r.name;
  }
  setNames({});
  EXPECT_FALSE(m().test("Ann"));
}

TEST_P(NameListTest, TheFormOffersToDeleteNothingFirstAndReloadsTheList) {
  storeRecord("Ann-Bo-");
  // The third name is in memory but not in the record. Opening the form must drop it, which shows
  // that the list is reloaded and not just displayed.
  setNames({"Ann", "Bo", "Chưa lưu"});
  auto form = m().open();
  EXPECT_EQ(form->getFormTitle(), m().title);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bo"}));
  // Asserted, since the next line indexes into the vector.
  ASSERT_EQ(form->allFields.size(), 2u);
  EXPECT_EQ(form->allFields[0], form->addNameField);
  EXPECT_EQ(form->addNameField->label, "Nhập tên để thêm vào danh sách");
  EXPECT_TRUE(form->addNameField->allowText);
  EXPECT_EQ(form->addNameField->text, "");
  EXPECT_EQ(form->deleteChoiceField->label, "Chọn tên để xóa");
  EXPECT_EQ(form->deleteChoiceField->options, (std::vector<std::string>{"Không xóa", "Ann", "Bo"}));
  EXPECT_EQ(form->deleteChoiceField->selectedIndex, 0);
  EXPECT_EQ(fx.current(), form);
  EXPECT_FALSE(form->focusedField);

  // With no names the placeholder takes the place of both the "Không xóa" entry and the names, and
  // it sits at index 0, the option that deletes nothing.
  storeRecord("");
  form = m().open();
  EXPECT_EQ(form->deleteChoiceField->options, std::vector<std::string>{"Danh sách trống"});
  EXPECT_EQ(form->nameArray, std::vector<std::string>{"Danh sách trống"});
}

TEST_P(NameListTest, SavesAddKeepDeleteAndSayWhatTheyDid) {
  const std::string added = std::string("Đã thêm Ann") + m().tail;
  const std::string saved = "Đã lưu thành công!";
  struct Row {
    std::string record;  // before
    std::string add;
    int option;
    std::string after;
    std::vector<std::string> bubbles;
  };
  // The new name is appended before the deletion, so the chosen index still fits the names shown
  // at opening: "Ann-Bo-" plus Chi with option 2 becomes Ann, Bo, Chi and then loses Bo. Deletion
  // goes by position, so only the first of two Anns is removed. Adding does not check for
  // duplicates.
  const Row rows[] = {
      {"", "Ann", 0, "Ann-", {added, saved}},
      {"Ann-", "Bo", 0, "Ann-Bo-", {std::string("Đã thêm Bo") + m().tail, saved}},
      {"Ann-Bo-", "", 0, "Ann-Bo-", {saved}},  // "Không xóa"
      {"Ann-Bo-", "", 1, "Bo-", {"Đã xóa Ann khỏi danh sách", saved}},
      {"Ann-Bo-",
       "Chi",
       2,
       "Ann-Chi-",
       {std::string("Đã thêm Chi") + m().tail, "Đã xóa Bo khỏi danh sách", saved}},
      {"Ann-", "Ann", 0, "Ann-Ann-", {added, saved}},  // listed twice
      {"Ann-Bo-Ann-", "", 1, "Bo-Ann-", {"Đã xóa Ann khỏi danh sách", saved}},
      {"Ann-",
       "  Ann B \t",
       0,
       "Ann-Ann B-",
       {std::string("Đã thêm Ann B") + m().tail, saved}},  // blanks trimmed
      {"", "", 0, "", {saved}},
      {"", " ", 0, "", {saved}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.record + " + '" + r.add + "' option " + std::to_string(r.option));
    storeRecord(r.record);
    Effect2::st().vEffect2.removeAllElements();
    // The result is dropped on purpose: the call empties the log, so the check below sees the
    // dialogs of this row alone.
    fx.dialogs();
    saveWith(r.add, r.option);
    EXPECT_EQ(record(), r.after);
    // The list in memory must match the record after a Save, not just the record itself.
    EXPECT_EQ(FormNameList::textOf(names()), r.after);
    EXPECT_EQ(fx.bubbles(), r.bubbles);
    EXPECT_EQ(fx.dialogs(), (std::vector<std::string>{"OK:" + saved}));
  }
}

TEST_P(NameListTest, ANameWithADashIsRefusedInTheFormsOwnBox) {
  storeRecord("Ann-");
  // A deletion is chosen as well, so the checks below show that a refused name stops the whole
  // Save: Ann stays in both the list and the record.
  auto form = saveWith("Ann-Bo", 1);
  EXPECT_EQ(fx.current(), form);
  ASSERT_TRUE(form->okDialog);
  EXPECT_EQ(form->okDialog->str, "Tên không được chứa dấu -");
  EXPECT_EQ(record(), "Ann-");
  EXPECT_EQ(names(), std::vector<std::string>{"Ann"});
  EXPECT_TRUE(fx.bubbles().empty());
  // "OK" returns to the form as it was; the name can be mended and saved.
  form->perform(BaseForm::kOk, {});
  EXPECT_EQ(form->addNameField->text, "Ann-Bo");
  form->addNameField->text = "Bo";
  // Option 1 is still selected from the refused attempt, so this Save adds Bo and also deletes
  // Ann, leaving "Bo-".
  form->perform(BaseForm::kSave, {});
  EXPECT_EQ(record(), "Bo-");
}

TEST_P(NameListTest, CloseStoresNothingAndSaysNothing) {
  storeRecord("Ann-");
  auto form = m().open();
  form->addNameField->text = "Bo";
  form->deleteChoiceField->selectedIndex = 1;
  fx.dialogs();
  form->perform(BaseForm::kClose, {});
  EXPECT_FALSE(fx.current());
  EXPECT_EQ(record(), "Ann-");
  EXPECT_EQ(names(), std::vector<std::string>{"Ann"});
  EXPECT_TRUE(fx.bubbles().empty());
  EXPECT_TRUE(fx.dialogs().empty());
}

TEST_P(NameListTest, TheTestRunsWhileAFormsLoadRefillsTheList) {
  storeRecord("Ann-Bo-");
  m().load();
  std::atomic<bool> stop{false};
  std::atomic<int> seen{0}, wrong{0};
  // The tester thread must work on the fixture's own slot, because a slot of its own would have a
  // separate list and nothing would be shared.
  Slot& slot = fx.slot;
  const Member& member = m();
  std::thread tester([&] {
    SlotBinding bind(slot);
    // The count bounds the loop even if stop is never seen; normally the flag ends it once the
    // forms are done.
    for (int i = 0; i < 200000 && !stop; ++i) {
      // Part of the list may be missing for a moment; a name it never holds is never found.
      if (member.test("Bo")) seen.fetch_add(1);
      if (member.test("[VIP]Chi")) wrong.fetch_add(1);
    }
  });
  {
    LogCapture quiet;
    // Each opening clears and refills the list from the record, and closing stores nothing, so the
    // final list must still be Ann and Bo.
    for (int i = 0; i < 300; ++i) m().open()->closeForm();
  }
  stop = true;
  // Joined before the final checks and before the fixture, whose slot the thread uses, is
  // destroyed.
  tester.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bo"}));
  EXPECT_TRUE(m().test("Bo"));
}

// The upper bound is exclusive, giving indexes 0 to 3. It is not derived from members(), so a list
// added there runs only if this bound grows too.
INSTANTIATE_TEST_SUITE_P(Lists, NameListTest, ::testing::Range<size_t>(0, 4),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and wants them unique, so the keys must keep to that.
                           return std::string(members()[info.param].key);
                         });

}  // namespace
}  // namespace qel
