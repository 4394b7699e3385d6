#include "ui/AccountRecords.h"

#include <exception>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "platform/Slot.h"
#include "ui/PassRecord.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"

namespace qel {

namespace {

// Seals and hands over the password when the user's key can be had. Otherwise false, the key's
// failure printed once for each new reason.
bool seal(const std::string& account, const std::string& password) {
  auto& s = AccountRecords::st();
  try {
    PassRecord::userKey(true);
  } catch (const std::exception& e) {
    if (s.keyFailure != e.what()) printBoundary("AccountRecords.savePassword", e);
    s.keyFailure = e.what();
    return false;
  }
  s.keyFailure.clear();
  return PassRecord::save(account, password);
}

}  // namespace

AccountRecordsState& AccountRecords::st() {
  return Slot::current().state<AccountRecordsState>();
}

void AccountRecords::saveUser(const std::string& user) {
  RMS::saveRMSKeepTrying(SelectServerScr::kAccountRecord, encodeUtf8(user));
}

void AccountRecords::savePassword(const std::string& account, const std::string& password) {
  auto& s = st();
  s.unsealed.reset();
  if (seal(account, password)) return;
  s.unsealed.emplace(account, password);
  s.nextSealMs = Clock::now() + RecordWriter::kRetryMs;
}

std::string AccountRecords::password(const std::string& account) {
  const auto& s = st();
  if (s.unsealed && s.unsealed->first == account) return s.unsealed->second;
  return PassRecord::load(account);
}

void AccountRecords::update() {
  auto& s = st();
  RMS::retryKeptWrites();
  if (s.unsealed && Clock::now() >= s.nextSealMs) {
    const auto [account, password] = *s.unsealed;
    savePassword(account, password);
  }
  std::optional<std::string> reason = RMS::keptWriteFailure(SelectServerScr::kAccountRecord);
  if (!reason) reason = RMS::keptWriteFailure(PassRecord::kRecord);
  if (!reason) {
    s.noticeShown = false;
    return;
  }
  if (s.noticeShown || GameCanvas::st().currentDialog) return;
  s.noticeShown = true;
  GameCanvas::startOKDlg(notice(*reason));
}

std::string AccountRecords::notice(const std::string& reason) {
  const bool english = &mResources::t() == &mResources::english();
  return (english ? kNotSavedEn : kNotSavedVi) + RMS::folder().string() + " (" + reason + ")." +
         (english ? kTryingEn : kTryingVi);
}

}  // namespace qel
