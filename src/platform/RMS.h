#pragma once
// The per-slot record store: a record is a named byte array kept as one file in the slot's
// folder Qel/game<k> under the home folder (k = slot number 1 to 6 of the slot bound to the
// running thread; game1 when no slot is bound, as for the launcher before any slot starts).
// Writes and deletions go through the slot folder's record writer (RecordWriter): a thread that
// holds a slot lock hands them over and goes on, so no slot lock is held across disk I/O; any
// other thread waits for them. Each write goes through a temporary file and a rename; folders are
// made owner-only (0700), record files 0600. Reads see the writes handed over, in issue order, at
// once; small records are read from the disk once and then kept in memory, written through.
//
// A record name is one file name inside the slot folder: an empty name, ".", "..", or a name
// holding "/", "\", NUL or a control character is refused (reads give none or -1, deletes do
// nothing, saveRMS throws, saveRMSString/trySaveRMS print the failure).
//
// A read takes at most the bound of the record's kind (Kind, maxBytesOf), which the reader
// names, above anything the client writes there; a larger file, a link at the record's name,
// anything but a regular file, or a file that cannot be opened or read (a permission, an input
// error) reads as none (a damaged or missing record), with a line naming it, and stays none until
// written.
//
// The same class owns the window-size file "screenConfig.txt" in the working directory.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Text.h"

namespace qel {

// The per-slot record store.
class RMS {
 public:
  // "game" + slot number of the bound slot.
  static std::string path();
  // homeDir()/Qel/<path()>.
  static std::filesystem::path folder();
  // The folder of slot number k (1 to 6).
  static std::filesystem::path folder(int k);
  static bool isValidName(std::string_view name);

  // Writes the record whole. Throws GameError for a refused name, and for a failed write when
  // the caller holds no slot lock (a handed-over write's failure is printed); the old content
  // then stays.
  static void saveRMS(std::string_view name, const Bytes& data);
  // Writes the record whole and waits until it is on the disk, the slot lock let go meanwhile,
  // so that no thread waits on the disk holding it: for a caller that tells the user the
  // outcome. Throws GameError for a refused name and for a failed write; the old content then
  // stays. Slot state may change while it waits.
  static void saveRMSAndWait(std::string_view name, const Bytes& data);
  // Saves text as UTF-8; any failure (none given, a failed write) is printed and swallowed.
  static void saveRMSString(std::string_view name, const std::optional<std::string>& text);
  // saveRMS with any failure printed and swallowed.
  static void trySaveRMS(std::string_view name, const Bytes& data);
  // trySaveRMS for a record that must reach the disk (the player's identity): a failed write is
  // kept by the slot and tried again at the slot's next write and by retryKeptWrites, until it
  // lands or a newer write or deletion of the record takes its place; reads see its content
  // meanwhile. Its failure is printed once for each new reason.
  static void saveRMSKeepTrying(std::string_view name, const Bytes& data);
  // saveRMSKeepTrying for records that belong together (an account and its password): handed
  // over at once and written back to back in this order; a record is not written while one
  // before it has not landed (it waits with it, under its failure, and is tried again with it).
  static void saveTogetherKeepTrying(
      const std::vector<std::pair<std::string_view, Bytes>>& records);
  // Why the record's kept write has not landed (the line printed, the errno value and the file
  // that met it: the record's own, or the one before it that it waits with); none once it has,
  // or when none failed.
  static std::optional<FileFailure> keptWriteFailure(std::string_view name);
  // Tries the bound slot's kept writes again once RecordWriter::kRetryMs have passed since the
  // last failure (now: at once).
  static void retryKeptWrites(bool now = false);
  // The kind of a record, which bounds a read of it: one value or one line (an account, the
  // device id, a choice, a flag, a version byte), or data (settings and lists, the downloaded
  // game data, cached pictures, the server list).
  enum class Kind { value, data };
  // The most bytes of a value record, and of every record read by loadRMSByte: the password
  // record seals two texts of the game server's wire (65535 bytes each) and the account with
  // them.
  static constexpr size_t kValueRecordMaxBytes = 256 * 1024;
  // The most bytes of a data record: one message of the game server at the most.
  static constexpr size_t kDataRecordMaxBytes = 16 * 1024 * 1024;
  static constexpr size_t maxBytesOf(Kind kind) {
    return kind == Kind::value ? kValueRecordMaxBytes : kDataRecordMaxBytes;
  }

  // The whole record, of at most the bytes of its kind; none when missing, unreadable or
  // refused.
  static std::optional<Bytes> loadRMS(std::string_view name, Kind kind);
  // The record decoded as UTF-8 (malformed bytes become U+FFFD); none when missing.
  static std::optional<std::string> loadRMSString(std::string_view name, Kind kind);
  // The first byte, of a value record, as a signed value; -1 when missing, unreadable or empty.
  static int loadRMSByte(std::string_view name);
  // Whether the record, as its last read found it, is there but cannot be read (a permission,
  // an input error): it reads as none, and that read printed a line naming it and the reason.
  static bool unreadable(std::string_view name);
  // Deletes the record; failures are ignored.
  static void deleteRMS(std::string_view name);
  // The clear list: deletes the cached game-data records of the bound slot.
  static void deleteGameDataRecords();
  // Deletes, in the six slot folders, every entry whose name begins with an ASCII digit. A
  // failure while listing a folder throws GameError (printed when handed over).
  static void deleteAllResInQel();
  // At a slot's start: removes the temporary files that ended writes left in the bound slot's
  // folder (not those of writes under way in another client process on the same folder), and
  // makes Qel/, the folder and its records owner-only.
  static void tidyFolder();
  // Waits until every record write and deletion handed over so far is on the disk (before the
  // process ends).
  static void flush();

  // The integer on the first line of screenConfig.txt; 0 when missing, empty or unparsable (the
  // last printed).
  static int loadLevelScreen();
  // Rewrites screenConfig.txt with the decimal text of value; a failure is printed.
  static void saveLevelScreen(int value);

  static constexpr const char* kScreenConfig = "screenConfig.txt";
};

}  // namespace qel
