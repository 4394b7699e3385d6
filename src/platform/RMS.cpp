#include "platform/RMS.h"

#include <sys/stat.h>

#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/GameError.h"
#include "platform/Paths.h"
#include "platform/RecordWriter.h"
#include "platform/Slot.h"

namespace qel {

namespace {

int slotNumber() {
  Slot* s = Slot::currentOrNull();
  return s ? s->number() : 1;
}

std::filesystem::path recordFile(std::string_view name) {
  if (!RMS::isValidName(name)) throw GameError("refused record name");
  return RMS::folder() / std::string(name);
}

RecordWriter& writer() {
  return RecordWriter::of(slotNumber());
}

// A thread that holds a slot lock hands its writes over; any other waits for them.
bool waits() {
  return Slot::held() == nullptr;
}

// A kept copy always fits the bound of its record.
static_assert(RecordWriter::kKeepBytes <= RMS::kValueRecordMaxBytes);

void store(const char* boundary, std::string_view name, const Bytes& data,
           RecordWriteOptions options = {}) {
  std::filesystem::path file = recordFile(name);
  writer().write(file, data, waits(), boundary, options);
}

}  // namespace

std::string RMS::path() {
  return "game" + std::to_string(slotNumber());
}

std::filesystem::path RMS::folder() {
  return folder(slotNumber());
}

std::filesystem::path RMS::folder(int k) {
  return homeDir() / "Qel" / ("game" + std::to_string(k));
}

bool RMS::isValidName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

void RMS::saveRMS(std::string_view name, const Bytes& data) {
  store("RMS.saveRMS", name, data);
}

void RMS::saveRMSAndWait(std::string_view name, const Bytes& data) {
  std::filesystem::path file = recordFile(name);
  SlotUnlock unlock;
  writer().write(file, data, true, "RMS.saveRMSAndWait");
}

void RMS::saveRMSString(std::string_view name, const std::optional<std::string>& text) {
  guard("RMS.saveRMSString", [&] {
    if (!text) throw GameError("no text to save");
    store("RMS.saveRMSString", name, encodeUtf8(*text));
  });
}

void RMS::trySaveRMS(std::string_view name, const Bytes& data) {
  guard("RMS.trySaveRMS", [&] { store("RMS.trySaveRMS", name, data); });
}

void RMS::saveRMSKeepTrying(std::string_view name, const Bytes& data) {
  guard("RMS.saveRMSKeepTrying",
        [&] { store("RMS.saveRMSKeepTrying", name, data, {.keepTrying = true}); });
}

void RMS::saveTogetherKeepTrying(const std::vector<std::pair<std::string_view, Bytes>>& records) {
  guard("RMS.saveTogetherKeepTrying", [&] {
    std::vector<RecordWrite> writes;
    for (const auto& [name, data] : records) writes.push_back({recordFile(name), data});
    writer().writeTogether(std::move(writes), waits(), "RMS.saveTogetherKeepTrying");
  });
}

std::optional<FileFailure> RMS::keptWriteFailure(std::string_view name) {
  if (!isValidName(name)) return std::nullopt;
  return writer().keptFailure(folder() / std::string(name));
}

void RMS::retryKeptWrites(bool now) {
  writer().retryKept(now);
}

std::optional<Bytes> RMS::loadRMS(std::string_view name, Kind kind) {
  if (!isValidName(name)) return std::nullopt;
  return writer().read(folder() / std::string(name), maxBytesOf(kind));
}

std::optional<std::string> RMS::loadRMSString(std::string_view name, Kind kind) {
  auto b = loadRMS(name, kind);
  if (!b) return std::nullopt;
  return decodeUtf8(*b);
}

int RMS::loadRMSByte(std::string_view name) {
  auto b = loadRMS(name, Kind::value);
  if (!b || b->empty()) return -1;
  return (*b)[0];
}

bool RMS::unreadable(std::string_view name) {
  return isValidName(name) && writer().unreadable(folder() / std::string(name));
}

void RMS::deleteRMS(std::string_view name) {
  if (!isValidName(name)) return;
  writer().remove(folder() / std::string(name), waits());
}

void RMS::deleteGameDataRecords() {
  static const char* const kCleared[] = {
      "xq_arrow", "xq_effect",  "xq_image", "xq_part",      "xq_skill", "data",       "dataVersion",
      "map",      "mapVersion", "skill",    "skillVersion", "item",     "itemVersion"};
  for (const char* n : kCleared) deleteRMS(n);
}

void RMS::deleteAllResInQel() {
  bool wait = waits();
  for (int k = 1; k <= 6; ++k)
    RecordWriter::of(k).removeNumbered(folder(k), wait, "RMS.deleteAllResInQel");
}

void RMS::tidyFolder() {
  writer().tidy(folder(), waits(), "RMS.tidyFolder");
}

void RMS::flush() {
  RecordWriter::flushAll();
}

int RMS::loadLevelScreen() {
  std::filesystem::path file = workDir() / kScreenConfig;
  struct stat sb {};
  if (::stat(file.c_str(), &sb) != 0) return 0;
  int value = 0;
  guard("RMS.loadLevelScreen", [&] {
    auto bytes = readWholeFile(file, kValueRecordMaxBytes);
    if (!bytes) throw GameError("cannot read " + file.string());
    if (bytes->empty()) return;
    std::string text = decodeUtf8(*bytes);
    value = parseInt(trim(text.substr(0, text.find_first_of("\r\n"))));
  });
  return value;
}

void RMS::saveLevelScreen(int value) {
  guard("RMS.saveLevelScreen",
        [&] { writeFileAtomic(workDir() / kScreenConfig, std::to_string(value), 0644); });
}

}  // namespace qel
