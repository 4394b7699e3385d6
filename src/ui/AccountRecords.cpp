#include "ui/AccountRecords.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "platform/Slot.h"
#include "ui/PassRecord.h"
#include "ui/mResources.h"

namespace qel {

namespace {

// Seals the password and hands it over with its account when the user's key can be had.
// Otherwise false, the key's failure kept and printed once for each new reason.
bool seal(const std::string& account, const std::string& password) {
  auto& s = AccountRecords::st();
  const auto failed = [&s](const std::exception& e, const PassRecord::KeyUnavailable& why) {
    if (!s.keyFailure || std::string(s.keyFailure->what()) != e.what())
      printBoundary("AccountRecords.save", e);
    s.keyFailure = why;
    ++s.keyTries;
    return false;
  };
  PassRecord::Key key;
  try {
    key = PassRecord::userKey(true);
  } catch (const PassRecord::KeyUnavailable& e) {
    return failed(e, e);
  } catch (const std::exception& e) {
    return failed(e, PassRecord::KeyUnavailable(e.what(), PassRecord::KeyTrouble::system));
  }
  s.keyFailure.reset();
  s.keyTries = 0;
  Bytes sealed = PassRecord::seal(account, password, key);
  sodium_memzero(key.data(), key.size());
  RMS::saveTogetherKeepTrying(
      {{PassRecord::kRecord, std::move(sealed)}, {AccountRecords::kRecord, encodeUtf8(account)}});
  return true;
}

// What could not be saved where, why, and that the game keeps trying.
std::string keptFromDisk(const OwnText& what, const std::filesystem::path& where,
                         const std::string& reason) {
  return mResources::pick(what) + where.string() + " (" + reason + ")." +
         mResources::pick({AccountRecords::kTryingVi, AccountRecords::kTryingEn});
}

// The failure the account's notice tells: one of "acc" itself, or one of the password's write
// that "acc" waits behind and would meet as well (the slot folder's, the disk's). A folder in the
// place of the password's file keeps the password alone from the disk: its own notice tells it.
std::optional<FileFailure> accountFailure() {
  std::optional<FileFailure> failure = RMS::keptWriteFailure(AccountRecords::kRecord);
  if (failure && failure->file.filename() != AccountRecords::kRecord && failure->error == EISDIR)
    return std::nullopt;
  return failure;
}

// The notice of the password kept from the disk, when one is to be shown: the account's notice
// tells a failure that keeps both from the slot folder, and a refused key file is told apart.
std::optional<std::string> passwordNoticeDue(const std::optional<FileFailure>& accountFailure) {
  const auto& s = AccountRecords::st();
  if (s.unsealed && s.keyFailure) {
    // A lock held a moment is no news; one held past the next try is.
    const PassRecord::KeyTrouble trouble = s.keyFailure->trouble;
    const bool brief = trouble == PassRecord::KeyTrouble::heldElsewhere && s.keyTries < 2;
    if (trouble != PassRecord::KeyTrouble::refused && !brief)
      return AccountRecords::passwordNotice(PassRecord::keyFile(),
                                            AccountRecords::reason(*s.keyFailure));
  }
  if (accountFailure) return std::nullopt;
  if (std::optional<FileFailure> record = RMS::keptWriteFailure(PassRecord::kRecord))
    return AccountRecords::passwordNotice(RMS::folder() / PassRecord::kRecord,
                                          AccountRecords::reason(*record));
  return std::nullopt;
}

// The account that "pass" names when a pair was torn between its two writes (the password is
// written first, so the one it names is the newer): another than the record "acc" read, or a
// record "acc" that is missing. None when they agree, when "pass" names none, and when "acc" is
// there but could not be read.
std::optional<std::string> accountAheadOf(const std::optional<std::string>& read) {
  std::optional<std::string> sealedFor = PassRecord::sealedAccount();
  if (!sealedFor || sealedFor->empty() || sealedFor == read) return std::nullopt;
  if (!read) {
    const PathLook::Kind there = lookAtPath(RMS::folder() / AccountRecords::kRecord).kind;
    if (there != PathLook::Kind::missing && there != PathLook::Kind::notAFolderOnTheWay)
      return std::nullopt;
  }
  return sealedFor;
}

}  // namespace

AccountRecordsState& AccountRecords::st() {
  return Slot::current().state<AccountRecordsState>();
}

void AccountRecords::save(const std::string& account, const std::string& password) {
  auto& s = st();
  s.unsealed.reset();
  if (seal(account, password)) return;
  s.unsealed.emplace(account, password);
  s.nextSealMs = Clock::now() + RecordWriter::kRetryMs;
}

std::string AccountRecords::storedUser() {
  if (const auto& waiting = st().unsealed) return waiting->first;
  std::optional<std::string> read = RMS::loadRMSString(kRecord, RMS::Kind::value);
  if (std::optional<std::string> newer = accountAheadOf(read)) {
    printErrLine("the record " + (RMS::folder() / kRecord).string() + " was behind " +
                 (RMS::folder() / PassRecord::kRecord).string() +
                 ": the account and password sealed there are taken, and the record rewritten");
    RMS::saveRMSKeepTrying(kRecord, encodeUtf8(*newer));
    read = std::move(newer);
  }
  std::string name = read.value_or("");
  if (ByteWriter::fitsUTF(name)) return name;
  auto& s = st();
  if (!s.longAccountTold) printErrLine(tooLongLine(kRecord, name, "taken as no account"));
  s.longAccountTold = true;
  return "";
}

std::string AccountRecords::tooLongLine(const char* record, const std::string& text,
                                        const char* taken) {
  std::string size = std::to_string(text.size()) + " bytes";
  if (size_t sent = modifiedUtf8Length(text); sent != text.size())
    size += " (" + std::to_string(sent) + " as a login sends them)";
  return "the record " + (RMS::folder() / record).string() + " holds " + size +
         ", more than a login can send: " + taken;
}

std::string AccountRecords::password(const std::string& account) {
  const auto& s = st();
  if (s.unsealed && s.unsealed->first == account) return s.unsealed->second;
  return PassRecord::load(account);
}

void AccountRecords::update() {
  auto& s = st();
  if (s.unsealed && Clock::now() >= s.nextSealMs) {
    const auto [account, password] = *s.unsealed;
    save(account, password);
  }
  const std::optional<FileFailure> account = accountFailure();
  if (!account) s.noticeShown = false;
  const std::optional<std::string> password = passwordNoticeDue(account);
  if (!password && !s.unsealed && !RMS::keptWriteFailure(PassRecord::kRecord))
    s.passwordNoticeShown = false;
  if (!GameCanvas::isFree()) return;
  if (account && !s.noticeShown) {
    s.noticeShown = true;
    GameCanvas::startOKDlg(notice(*account));
  } else if (password && !s.passwordNoticeShown) {
    s.passwordNoticeShown = true;
    GameCanvas::startOKDlg(*password);
  }
}

void AccountRecords::sealWaitingPasswordNow() {
  const AccountRecordsState* s = Slot::current().stateIfMade<AccountRecordsState>();
  if (!s || !s->unsealed) return;
  const auto [account, password] = *s->unsealed;
  save(account, password);
}

std::string AccountRecords::notice(const FileFailure& failure) {
  return keptFromDisk({kNotSavedVi, kNotSavedEn}, RMS::folder(), reason(failure));
}

std::string AccountRecords::passwordNotice(const std::filesystem::path& file,
                                           const std::string& reason) {
  return keptFromDisk({kPasswordNotSavedVi, kPasswordNotSavedEn}, file, reason);
}

std::string AccountRecords::reason(const FileFailure& failure) {
  switch (failure.error) {
    case 0: return failure.text;
    case ENOSPC: return mResources::pick({"ổ đĩa đã đầy", "the disk is full"});
    case ENOTDIR: return mResources::pick({"không phải là thư mục", "not a folder"});
    case EACCES: return mResources::pick({"không có quyền ghi", "no permission to write"});
    case EPERM:
      return mResources::pick({"thao tác không được phép", "the operation is not permitted"});
    case EROFS: return mResources::pick({"ổ đĩa chỉ cho phép đọc", "the disk is read-only"});
    case EISDIR:
      return mResources::pick(
          {"một thư mục chiếm chỗ của tệp", "a folder stands in the file's place"});
    default: return std::strerror(failure.error);
  }
}

std::string AccountRecords::reason(const PassRecord::KeyUnavailable& failure) {
  switch (failure.trouble) {
    case PassRecord::KeyTrouble::noFreeName:
      return mResources::pick({"không còn tên trống để cất tệp khóa hỏng sang bên",
                               "no free name is left to set the damaged key file aside"});
    case PassRecord::KeyTrouble::keepsChanging:
      return mResources::pick({"tệp liên tục bị thay đổi", "the file keeps changing"});
    case PassRecord::KeyTrouble::heldElsewhere:
      return mResources::pick(
          {"một tiến trình khác đang giữ tệp", "another process holds the file"});
    case PassRecord::KeyTrouble::refused:
    case PassRecord::KeyTrouble::system: break;
  }
  return reason(FileFailure{failure.what(), failure.error, {}});
}

}  // namespace qel
