/*
 * Loads the wanted players' names when a slot's list is first created, and separately keeps a
 * dated text note for each slot. The name loader tolerates a missing or damaged record by printing
 * it and going on with the names it has. The note is extended by reading it whole, adding a line
 * and writing it back through the slot's record writer, with a full note first moved aside.
 */
#include "autoplay/forms/SavePk.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>

#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"

namespace qel {

SavePkState::SavePkState() {
  pkNames.removeAllElements();
  std::optional<Bytes> record = RMS::loadRMS(SavePk::kRecord, RMS::Kind::data);
  if (!record) {
    printBoundary(SavePk::kRecord, GameError("no record"));
    return;
  }
  SavePk::read(*record, pkNames);
}

void SavePk::read(const Bytes& record, MyVector<std::string>& into) {
  try {
    ByteReader r(record);
    // A 10-byte record has 6 bytes left after this count, so a count of 3 can pass and 4 ends the
    // load with no name added.
    const int32_t n = r.readInt();
    // Every name takes at least its two count bytes: a larger count ends the load at once.
    if (n < 0 || static_cast<size_t>(n) > r.available() / 2)
      throw GameError("count " + std::to_string(n) + " beyond the record");
    for (int32_t i = 0; i < n; ++i) into.addElement(r.readUTF());
  } catch (const std::exception& e) {
    printBoundary(kRecord, e);
  }
}

std::string SaveFileNTGT::dateText(int day, int month, int year) {
  // Pads to two digits, so day 5 of month 3 in 2024 gives "05-03-2024".
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(day) + "-" + two(month) + "-" + std::to_string(year);
}

std::string SaveFileNTGT::getCurrentDate() {
  const std::time_t t = static_cast<std::time_t>(Clock::get().wallMs() / 1000);
  std::tm local{};
  localtime_r(&t, &local);
  // localtime_r counts months from 0 and years from 1900.
  return dateText(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

std::filesystem::path SaveFileNTGT::noteFile(int k) {
  std::string name = "SaveFileNTGT";
  if (k > 1) name += std::to_string(k);
  return std::filesystem::path("rms") / name;
}

void SaveFileNTGT::appendNote(const std::string& head, const std::string& body) {
  try {
    Slot* slot = Slot::currentOrNull();
    const int k = slot ? slot->number() : 1;
    RecordWriter& writer = RecordWriter::of(k);
    // A thread that already holds a slot does not ask the writer to wait.
    const bool wait = Slot::held() == nullptr;
    const std::filesystem::path file = noteFile(k);
    Bytes content = writer.read(file, RMS::kDataRecordMaxBytes).value_or(Bytes{});
    // Tested before the new line is added: a note of exactly 1,048,576 bytes still grows, and the
    // call after that moves it.
    if (content.size() > kRollOverBytes) {
      std::filesystem::path old = file;
      old += ".old";
      writer.write(old, std::move(content), wait, "SaveFileNTGT");
      // The vector was moved from, so it is cleared to a known empty state before the new line
      // goes in.
      content.clear();
    }
    const std::string line = getCurrentDate() + "_" + head + ":" + body + "\n";
    content.insert(content.end(), line.begin(), line.end());
    writer.write(file, std::move(content), wait, "SaveFileNTGT");
  } catch (const std::exception&) {
  }
}

}  // namespace qel
