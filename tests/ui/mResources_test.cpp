/*
 * Checks the Vietnamese and English text tables and the switch between them. Each entry of
 * mResources::fields() holds a member pointer of one of three shapes (a text, a list, a list of
 * lists), and the helpers apply that pointer to either table, so a test can walk every string or
 * fetch one by field name. The TextTable tests mostly compare the tables with fixed counts and
 * values. The LanguageSwitch tests need a temporary home and then a slot, because the current
 * table, the language number and the saved record belong to the slot.
 */
#include "ui/mResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

const TextTable& tableOf(bool english) {
  return english ? mResources::english() : mResources::vietnamese();
}

// Calls fn on the strings of one field in table order, flattening a list of lists. Empty strings
// are passed too. A descriptor sets just one of the three pointers, so one branch runs;
// FieldsAndStringsPerGroup checks that rule.
void forEachString(const TextTable& t, const TextField& f,
                   const std::function<void(const std::string&)>& fn) {
  if (f.text) fn(t.*f.text);
  if (f.list)
    for (const std::string& s : t.*f.list) fn(s);
  if (f.lists)
    for (const TextList& l : t.*f.lists)
      for (const std::string& s : l) fn(s);
}

// Counts every string, empty and repeated ones included: the Vietnamese ITEMNAME entry 27, "xích"
// and "", adds two.
int stringCount(const TextTable& t, const TextField& f) {
  int n = 0;
  forEachString(t, f, [&](const std::string&) { ++n; });
  return n;
}

// Searches by exact name and throws on an unknown one, so a misspelt name in a test's rows fails
// that test instead of being passed over.
const TextField& field(const std::string& name) {
  for (const TextField& f : mResources::fields())
    if (name == f.name) return f;
  throw GameError("no field " + name);
}

// Compares a field as a whole through the same member pointer on both tables. Lists are equal only
// with the same length and the same entries in order, so one translated entry makes the field
// differ. The last return relies on lists being set when the other two pointers are null.
bool sameValue(const TextField& f) {
  const TextTable& vi = mResources::vietnamese();
  const TextTable& en = mResources::english();
  if (f.text) return vi.*f.text == en.*f.text;
  if (f.list) return vi.*f.list == en.*f.list;
  return vi.*f.lists == en.*f.lists;
}

// One value of a field: the text itself (i < 0), entry i of a list, entry j of list i.
const std::string& value(const std::string& name, bool english, int i = -1, int j = -1) {
  const TextField& f = field(name);
  const TextTable& t = tableOf(english);
  if (f.text) return t.*f.text;
  // A list read without an index arrives here with i at -1, which textAt answers with a GameError.
  // For a plain text both indices are ignored.
  if (f.list) return textAt(t.*f.list, i);
  return textAt(t.*f.lists, i, j);
}

// The counts are fixed on purpose: adding or removing a field or string means changing its group's
// row, the totals and, for a field, the count of its kind. The totals are the sums of the rows,
// for example 124 + 149 + 92 + 51 + 95 = 511 fields, which is also 412 + 95 + 4 by kind.
TEST(TextTable, FieldsAndStringsPerGroup) {
  struct Group {
    int fields, vietnamese, english;
  };
  const std::map<std::string, Group> expected{
      {"common", {124, 157, 157}}, {"items", {149, 243, 241}}, {"menus", {92, 149, 148}},
      {"info", {51, 136, 136}},    {"scene", {95, 240, 239}},
  };
  std::map<std::string, Group> got;
  std::map<TextKind, int> kinds;
  std::set<std::string> names, listsOfLists;
  for (const TextField& f : mResources::fields()) {
    // The first access to a group creates its counters at zero.
    Group& g = got[f.group];
    ++g.fields;
    g.vietnamese += stringCount(mResources::vietnamese(), f);
    g.english += stringCount(mResources::english(), f);
    ++kinds[f.kind];
    // insert reports false for a name already present. Names have to be unique because field()
    // returns the first match and would hide a second one.
    EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
    // Exactly the member of its kind is set.
    EXPECT_EQ(f.text != nullptr, f.kind == TextKind::text) << f.name;
    EXPECT_EQ(f.list != nullptr, f.kind == TextKind::list) << f.name;
    EXPECT_EQ(f.lists != nullptr, f.kind == TextKind::lists) << f.name;
    if (f.kind == TextKind::lists) listsOfLists.insert(f.name);
  }
  // The loop below visits only the expected groups, so an additional group would show up here
  // alone.
  ASSERT_EQ(got.size(), expected.size());
  int fields = 0, vi = 0, en = 0;
  for (const auto& [name, want] : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(got[name].fields, want.fields);
    EXPECT_EQ(got[name].vietnamese, want.vietnamese);
    EXPECT_EQ(got[name].english, want.english);
    fields += got[name].fields;
    vi += got[name].vietnamese;
    en += got[name].english;
  }
  EXPECT_EQ(fields, 511);
  EXPECT_EQ(vi, 925);
  EXPECT_EQ(en, 921);
  EXPECT_EQ(kinds[TextKind::text], 412);
  EXPECT_EQ(kinds[TextKind::list], 95);
  EXPECT_EQ(kinds[TextKind::lists], 4);
  EXPECT_EQ(listsOfLists, (std::set<std::string>{"hairStyleNames", "ITEMNAME", "travelPlaceNames",
                                                 "clanUnlockTerms"}));
}

TEST(TextTable, ListLengthsPerLanguage) {
  struct Row {
    const char* name;
    size_t vietnamese, english;
  };
  const Row rows[] = {
      {"mainMenuTexts", 20, 19},  {"rankTitles", 5, 4},
      {"MENUME", 8, 8},           {"autoOptionLabels", 37, 37},
      {"CLANINFO", 13, 13},       {"charMenuTexts", 13, 13},
      {"selectCharLabels", 3, 3}, {"elementAttributeLines", 7, 7},
      {"ITEMNAME", 28, 28},       {"travelPlaceNames", 5, 5},
      {"hairStyleNames", 2, 2},   {"clanUnlockTerms", 5, 5},
      {"gameplayTips", 14, 14},   {"noClassPointHints", 1, 1},
      {"treasureShopTabs", 1, 1}, {"MENUSTANDS", 12, 12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const TextField& f = field(r.name);
    // For a text both list pointers are null, and the lambda below would then apply a null member
    // pointer, so the test stops here first.
    ASSERT_NE(f.kind, TextKind::text);
    auto size = [&](const TextTable& t) {
      return f.list ? (t.*f.list).size() : (t.*f.lists).size();
    };
    EXPECT_EQ(size(mResources::vietnamese()), r.vietnamese);
    EXPECT_EQ(size(mResources::english()), r.english);
  }
  // Only these two lists differ in length between the languages.
  std::set<std::string> differ;
  // Lists of lists are left out of this comparison; their lengths are covered by the rows above.
  // The f.list check has to come first, as the pointer is null for the other kinds.
  for (const TextField& f : mResources::fields())
    if (f.list &&
        (mResources::vietnamese().*f.list).size() != (mResources::english().*f.list).size())
      differ.insert(f.name);
  EXPECT_EQ(differ, (std::set<std::string>{"mainMenuTexts", "rankTitles"}));

  const TextTable& en = mResources::english();
  EXPECT_EQ(en.travelPlaceNames.at(3).size(), 8u);
  EXPECT_EQ(en.travelPlaceNames.at(3).front(), "Village");
  EXPECT_EQ(en.travelPlaceNames.at(3).back(), "Oshin Village");
  EXPECT_EQ(mResources::vietnamese().hairStyleNames.at(1),
            (TextList{"đeo băng", "bó xù", "samurai", "nhím"}));
}

// Works in two steps. The scan collects each field with a # in either language, which catches a
// field missing from the expected names. The loop then requires exactly one # in each language,
// which catches a translation that lost or doubled it.
TEST(TextTable, PlaceholderFields) {
  const std::set<std::string> expected{
      "duelWonNotice",         "duelLostNotice",        "duelOverNotice",
      "clanInviteSuffix",      "passwordByPhoneNotice", "clanWarInviteQuestion",
      "needKinLine",           "needGoldLine",          "needCoinsLine",
      "sellForQuestion",       "buyForQuestion",        "nextSkillLevelLine",
      "skillLevelLine",        "salePriceKinLine",      "buyPriceCoinsLine",
      "buyPriceClanCoinsLine", "buyPriceKinLine",       "buyPriceGoldLine"};
  std::set<std::string> got;
  for (const TextField& f : mResources::fields())
    for (bool english : {false, true})
      forEachString(tableOf(english), f, [&](const std::string& s) {
        if (contains(s, "#")) got.insert(f.name);
      });
  EXPECT_EQ(got, expected);
  for (const std::string& name : expected) {
    // Only a plain text can be read by value() without an index; a list would throw in the next
    // loop.
    ASSERT_EQ(field(name).kind, TextKind::text) << name;
    for (bool english : {false, true}) {
      const std::string& s = value(name, english);
      // Counting bytes is enough, since # is ASCII and cannot occur inside a multi-byte UTF-8
      // character.
      EXPECT_EQ(std::count(s.begin(), s.end(), '#'), 1) << name << " " << s;
    }
  }
  EXPECT_EQ(value("duelWonNotice", false), "Bạn đã thắng #.");
  EXPECT_EQ(value("duelWonNotice", true), "You won #.");
  EXPECT_EQ(value("passwordByPhoneNotice", false),
            "Để lấy mật khẩu cho '#'. Bạn phải sử dụng số điện thoại đăng ký cho tài khoản này.");
  EXPECT_EQ(value("duelOverNotice", false), "Cuộc so tài giữa bạn và # đã kết thúc");
}

TEST(TextTable, FieldsThatStayVietnameseInEnglish) {
  // Kept Vietnamese on purpose, plus the fields whose two values happen to be equal.
  const std::set<std::string> kept{"tb3",        "treasureShopTabs", "craftTabs",
                                   "textDotPha", "itemLevelNames",   "stoneLevelNames",
                                   "itemPickUp", "itemDel"};
  std::set<std::string> expected = kept;
  expected.insert(
      {"regionNames", "OK", "MENU", "chatCaption", "autoOptionLabels", "maxOptionsText"});
  std::set<std::string> got;
  // Only fields equal in full are collected. MENUME and charMenuTexts, which mix both languages,
  // are therefore absent from the set and checked entry by entry further down.
  for (const TextField& f : mResources::fields())
    if (sameValue(f)) got.insert(f.name);
  EXPECT_EQ(got, expected);

  const TextTable& en = mResources::english();
  EXPECT_EQ(en.tb3, "T.Bị 3");
  EXPECT_EQ(en.treasureShopTabs, TextList{"Bảo vật"});
  EXPECT_EQ(en.itemPickUp, (TextList{"Nhặt đồ", "Hành trang"}));
  EXPECT_EQ(en.itemDel, (TextList{"Del đồ", "Hành trang"}));
  EXPECT_EQ(en.craftTabs, (TextList{"Chế Đồ", "Hành trang"}));
  EXPECT_EQ(en.itemLevelNames.back(), "Cấp 70");
  EXPECT_EQ(en.stoneLevelNames.back(), "Cấp 12");
  EXPECT_EQ(en.textDotPha.at(1), "- Chỉ chọn Tinh quang ngọc");
  EXPECT_EQ(en.regionNames, (TextList{"Việt Nam", "Global"}));
  EXPECT_EQ(en.autoOptionLabels.back(), "Auto Dùng Kỹ Năng Đặc Biệt");
  // Vietnamese entries inside otherwise English lists.
  EXPECT_EQ(en.MENUME.back(), "Mệnh cách");
  EXPECT_EQ(en.MENUME.front(), "Inventory");
  EXPECT_EQ(en.charMenuTexts.back(), "Cấm Chat");
  EXPECT_EQ(en.charMenuTexts.front(), "Trade");
  // Entries 24 to 27 are the same in both tables while entry 23 differs, so the shared tail starts
  // exactly at 24.
  for (int i = 24; i < 28; ++i)
    EXPECT_EQ(en.ITEMNAME.at(i), mResources::vietnamese().ITEMNAME.at(i));
  EXPECT_EQ(en.ITEMNAME.at(24), (TextList{"móng", "vuốt"}));
  EXPECT_NE(en.ITEMNAME.at(23), mResources::vietnamese().ITEMNAME.at(23));
}

// Pins leading, trailing and doubled blanks and empty entries, which are easily lost when a table
// is edited. Neighbours can differ: autoOptionLabels entry 0 ends with a blank after the colon and
// entry 1 does not. Misspellings are pinned as well, so a corrected text needs its row changed
// too.
TEST(TextTable, WhitespaceSensitiveValues) {
  struct Row {
    const char* name;
    bool english;
    // Indices as value() takes them, with -1 for one that the field's kind does not use.
    int i, j;
    const char* expected;
  };
  const Row rows[] = {
      {"minuteUnit", true, -1, -1, ",minute"},
      {"minuteUnit", false, -1, -1, "phút"},
      {"gameplayTips", true, 2, -1,
       "Berserk mode adds +2 agressive points.  Kill adds +1 agressive"},
      {"gameplayTips", false, 2, -1,
       "Cừu sát sẽ làm tăng 2 điểm hiếu chiến. Đồ sát sẽ làm tăng 1 điểm hiếu chiến"},
      {"upgradeResultTexts", true, 0, -1, "Success,  equipped with level up "},
      {"upgradeResultTexts", false, 0, -1, "Thành công, trang bị được lên cấp "},
      {"upgradeResultTexts", false, 1, -1, "Thất bại, trang bị trở về cấp "},
      {"leaveClanQuestion", true, -1, -1,
       "Leaving clan will reduce your coins (see Kanata for details.)  Are you sure you want to "
       "leave?"},
      {"autoPercentPrompt", false, -1, -1,
       "     Nhập giá trị phần trăm thấp tối thiểu            (Từ 10 đến 90)"},
      {"autoPercentPrompt", true, -1, -1, "Percent value is from 10 to 90"},
      {"elementAttributeLines", false, 0, -1, ""},
      {"elementAttributeLines", false, 4, -1, ""},
      {"elementAttributeLines", false, 5, -1, ""},
      {"elementAttributeLines", false, 6, -1, ""},
      {"elementAttributeLines", true, 0, -1, ""},
      {"elementAttributeLines", true, 6, -1, ""},
      {"elementAttributeLines", true, 3, -1, "Attribute: Wind"},
      {"ITEMNAME", false, 17, 1, ""},
      {"ITEMNAME", false, 18, 1, ""},
      {"ITEMNAME", false, 27, 1, ""},
      {"ITEMNAME", false, 27, 0, "xích"},
      {"ITEMNAME", true, 22, 1, ""},
      {"ITEMNAME", true, 23, 1, ""},
      {"ITEMNAME", true, 27, 1, ""},
      {"ITEMNAME", true, 22, 0, "ECU"},
      {"ITEMNAME", true, 17, 1, "dle"},
      {"selectCharLabels", false, 2, -1, ""},
      {"selectCharLabels", true, 2, -1, "Jewellery"},
      {"bossKindNames", true, 0, -1, ""},
      {"elementNames", false, 0, -1, ""},
      {"charStatLabels", false, 4, -1, ""},
      {"charStatLabels", true, 5, -1, "HP:"},
      {"charStatLabels", true, 13, -1, "Accurate point:"},
      {"charStatLabels", false, 5, -1, "HP: "},
      {"pkPointsPrefix", false, -1, -1, "Điểm hiếu chiến của bạn hiện tại là "},
      {"splitDonePrefix", true, -1, -1, "Equipment has been split, you get "},
      {"startedKillingSuffix", false, -1, -1, " bắt đầu cừu sát bạn"},
      {"newLeaderSuffix", true, -1, -1, " You are promoted to team leader."},
      {"standTaxLine", false, -1, -1, " Vật phẩm bán được chịu thuế là 5%"},
      {"findQuestGiverTexts", false, 0, -1, "Hãy đi tìm "},
      {"findQuestGiverTexts", true, 0, -1, "Let's find"},
      {"findQuestGiverTexts", true, 1, -1, " at "},
      {"convertHints", true, 1, -1, " or higher."},
      {"loadingText", false, -1, -1, "Đang tải... "},
      {"timesSuffix", true, -1, -1, " times"},
      {"autoOptionLabels", true, 0, -1, "Dùng HP khi còn dưới: "},
      {"autoOptionLabels", true, 1, -1, "Dùng MP khi còn dưới:"},
      {"autoOptionLabels", false, 2, -1, "Dùng thức ăn cấp: "},
      {"serverLabel", false, -1, -1, "Máy Chủ: "},
      {"clanInviteSuffix", true, -1, -1, "Welcome to the clan. Do you want to join Clan '#' ?"},
  };
  for (const Row& r : rows) {
    // Names the failing row, for example "ITEMNAME vi 17,1".
    SCOPED_TRACE(std::string(r.name) + (r.english ? " en " : " vi ") + std::to_string(r.i) + "," +
                 std::to_string(r.j));
    // value() returns a std::string, so this compares the characters and not the pointers.
    EXPECT_EQ(value(r.name, r.english, r.i, r.j), r.expected);
  }
  // Every clan label ends with its blank, in both languages.
  for (bool english : {false, true})
    for (const std::string& s : tableOf(english).CLANINFO) EXPECT_TRUE(endsWith(s, " ")) << s;
  EXPECT_EQ(mResources::english().CLANINFO.at(10), "Enter the Territory of Clan: remain ");
}

TEST(TextTable, ReadsVietnameseBeforeAnySwitch) {
  test::TempHome home;
  Slot slot(0);
  SlotScope scope(slot);
  // Comparing addresses shows that t() hands out the table itself and not a copy. The slot is new,
  // so this is the state before any call of setLanguage.
  EXPECT_EQ(&mResources::t(), &mResources::vietnamese());
  EXPECT_EQ(mResources::t().OK, "OK");
  EXPECT_EQ(mResources::t().YES, "Có");
  EXPECT_EQ(mResources::t().CANCEL, "Hủy");
  EXPECT_EQ(textAt(mResources::t().regionNames, 0), "Việt Nam");
  EXPECT_EQ(mResources::languageID(), 0);
  EXPECT_FALSE(mResources::isEnglish());
  // Must run before anything is saved: -1 is the answer without a record, while a saved Vietnamese
  // choice reads back as 0.
  EXPECT_EQ(mResources::loadLanguage(), -1);  // no language chosen yet
  // The flag and the current table are separate state. setEnglish moves the flag only; setLanguage
  // moves both, as the LanguageSwitch tests check.
  mResources::setEnglish(true);
  EXPECT_TRUE(mResources::isEnglish());
  EXPECT_EQ(&mResources::t(), &mResources::vietnamese());  // the flag alone keeps the texts
}

// Each bound is tried from both sides where the tables allow it. Index 19 is the last of the 20
// Vietnamese menu texts and one past the 19 English ones, so an index valid in one language can
// throw in the other.
TEST(TextTable, CheckedListAccess) {
  const TextTable& vi = mResources::vietnamese();
  EXPECT_EQ(textAt(vi.ITEMNAME, 1, 1), "khí");
  EXPECT_EQ(textAt(vi.mainMenuTexts, 19), "Chọn Nhân vật");
  EXPECT_THROW(textAt(mResources::english().mainMenuTexts, 19), GameError);
  EXPECT_THROW(textAt(vi.mainMenuTexts, -1), GameError);
  // The table has 28 entries, so the outer index 28 is the first one out of range; the line after
  // it does the same for the inner index.
  EXPECT_THROW(textAt(vi.ITEMNAME, 28, 0), GameError);
  EXPECT_THROW(textAt(vi.ITEMNAME, 0, 1), GameError);  // a one-line label
}

TEST(TextTable, RankTitleTakesTheLastOnePastTheEnd) {
  const TextTable& vi = mResources::vietnamese();
  const TextTable& en = mResources::english();
  const char* viTitles[] = {"Học Giả", "Hạ nhẫn", "Trung Nhẫn", "Thượng Nhẫn", "Nhẫn Giả"};
  // The English list has four titles at indices 0 to 3, so index 4 falls back to the last and
  // gives "Kage" again. The Vietnamese list has five and needs no fallback here.
  const char* enTitles[] = {"Genin", "Chunin", "Jounin", "Kage", "Kage"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(vi.rankTitleAt(i), viTitles[i]) << i;
    EXPECT_EQ(en.rankTitleAt(i), enTitles[i]) << i;
  }
  // Only the upper end is clamped; a negative index still throws.
  EXPECT_THROW(en.rankTitleAt(-1), GameError);
}

TEST(TextTable, CharactersCoverBothTables) {
  const std::vector<char32_t>& chars = mResources::characters();
  // Stops the test on an empty list, because front() below would be undefined on it.
  ASSERT_FALSE(chars.empty());
  // adjacent_find looks for a neighbouring pair that does not rise, so reaching the end proves the
  // order and rules out duplicates. The binary searches below depend on that order.
  EXPECT_TRUE(std::adjacent_find(chars.begin(), chars.end(),
                                 [](char32_t a, char32_t b) { return a >= b; }) == chars.end())
      << "not strictly ascending";
  std::set<char32_t> used;
  for (const TextField& f : mResources::fields())
    for (bool english : {false, true})
      forEachString(tableOf(english), f, [&](const std::string& s) {
        // nextCodePoint moves pos past the character it reads, which is why the loop has no step
        // of its own.
        for (size_t pos = 0; pos < s.size();) used.insert(nextCodePoint(s, pos));
      });
  // The set iterates in ascending order, so the two sequences can be compared directly. Equality
  // works both ways: no character used by a table is missing and none is listed without being
  // used.
  EXPECT_EQ(std::vector<char32_t>(used.begin(), used.end()), chars);
  for (char32_t c : {U' ', U'#', U'%', U'<', U'>', U'\'', U'ư', U'Đ', U'ỹ', U'Ẩ'})
    EXPECT_TRUE(std::binary_search(chars.begin(), chars.end(), c)) << static_cast<int>(c);
  // The list is ascending, so checking its first character covers them all.
  EXPECT_GE(chars.front(), U' ');                                           // no control characters
  EXPECT_FALSE(std::binary_search(chars.begin(), chars.end(), U'\uFFFD'));  // all valid UTF-8
}

// Zero selects Vietnamese and the other numbers tried here select English. languageID() keeps the
// full number, while the record holds one signed byte, the low eight bits: 256 is stored as 0 and
// -129 as 127.
TEST(LanguageSwitch, TableOfValues) {
  struct Row {
    int lang;
    bool english;
    int8_t recordByte;
  };
  const Row rows[] = {
      {0, false, 0}, {1, true, 1}, {-1, true, -1}, {256, true, 0}, {2, true, 2}, {-129, true, 127},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lang);
    // A new home and slot for each row, so no record or language carries over from the row before.
    test::TempHome home;
    Slot slot(0);
    SlotScope scope(slot);
    // Without this the row for 0 would pass on the slot's initial Vietnamese state, even if
    // setLanguage did nothing.
    mResources::setLanguage(r.english ? 0 : 1);  // start from the other language
    mResources::setLanguage(r.lang);
    EXPECT_EQ(&mResources::t(), r.english ? &mResources::english() : &mResources::vietnamese());
    EXPECT_EQ(mResources::t().YES, r.english ? "Yes" : "Có");
    EXPECT_EQ(mResources::t().CANCEL, r.english ? "Cancel" : "Hủy");
    EXPECT_EQ(mResources::t().tb3, "T.Bị 3");
    EXPECT_EQ(mResources::languageID(), r.lang);
    EXPECT_EQ(mResources::isEnglish(), r.english);
    // Read back without a flush, so a saved record has to be visible to its own slot at once.
    EXPECT_EQ(RMS::loadRMS("indLanguage", RMS::Kind::data), Bytes{r.recordByte});
    // loadLanguage returns the stored byte and not the number that was set, so after 256 it gives
    // 0 although English is showing. After -1 it gives -1, the same answer as with no record.
    EXPECT_EQ(mResources::loadLanguage(), r.recordByte);
  }
}

TEST(LanguageSwitch, UnwritableRecordFolderStillSwitches) {
  test::TempHome home;
  std::filesystem::create_directories(home.slotFolder(1).parent_path());
  // A regular file takes the path of the folder that Slot(0) uses; slotFolder counts from 1. The
  // temporary stream closes at the end of the statement, so the file is in place before the slot
  // is created.
  std::ofstream(home.slotFolder(1)) << "not a folder";  // the slot folder cannot be made
  Slot slot(0);
  SlotScope scope(slot);
  // Capturing starts before the switch, because the writer may report its failure at any moment
  // after it.
  LogCapture log;
  EXPECT_NO_THROW(mResources::setLanguage(1));
  EXPECT_EQ(&mResources::t(), &mResources::english());
  EXPECT_TRUE(mResources::isEnglish());
  EXPECT_EQ(mResources::languageID(), 1);
  // The write is handed to the record writer under the slot lock; its failure cannot reach the
  // switch, which goes on, and is printed by the writer once.
  RMS::flush();
  // Nothing was stored, so the choice lives only in the running slot and a reload finds no
  // language.
  EXPECT_EQ(mResources::loadLanguage(), -1);
  EXPECT_TRUE(log.errHas("RMS.saveRMS"));
  EXPECT_EQ(log.out(), "");
}

// The inner blocks end each scope before the next slot is entered. The slots get different
// languages, so state shared between them would show in the checks on b or in the final ones on a.
TEST(LanguageSwitch, SlotsKeepTheirOwnLanguageAndRecord) {
  test::TempHome home;
  Slot a(0), b(1);
  {
    SlotScope scope(a);
    mResources::setLanguage(1);
  }
  {
    SlotScope scope(b);
    // The switch made in slot a has changed neither the table nor the record seen here.
    EXPECT_EQ(&mResources::t(), &mResources::vietnamese());
    EXPECT_EQ(mResources::loadLanguage(), -1);
    mResources::setLanguage(0);
    // Choosing Vietnamese explicitly writes a record, so the answer is now 0 and no longer -1.
    EXPECT_EQ(mResources::loadLanguage(), 0);
  }
  // Slot a was left and is entered again; its table and its record have to survive the time in
  // between.
  SlotScope scope(a);
  EXPECT_EQ(&mResources::t(), &mResources::english());
  EXPECT_EQ(mResources::loadLanguage(), 1);
}

TEST(LanguageSwitch, ReaderOnAnotherThreadNeverSeesAMix) {
  test::TempHome home;
  Slot slot(0);
  std::atomic<bool> stop{false};
  std::atomic<int> mixed{0}, reads{0};
  std::thread reader([&] {
    // The binding spans the reader's whole loop, while the main thread enters and leaves a
    // SlotScope for each switch, so reads and switches can overlap.
    SlotBinding bind(slot);
    while (!stop.load()) {
      // The table is fetched once and all checks go through this reference. Calling t() for each
      // check could straddle a switch and count a mix where each table is whole.
      const TextTable& t = mResources::t();
      // mainMenuTexts and rankTitles are the two lists whose lengths differ between the languages,
      // so their sizes identify the table as surely as YES does.
      const bool vi = t.YES == "Có" && t.mainMenuTexts.size() == 20 && t.rankTitles.size() == 5;
      const bool en = t.YES == "Yes" && t.mainMenuTexts.size() == 19 && t.rankTitles.size() == 4;
      // YES cannot match both languages, so the two flags are equal only when both are false,
      // meaning the values fit neither table completely.
      if (vi == en) mixed.fetch_add(1);
      reads.fetch_add(1);
    }
  });
  for (int i = 0; i < 200; ++i) {
    SlotScope scope(slot);
    mResources::setLanguage(i % 2);
  }
  // The 200 switches can finish before the reader has run at all. Waiting for one read keeps the
  // zero below from passing without anything having been checked.
  ASSERT_TRUE(test::eventually([&] { return reads.load() > 0; }));
  stop.store(true);
  // The count is final only after the reader has ended.
  reader.join();
  EXPECT_EQ(mixed.load(), 0);
}

}  // namespace
}  // namespace qel
