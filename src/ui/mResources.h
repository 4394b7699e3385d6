#pragma once
// The text table: every interface text that follows the chosen language, as named fields.
//
// There are two immutable tables, one per language, built once for the process. Each slot points
// at one of them; the language switch moves that pointer in one store, so a reader on any thread
// sees one language whole, never a mix. Before the first switch a slot reads the Vietnamese table.
//
// Reading (any thread bound to the slot):
//   mResources::t().OK                      a text (const std::string&)
//   mResources::t().mainMenuTexts                  a list (const TextList&)
//   textAt(mResources::t().mainMenuTexts, i)       a checked entry of a list (GameError when out of
//   range) textAt(mResources::t().ITEMNAME, i, j)  a checked entry of a list of lists
// A text taken and kept (a command caption, a dialog message) keeps the language it was taken in.
// Texts with "#" are completed by replacing every "#" with the value.
//
// Switching: mResources::setLanguage(lang) on the window thread (the server choice calls it).
#include <atomic>
#include <string>
#include <vector>

namespace qel {

using TextList = std::vector<std::string>;
using TextLists = std::vector<TextList>;

// One language's texts; the fields and their order are listed in mResources_fields.inc.
struct TextTable {
#define QEL_TEXT(name, group) std::string name;
#define QEL_LIST(name, group) TextList name;
#define QEL_LISTS(name, group) TextLists name;
#include "ui/mResources_fields.inc"
#undef QEL_TEXT
#undef QEL_LIST
#undef QEL_LISTS

  // The rank title of the heads-up display at position i (0 to 4). The English list holds one
  // title fewer than the Vietnamese one, so past its end the last title stands.
  const std::string& rankTitleAt(int i) const;
};

// Checked entries of the lists of a table.
const std::string& textAt(const TextList& list, long long i);
const std::string& textAt(const TextLists& lists, long long i, long long j);

// A text of the client's own, in none of the tables: its Vietnamese and its English words
// (mResources::pick).
struct OwnText {
  const char* vietnamese;
  const char* english;
};

// Description of one field of TextTable, for code that walks the whole table (tests, fonts).
enum class TextKind { text, list, lists };
// One field of the text table: its record name, kind, group and member.
struct TextField {
  const char* name;
  TextKind kind;
  const char* group;  // "common", "items", "menus", "info" or "scene"
  std::string TextTable::*text;
  TextList TextTable::*list;
  TextLists TextTable::*lists;
};

// The slot's language: its text table and flags (mResources::st()).
struct mResourcesState {
  mResourcesState();
  std::atomic<const TextTable*> table;  // the slot's current language
  std::atomic<int> languageID{0};       // the value last given to the switch
  std::atomic<bool> isEnglish{false};   // the language flag of the pre-game screens
};

// The text table's access: the slot's current table and the two languages.
class mResources {
 public:
  static mResourcesState& st();

  // The current table of the slot bound to the running thread.
  static const TextTable& t();
  static const TextTable& vietnamese();
  static const TextTable& english();
  // Whether the slot's current table is the English one. (The language flag, isEnglish, can
  // differ from it: the language screen sets the flag alone.)
  static bool textsInEnglish();
  // The client's own text in the language of the slot's current table.
  static std::string pick(const OwnText& text);

  // The language switch: 0 selects Vietnamese, any other value English. languageID keeps the
  // whole value; the record "indLanguage" gets its low 8 bits, and a failed write is ignored.
  static void setLanguage(int lang);
  // The value last given to the language switch (0 until the first switch), and the language flag.
  static int languageID();
  static bool isEnglish();
  // Sets the language flag alone (the language screen's choice, before it picks a server).
  static void setEnglish(bool english);

  // The record "indLanguage": saves lang as one byte, ignoring a failed write; reads its first
  // byte as a signed value, -1 when the record is missing, empty or unreadable.
  static void saveLanguage(int lang);
  static int loadLanguage();

  // Every field of the table, in table order.
  static const std::vector<TextField>& fields();
  // Every distinct character (code point) of both tables, ascending.
  static const std::vector<char32_t>& characters();
};

}  // namespace qel
