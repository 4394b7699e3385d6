/*
 * Keeps the current slot's cave settings in step with a text record and a form. Opening the form
 * runs setupFields, which reloads the record into the shared FormHDState and fills the fields from
 * it. A Save goes the other way: fields to state, state to record text, then a message to the
 * server if the character leads a group. The reader and the writer both depend on one fixed order
 * of eleven values, so a change to that order must be made in both.
 */
#include "autoplay/forms/FormHD.h"

#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Party.h"

namespace qel {

namespace {

// These exact words go into the record, and readRecord switches a value on only when it matches
// "true".
std::string boolText(bool b) {
  return b ? "true" : "false";
}

// The eleven values in record order, joined by the separator.
std::string valuesText(const FormHDState& s, const char* sep) {
  // This order is the format itself: readRecord finds the values by position, six numbers at 0 to
  // 5 and five switches at 6 to 10.
  return std::to_string(s.gioHD) + sep + std::to_string(s.phutHD) + sep + std::to_string(s.gioLB) +
         sep + std::to_string(s.phutLB) + sep + std::to_string(s.mapNhom) + sep +
         std::to_string(s.khuNhom) + sep + boolText(s.isAAutoHangDong) + sep +
         boolText(s.isAAutoLenhBai) + sep + boolText(s.isAAutoDan) + sep +
         boolText(s.isAAutoTheoNhom) + sep + boolText(s.isAAutoLayRuong);
}

}  // namespace

FormHDState& FormHD::st() {
  return Slot::current().state<FormHDState>();
}

// Without a stored record the settings keep what they hold, which is the defaults in a slot that
// has not changed them.
void FormHD::loadSetting() {
  if (std::optional<std::string> text = RMS::loadRMSString(kRecord, RMS::Kind::data))
    readRecord(*text, st());
}

void FormHD::readRecord(const std::string& text, FormHDState& s) {
  // Empty pieces in the middle are kept so that later values do not move to a lower index; only
  // those at the end are dropped.
  std::vector<std::string> pieces = splitKeepEmpty(text, ";");
  while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  // Guards the fixed indexes below, the highest of which is 6 + 4 = 10. Pieces beyond the eleventh
  // are ignored.
  if (pieces.size() < 11) return;
  try {
    int* numbers[] = {&s.gioHD, &s.phutHD, &s.gioLB, &s.phutLB, &s.mapNhom, &s.khuNhom};
    // Values are written straight into s, so "7;30;x;..." with enough pieces leaves gioHD 7 and
    // phutHD 30 and everything after them as it was.
    for (size_t i = 0; i < 6; ++i) *numbers[i] = parseInt(pieces[i]);
    bool* switches[] = {&s.isAAutoHangDong, &s.isAAutoLenhBai, &s.isAAutoDan, &s.isAAutoTheoNhom,
                        &s.isAAutoLayRuong};
    for (size_t i = 0; i < 5; ++i) *switches[i] = toLower(pieces[6 + i]) == "true";
  } catch (const std::exception& e) {
    printBoundary("FormHD.loadSetting", e);
  }
}

std::string FormHD::recordText(const FormHDState& s) {
  return valuesText(s, ";");
}

// For default settings this gives "SettingCave 0 0 0 0 72 22 false false false false false".
std::string FormHD::partyText(const FormHDState& s) {
  return std::string(kRecord) + " " + valuesText(s, " ");
}

bool FormHD::isInParty() {
  const auto& party = GameScr::st().vParty;
  // Held over both the empty test and the read of the first element, so that both see the same
  // list.
  auto lock = party.lock();
  if (party.isEmpty()) return false;
  const std::shared_ptr<Party> head = party.firstElement();
  return head && head->charId == Char::gI().charID;
}

void FormHD::setupFields() {
  loadSetting();
  const FormHDState& s = st();
  hangDongField = addSwitchField(s.isAAutoHangDong, "Hang động");
  lenhBaiField = addSwitchField(s.isAAutoLenhBai, "Lệnh bài hd");
  autoDanField = addSwitchField(s.isAAutoDan, "Auto đan");
  theoNhomField = addSwitchField(s.isAAutoTheoNhom, "Hang động theo nhóm");
  layRuongField = addSwitchField(s.isAAutoLayRuong,
                                 "Lấy rương(HD9x), ko tích là lấy yên(ko cần tích vào lbhd)");
  gioHDField = addTextField(std::to_string(s.gioHD), "Giờ hang động", false);
  phutHDField = addTextField(std::to_string(s.phutHD), "Phút hang động", false);
  gioLBField = addTextField(std::to_string(s.gioLB), "Giờ hang động(lệnh bài)", false);
  phutLBField = addTextField(std::to_string(s.phutLB), "Phút hang động(lệnh bài)", false);
  mapNhomField = addTextField(std::to_string(s.mapNhom), "Map tập trung(đi theo nhóm)", false);
  khuNhomField = addTextField(std::to_string(s.khuNhom), "Khu tập trung(đi theo nhóm)", false);
}

void FormHD::saveSettings() {
  // The result follows the order of this list, and the indexes 0 to 5 below rely on it.
  const std::optional<std::vector<int32_t>> n =
      readNumbers({gioHDField, phutHDField, gioLBField, phutLBField, mapNhomField, khuNhomField});
  if (!n) return;
  FormHDState& s = st();
  s.gioHD = (*n)[0];
  s.phutHD = (*n)[1];
  s.gioLB = (*n)[2];
  s.phutLB = (*n)[3];
  s.mapNhom = (*n)[4];
  s.khuNhom = (*n)[5];
  s.isAAutoHangDong = isOn(*hangDongField);
  s.isAAutoLenhBai = isOn(*lenhBaiField);
  s.isAAutoDan = isOn(*autoDanField);
  s.isAAutoTheoNhom = isOn(*theoNhomField);
  s.isAAutoLayRuong = isOn(*layRuongField);
  // The state is already updated here, so recordText writes the new values; the outcome is kept
  // until endSave reports it.
  const bool stored = storeRecord(kRecord, encodeUtf8(recordText(s)), "FormHD.saveSettings");
  // A party's head going as a group tells the server its cave settings, stored or not: they
  // hold from now on.
  if (isInParty() && s.isAAutoTheoNhom) Service::gI().viewInfo(partyText(s));
  endSave(stored, {.bubble = kSaved, .notice = kSavedNotice});
}

}  // namespace qel
