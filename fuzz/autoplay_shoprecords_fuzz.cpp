// Random bytes as the shop bot's records, chosen by the first byte: the settings "AutoSellSettings"
// or the price list "vemoSellData". Nothing may escape; the settings read write back as a record
// that reads the same, and hold no empty or tagged name; every stock entry kept has a code an
// order can name, a known template and a price of at least 1, and stores back to the same table.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "FuzzHome.h"
#include "autoplay/Auto_SellPro.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

bool wellNamed(const qel::MyVector<std::string>& names) {
  for (const std::string& n : names.snapshot()) {
    if (n.empty() || n.find(';') != std::string::npos) return false;
    if (n[0] == '[' && n.find(']') != std::string::npos) return false;  // a tag left
  }
  return true;
}

std::set<std::string> entries(const qel::Auto_SellProState& s) {
  std::set<std::string> out;
  for (const auto& [code, e] : s.stockTable.snapshot()) {
    if (!e || !e->template_ || e->id < 1 || code.empty() || e->name != code ||
        code.find_first_of(":| \t") != std::string::npos)
      std::abort();
    out.insert(code + ":" + std::to_string(e->template_->id) + ":" + std::to_string(e->id));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  fuzz::useOwnHome();
  LogCapture quiet;
  Slot slot(0);
  SlotScope scope(slot);
  for (int id : {7, 215, -1})
    ItemTemplates::add(
        std::make_shared<ItemTemplate>(static_cast<int16_t>(id), 3, 2, "t", "", 0, 0, 0, id == 7));
  const Bytes record(data + 1, data + size);
  RMS::deleteRMS(Auto_SellPro::kSettingsRecord);
  RMS::deleteRMS(Auto_SellPro::kStockRecord);
  if (data[0] % 2 == 0) {
    RMS::saveRMS(Auto_SellPro::kSettingsRecord, record);
    const Auto_SellProState s;
    if (!wellNamed(s.supplierNames) || !wellNamed(s.partnerNames)) std::abort();
    const Bytes out = Auto_SellPro::settingsRecord(s);
    RMS::saveRMS(Auto_SellPro::kSettingsRecord, out);
    const Auto_SellProState again;
    if (Auto_SellPro::settingsRecord(again) != out) std::abort();
  } else {
    RMS::saveRMSString(Auto_SellPro::kStockRecord, std::string(record.begin(), record.end()));
    Auto_SellPro::st() = Auto_SellProState();
    const std::set<std::string> kept = entries(Auto_SellPro::st());
    Auto_SellPro::saveStock();
    if (Auto_SellPro::st().stockTable.size() == 0 &&
        RMS::loadRMS(Auto_SellPro::kStockRecord, RMS::Kind::data))
      std::abort();
    if (entries(Auto_SellProState()) != kept) std::abort();
  }
  return 0;
}
