#pragma once
// The saved player-kill list: names the auto-play engine counts as wanted players, read once per
// slot from the record W3PKS (int32 count, then the names) when the slot first uses the list.
//
// The order note of the ring-order bot: each event one line of "rms/SaveFileNTGT" (slot 1) or
// "rms/SaveFileNTGT<k>" (slot k) in the working directory, through the slot's record writer.
#include <cstdint>
#include <filesystem>
#include <string>

#include "autoplay/forms/FormNameList.h"
#include "platform/MyVector.h"
#include "platform/Slot.h"
#include "platform/Text.h"

namespace qel {

// The saved player-kill list, one per slot (SavePk::st()).
struct SavePkState {
  SavePkState();
  // The wanted players' names, as read from W3PKS.
  MyVector<std::string> pkNames;
};

// The saved player-kill list's record and test.
class SavePk {
 public:
  static constexpr const char* kRecord = "W3PKS";
  static SavePkState& st() { return Slot::current().state<SavePkState>(); }
  // Whether the name, one leading tag removed, is on the list (exact match).
  static bool isPK(const std::string& name) { return FormNameList::has(st().pkNames, name); }
  // Appends the names of a W3PKS record; a damaged one keeps the names read before the damage.
  static void read(const Bytes& record, MyVector<std::string>& into);
};

// The order note of the ring-order bot.
class SaveFileNTGT {
 public:
  // A note past this size is moved to the same name + ".old" before the next line.
  static constexpr uintmax_t kRollOverBytes = 1u << 20;
  // The wall clock's local date as dd-mm-yyyy.
  static std::string getCurrentDate();
  // Appends date + "_" + head + ":" + body as one line of the slot's note; a failure is ignored.
  void appendNote(const std::string& head, const std::string& body);
  // The note of slot k (1 to 6), relative to the working directory.
  static std::filesystem::path noteFile(int k);
  // The date text of a day (month 1 to 12).
  static std::string dateText(int day, int month, int year);
};

}  // namespace qel
