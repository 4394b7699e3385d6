#pragma once
// The four name lists of the auto-play settings (block, no-PK, group filter, PK): each keeps one
// list of character names per slot in a record of its own, offers a membership test, and is
// edited by a settings form with a field that adds a name and a choice that deletes one.
//
// Record: the UTF-8 text of every name followed by "-" ("Ann-Bo-"; no names: the empty text).
// Reading splits at "-" and drops empty pieces; a missing record or the text "null" leaves the
// list as it is. The list is read from the record when its class is first used in the slot and
// again at every opening of its form.
//
// The tests run on the reader thread (invitations) and the auto-play worker (targets); each holds
// the list's own lock for its whole scan. Forms run on the window thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/forms/BaseForm.h"
#include "platform/MyVector.h"
#include "platform/Slot.h"

namespace qel {

// What one of the four lists is called, where it is stored and how its add message ends.
struct NameListKind {
  const char* title;
  const char* key;
  const char* addTail;
};

// The settings form of a name list.
class FormNameList : public BaseForm {
 public:
  // The first option of the delete choice, selected at opening: a Save deletes nothing.
  static constexpr const char* kKeepAll = "Không xóa";
  // The only option of the delete choice while the list is empty.
  static constexpr const char* kEmpty = "Danh sách trống";
  // The add text may not hold the record's separator.
  static constexpr const char* kNoDash = "Tên không được chứa dấu -";
  // A Save's bubble and message once the list is on the disk.
  static constexpr const char* kSavedList = "Đã lưu thành công!";

  std::shared_ptr<CustomTextField> addNameField;
  std::shared_ptr<CustomChoiceField> deleteChoiceField;
  // The names the delete choice offers, taken at opening; "Danh sách trống" for an empty list.
  std::vector<std::string> nameArray;

  std::string getFormTitle() override { return kind_.title; }
  // Reloads the list from the record, then the add field and the delete choice.
  void setupFields() override;
  // Adds the typed name (blanks trimmed; one holding "-" is refused in the form's message box),
  // deletes the chosen one, stores the list, closes and says whether the list was stored.
  void saveSettings() override;
  void updateNameArray();

  // The names of a record text, in order.
  static std::vector<std::string> namesOf(std::string_view text);
  // The record text of the names.
  static std::string textOf(const std::vector<std::string>& names);
  // Replaces the list with the record's names (key), or leaves it without a readable record.
  static void load(const char* key, MyVector<std::string>& list);
  // Writes the record and waits for it (storeRecord): true once it is on the disk.
  static bool store(const char* key, const MyVector<std::string>& list);
  // Whether the name, one leading tag removed, equals an entry exactly (under the list's lock).
  static bool has(const MyVector<std::string>& list, const std::string& name);

 protected:
  explicit FormNameList(const NameListKind& kind) : kind_(kind) {}
  // The slot's list of this kind.
  virtual MyVector<std::string>& names() = 0;

 private:
  const NameListKind& kind_;
  bool openedEmpty_ = true;
};

// The slot's list of one member, read from its record when the slot first uses it.
template <class Member>
struct NameListState {
  NameListState() { FormNameList::load(Member::kKind.key, list); }
  MyVector<std::string> list;
};

// What each of the four members has alike: its list, its record and its form.
template <class Member>
class NameListForm : public FormNameList {
 public:
  NameListForm() : FormNameList(Member::kKind) {}

  static NameListState<Member>& st() { return Slot::current().state<NameListState<Member>>(); }
  static void loadDanhSach() { load(Member::kKind.key, st().list); }

 protected:
  MyVector<std::string>& names() override { return st().list; }
};

}  // namespace qel
