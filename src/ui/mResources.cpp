/*
 * Keeps one Vietnamese and one English text table for the whole process, and for each slot a
 * pointer to the one in use. Readers go through t(), which loads that pointer from the slot's
 * state, so setLanguage switches all later lookups with a single store. The language number and
 * the English flag sit beside the pointer as separate atomics. fields() describes the members of a
 * table as data, which lets characters() walk both tables without naming a member.
 */
#include "ui/mResources.h"

#include <algorithm>
#include <set>

#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/Text.h"

namespace qel {

namespace {
constexpr const char* kLanguageRecord = "indLanguage";
}  // namespace

// The clamp covers only the high end of a non-empty list: with 10 titles, index 12 becomes 9. A
// negative index, or any index into an empty list, reaches at() unchanged.
const std::string& TextTable::rankTitleAt(int i) const {
  // Deliberate: the shorter English list shows its last title for the highest ranks.
  if (i >= static_cast<int>(rankTitles.size()) && !rankTitles.empty())
    i = static_cast<int>(rankTitles.size()) - 1;
  return at(rankTitles, i);
}

const std::string& textAt(const TextList& list, long long i) {
  return at(list, i);
}

const std::string& textAt(const TextLists& lists, long long i, long long j) {
  return at(at(lists, i), j);
}

// Starting on a table means t() has a valid pointer to follow before any setLanguage.
mResourcesState::mResourcesState() : table(&mResources::vietnamese()) {}

mResourcesState& mResources::st() {
  return Slot::current().state<mResourcesState>();
}

const TextTable& mResources::t() {
  return *st().table.load(std::memory_order_acquire);
}

const TextTable& mResources::vietnamese() {
  static const TextTable table{
#include "ui/mResources_vi.inc"
  };
  return table;
}

const TextTable& mResources::english() {
  static const TextTable table{
#include "ui/mResources_en.inc"
  };
  return table;
}

bool mResources::textsInEnglish() {
  // Compares addresses, so the answer follows the table in use, not the flag that setEnglish can
  // change alone.
  return &t() == &english();
}

std::string mResources::pick(const OwnText& text) {
  return textsInEnglish() ? text.english : text.vietnamese;
}

void mResources::setLanguage(int lang) {
  mResourcesState& s = st();
  s.languageID.store(lang);
  saveLanguage(lang);
  const bool toEnglish = lang != 0;
  s.isEnglish.store(toEnglish);
  // Stored last, with release: a thread whose t() loads this pointer also sees the number and flag
  // stored above.
  s.table.store(toEnglish ? &english() : &vietnamese(), std::memory_order_release);
}

void mResources::saveLanguage(int lang) {
  try {
    // Only the low byte is kept: 300 would be saved as 44, while languageID holds 300.
    RMS::saveRMS(kLanguageRecord, Bytes{static_cast<int8_t>(lang)});
  } catch (const std::exception&) {
    // The record only tells the next start whether to ask for the language: a failed write is
    // ignored without a message.
  }
}

int mResources::loadLanguage() {
  return RMS::loadRMSByte(kLanguageRecord);
}

int mResources::languageID() {
  return st().languageID.load();
}
bool mResources::isEnglish() {
  return st().isEnglish.load();
}
void mResources::setEnglish(bool english) {
  st().isEnglish.store(english);
}

const std::vector<TextField>& mResources::fields() {
  // Each entry sets just the member pointer of its kind and leaves the other two null;
  // addCharacters tests them for that reason.
  static const std::vector<TextField> list{
#define QEL_TEXT(name, group) {#name, TextKind::text, #group, &TextTable::name, nullptr, nullptr},
#define QEL_LIST(name, group) {#name, TextKind::list, #group, nullptr, &TextTable::name, nullptr},
#define QEL_LISTS(name, group) {#name, TextKind::lists, #group, nullptr, nullptr, &TextTable::name},
#include "ui/mResources_fields.inc"
#undef QEL_TEXT
#undef QEL_LIST
#undef QEL_LISTS
  };
  return list;
}

namespace {

void addCharacters(std::set<char32_t>& out, const std::string& s) {
  for (size_t pos = 0; pos < s.size();) out.insert(nextCodePoint(s, pos));
}

void addCharacters(std::set<char32_t>& out, const TextTable& table) {
  for (const TextField& f : mResources::fields()) {
    if (f.text) addCharacters(out, table.*f.text);
    if (f.list)
      for (const std::string& s : table.*f.list) addCharacters(out, s);
    if (f.lists)
      for (const TextList& l : table.*f.lists)
        for (const std::string& s : l) addCharacters(out, s);
  }
}

}  // namespace

const std::vector<char32_t>& mResources::characters() {
  static const std::vector<char32_t> list = [] {
    // The set drops duplicates and leaves the result in ascending code point order.
    std::set<char32_t> all;
    addCharacters(all, vietnamese());
    addCharacters(all, english());
    return std::vector<char32_t>(all.begin(), all.end());
  }();
  return list;
}

}  // namespace qel
