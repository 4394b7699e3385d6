/*
 * Shows the shop bot's shared settings as text fields and switches, and on save turns them back
 * into one record and the live state. Lists travel as text joined by ";": listText makes it for
 * the fields, recordText tidies what the user typed, and the bot's own parser turns that into
 * names again. Saving collects the values in a separate settings object, builds the record from
 * it, and then updates the state and stores the record.
 */
#include "autoplay/forms/FormSellPro.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "autoplay/Auto_SellPro.h"
#include "platform/Clock.h"
#include "platform/RMS.h"
#include "platform/Text.h"

namespace qel {

namespace {

std::string listText(const MyVector<std::string>& list) {
  std::string out;
  const int n = list.size();
  for (int i = 0; i < n; ++i) {
    const std::string name = elementOrNull(list, i);
    if (name.empty()) continue;
    out += name;
    // The separator depends on the position in the list, not on whether another name follows: "a"
    // and "b" give "a;b", while "a" and an empty name give "a;".
    if (i < n - 1) out += ";";
  }
  return out;
}

// Refills the list in place, so the object held in the bot's state stays the same one.
void assign(MyVector<std::string>& list, const MyVector<std::string>& names) {
  list.removeAllElements();
  for (int i = 0; i < names.size(); ++i) list.addElement(names.elementAt(i));
}

}  // namespace

std::string FormSellPro::getAccKiemDoList() {
  return listText(Auto_SellPro::st().supplierNames);
}

std::string FormSellPro::getAccBomDoList() {
  return listText(Auto_SellPro::st().partnerNames);
}

std::string FormSellPro::recordText(const std::string& field) {
  const std::string t = trim(field);
  std::string r;
  if (t.empty()) return r;
  const std::vector<std::string> pieces = splitKeepEmpty(t, ";");
  // Blank pieces vanish together with their separator: " a ; ;b" is split in three and comes out
  // as "a;b".
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string q = trim(pieces[i]);
    if (q.empty()) continue;
    r += q;
    if (i + 1 < pieces.size()) r += ";";
  }
  return r;
}

void FormSellPro::setupFields() {
  const Auto_SellProState& s = Auto_SellPro::st();
  goiAccKiemDoField = addTextField(std::to_string(s.idleMinutes), "Gọi acc kiếm đồ (phút)", false);
  dsAccKiemDoField = addTextField(
      getAccKiemDoList(), "D.s acc kiếm đồ (Mỗi Acc kiếm đồ cách nhau bằng dấu chấm phẩy ;)", true);
  dsAccBomDoField = addTextField(
      getAccBomDoList(), "D.s acc bơm đồ (Mỗi Acc bơm đồ cách nhau bằng dấu chấm phẩy ;)", true);
  accRutXuField = addTextField(s.cNameRutXu.value_or(""), "Acc rút xu", true);
  autoChatField = addSwitchField(s.advertEnabled, "Auto chat");
  noiDungChatField =
      addTextField(s.advertText, "Nội dung chat (Mỗi tin nhắn cách nhau bàng ký hiệu /n/)", true);
  quangNghiChatField =
      addTextField(std::to_string(s.advertPeriodMs), "Quãng nghỉ chat (ms)", false);
  autoTinNhanRiengField = addSwitchField(s.priceListToNewcomers, "Auto tin nhắn riêng");
}

void FormSellPro::saveSettings() {
  // Everything is read and the record built first: a failure changes nothing.
  Auto_SellProState& s = Auto_SellPro::st();
  Auto_SellProSettings next;
  // Text that does not parse becomes 0 here, unlike the chat pause below, which falls back to its
  // current value.
  next.idleMinutes = tryParseInt(goiAccKiemDoField->text).value_or(0);
  next.suppliers = recordText(dsAccKiemDoField->text);
  next.cNameRutXu = trim(accRutXuField->text);
  next.partners = recordText(dsAccBomDoField->text);
  next.advertText = trim(noiDungChatField->text);
  next.advertEnabled = isOn(*autoChatField);
  const std::optional<int32_t> pause = tryParseInt(trim(quangNghiChatField->text));
  // The lower bound applies to the fallback as well: 2500 is raised to 6000, and 8000 is kept.
  next.advertPeriodMs = std::max<int64_t>(pause ? *pause : s.advertPeriodMs, kMinPauseMs);
  next.priceListToNewcomers = isOn(*autoTinNhanRiengField);
  Bytes record;
  try {
    record = Auto_SellPro::settingsRecord(next);
  } catch (const std::exception&) {
    return GameCanvas::startOKDlg(kSaveFailed);
  }

  s.idleMinutes = next.idleMinutes;
  assign(s.supplierNames, Auto_SellPro::parseNameList(next.suppliers));
  // The index starts over with the replaced list, since a value kept from a longer list could lie
  // past the new end.
  Auto_SellPro::gI().supplierIndex = 0;  // made idle when the slot has none yet
  s.cNameRutXu = next.cNameRutXu;
  assign(s.partnerNames, Auto_SellPro::parseNameList(next.partners));
  s.advertText = next.advertText;
  // An empty text leaves no list at all, rather than a list with one empty line. Otherwise blank
  // messages are kept: "hi/n//n/yo" gives "hi", an empty line and "yo".
  if (next.advertText.empty())
    s.advertLines.reset();
  else
    s.advertLines = splitKeepEmpty(next.advertText, "/n/");
  s.advertEnabled = next.advertEnabled;
  s.advertPeriodMs = next.advertPeriodMs;
  s.priceListToNewcomers = next.priceListToNewcomers;
  s.lastAdvertTime = Clock::now();
  // The live settings are already changed at this point, so a failed store is reported but the new
  // values remain in use for the session.
  endSave(storeRecord(Auto_SellPro::kSettingsRecord, record, "FormSellPro.saveSettings"),
          {.notice = kSavedNotice});
}

}  // namespace qel
