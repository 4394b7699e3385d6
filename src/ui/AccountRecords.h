#pragma once
// The records of the stored account of a slot: the user name ("acc") and the password, sealed
// ("pass"), saved as a pair: once the password is sealed, both are handed to the slot's writer
// together, so that they are written back to back and the account never lands without its
// password. Like the device id ("random", SelectServerScr), they are written until they land
// (RMS::saveTogetherKeepTrying): a write that fails is kept by the slot and tried again at the
// slot's next write and every RecordWriter::kRetryMs (RMS::retryKeptWrites, each frame), the
// account waiting with its password, a newer pair taking their place; reads see the kept content
// meanwhile. A password that cannot be sealed yet, the user's key not to be had, waits in memory
// with its account, neither handed over, and the pair is saved at the next interval. While the
// account cannot be written to the slot folder (its own record failing, or the slot folder or the
// disk failing its password's first), the window says so once, in the screen's language, with the
// folder and the reason, so that the player can make room before quitting; while the password
// cannot reach the disk for its key or for its record (a folder in its file's place, the account
// waiting with it), the window says that, once, with the file and the reason (a key file held by
// another process: once that lasts past the next try). A key file that is refused has its own
// notice (PassRecord). A pair torn between its two writes is made whole again from "pass" when
// the server screen reads the account (storedUser).
//
// Every operation runs with the slot bound and its lock held.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "ui/PassRecord.h"

namespace qel {

// The per-slot state of the account's records (AccountRecords::st()).
struct AccountRecordsState {
  // The account and password that wait, neither handed to the writer, for the user's key to
  // seal the password, and when they are tried next.
  std::optional<std::pair<std::string, std::string>> unsealed;
  int64_t nextSealMs = 0;
  std::optional<PassRecord::KeyUnavailable> keyFailure;  // the key's failure last met
  int keyTries = 0;                  // the tries in a row that met a key failure
  bool noticeShown = false;          // in this spell of failed writes of the account
  bool passwordNoticeShown = false;  // in this spell of the password kept from the disk
  // Whether the record "acc" was found too long for a login in this session (said once).
  bool longAccountTold = false;
};

// The records of the stored account.
class AccountRecords {
 public:
  // The notice: the folder, the reason in brackets and the line after it follow the first text.
  static constexpr const char* kNotSavedVi = "Không lưu được tài khoản vào thư mục ";
  static constexpr const char* kNotSavedEn = "The account could not be saved in the folder ";
  static constexpr const char* kTryingVi = " Trò chơi sẽ tiếp tục thử lưu.";
  static constexpr const char* kTryingEn = " The game keeps trying to save it.";
  // The password's notice: the file, the reason in brackets and the same line after it follow.
  static constexpr const char* kPasswordNotSavedVi = "Không lưu được mật khẩu vào ";
  static constexpr const char* kPasswordNotSavedEn = "The password could not be saved in ";

  static constexpr const char* kRecord = "acc";  // the stored account's user name

  static AccountRecordsState& st();

  // The account and its password, sealed: "pass" and "acc" handed to the writer together, the
  // password first (a pair torn between the two writes then holds the newer account whole in
  // "pass", which names its account, never the newer account without its password); both kept
  // in memory while the key cannot be had.
  static void save(const std::string& account, const std::string& password);
  // The account a login can send: the one waiting with its password, else the record "acc";
  // empty when it is missing or cannot be read, and when its text is longer than a text field of
  // the login (a line says so once a session). A "pass" that opens under the user's key and
  // names another account than "acc" (or an "acc" that is missing) holds the newer pair, torn
  // between its two writes: its account is taken, and "acc" rewritten to it (a line says so).
  static std::string storedUser();
  // The line for a record whose text no login can carry: its bytes, and the login's count of
  // them where that differs (six bytes for a character outside the basic plane, four in the
  // record), then what is done instead.
  static std::string tooLongLine(const char* record, const std::string& text, const char* taken);
  // The account's password: the one waiting to be sealed, else the record's (PassRecord::load).
  static std::string password(const std::string& account);
  // Per frame: the waiting pair saved once its interval has passed, and the notice shown
  // while the account cannot be written, once the window is free (GameCanvas::isFree).
  static void update();
  // Before the process ends: the waiting pair saved at once, whatever its interval.
  static void sealWaitingPasswordNow();
  // The notice of the account's writes failing, in the screen's language: the slot folder and
  // the failure's reason (standard error has the whole failure).
  static std::string notice(const FileFailure& failure);
  // The notice of the password kept from the file for the reason, in the screen's language.
  static std::string passwordNotice(const std::filesystem::path& file, const std::string& reason);
  // A failure's reason in the screen's language: the refusals a full, read-only or foreign disk
  // gives in the language's words, any other in the system's text (the failure's own line when
  // it has no errno value).
  static std::string reason(const FileFailure& failure);
  // Why the user's key could not be had, in the screen's language.
  static std::string reason(const PassRecord::KeyUnavailable& failure);
};

}  // namespace qel
