/*
 * Edits, stores and searches a list of character names for whichever list a derived class supplies
 * through names() and kind_. Opening the form reloads the list and freezes a copy of it in
 * nameArray for the delete choice; a Save then works on the live list and writes it out whole.
 * namesOf and textOf convert between the list and its "-" separated text, so a name must not
 * contain that sign.
 */
#include "autoplay/forms/FormNameList.h"

#include "platform/RMS.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "world/NameTags.h"

namespace qel {

std::vector<std::string> FormNameList::namesOf(std::string_view text) {
  std::vector<std::string> names;
  size_t from = 0;
  while (from < text.size()) {
    size_t at = text.find('-', from);
    if (at == std::string_view::npos) at = text.size();
    // Skips empty pieces, so "Ann--Bo-" gives Ann and Bo; a last name without a closing "-" is
    // still taken.
    if (at > from) names.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  return names;
}

std::string FormNameList::textOf(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += n + "-";
  return text;
}

void FormNameList::load(const char* key, MyVector<std::string>& list) {
  std::optional<std::string> text = RMS::loadRMSString(key, RMS::Kind::data);
  // An empty text is a valid record and empties the list, unlike a missing one.
  if (!text || *text == "null") return;
  std::vector<std::string> names = namesOf(*text);
  // Emptied and refilled one operation at a time: a test meanwhile may see part of the list.
  list.removeAllElements();
  for (std::string& n : names) list.addElement(std::move(n));
}

bool FormNameList::store(const char* key, const MyVector<std::string>& list) {
  return storeRecord(key, encodeUtf8(textOf(list.snapshot())), "FormNameList.store");
}

bool FormNameList::has(const MyVector<std::string>& list, const std::string& name) {
  // Only the name asked about loses its tag; the entries are compared as they were typed.
  const std::string bare = withoutLeadingTag(name);
  auto lock = list.lock();
  for (int i = 0, n = list.size(); i < n; ++i)
    if (list.elementAt(i) == bare) return true;
  return false;
}

void FormNameList::updateNameArray() {
  nameArray = names().snapshot();
  // The placeholder keeps the delete choice from having no options. It is not a name, which is why
  // openedEmpty_ is remembered separately.
  if (nameArray.empty()) nameArray = {kEmpty};
}

void FormNameList::setupFields() {
  load(kind_.key, names());
  openedEmpty_ = names().isEmpty();
  updateNameArray();
  addNameField = addTextField("", "Nhập tên để thêm vào danh sách", true);
  std::vector<std::string> options;
  if (openedEmpty_) {
    options = nameArray;
  } else {
    options.push_back(kKeepAll);
    options.insert(options.end(), nameArray.begin(), nameArray.end());
  }
  deleteChoiceField = addChoiceField(std::move(options), 0, "Chọn tên để xóa");
}

void FormNameList::saveSettings() {
  const std::string name = trim(addNameField->text);
  // Refused before the list changes: "A-B" would come back from the record as two names, A and B.
  if (name.find('-') != std::string::npos) {
    startOKDlg(kNoDash);
    return;
  }
  MyVector<std::string>& list = names();
  if (!name.empty()) {
    list.addElement(name);
    GameScr::showOwnBubble("Đã thêm " + name + kind_.addTail);
  }
  // Option 0 keeps every name; option i deletes the (i - 1)th name the form opened with.
  const int chosen = deleteChoiceField->selectedIndex;
  // Uses the copy from opening, so a name added just above cannot shift the choice: option 2 still
  // deletes nameArray[1].
  if (!openedEmpty_ && chosen >= 1 && chosen <= static_cast<int>(nameArray.size())) {
    const std::string gone = nameArray[static_cast<size_t>(chosen - 1)];
    if (list.removeElement(gone)) GameScr::showOwnBubble("Đã xóa " + gone + " khỏi danh sách");
  }
  endSave(store(kind_.key, list), {.bubble = kSavedList, .notice = kSavedList});
}

}  // namespace qel
