// The class start-up of the characters: the shared values and the auto-play settings record.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "render/mFont.h"
#include "world/Char.h"

namespace qel {

namespace {

constexpr const char* kSettingsRecord = "W9MaxSetting";
constexpr int kMaxFrameDelayMs = 1'000;

void readBooleans(ByteReader& r, std::initializer_list<bool*> fields) {
  for (bool* f : fields) *f = r.readBoolean();
}

// Ends the load when count entries of entryBytes each cannot be in what is left.
void needEntries(const ByteReader& r, int count, size_t entryBytes, const char* what) {
  if (count >= 1 && static_cast<size_t>(count) > r.available() / entryBytes)
    throw GameError(std::string(what) + " count " + std::to_string(count) + " beyond the record");
}

// A count, logged after label, then that many ids into the first slots; a list too small for
// them is replaced by one of (count / 10 + 1) * 10 empty slots first.
void readItemList(ByteReader& r, std::vector<int16_t>& list, const char* label) {
  const int n = r.readInt();
  printLine(label + std::to_string(n));
  needEntries(r, n, 2, label);
  if (n > static_cast<int>(list.size())) list.assign(static_cast<size_t>((n / 10 + 1) * 10), -1);
  for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)] = r.readShort();
}

}  // namespace

CharState::CharState()
    : nameFonts{&mFont::tahoma_7_white, &mFont::tahoma_7_blue1, &mFont::tahoma_7b_purple,
                &mFont::tahoma_7b_yellow} {
  loadAutoSettings();
}

void CharState::loadAutoSettings() {
  printLine("Load Auto");
  std::optional<Bytes> data = RMS::loadRMS(kSettingsRecord, RMS::Kind::data);
  if (!data) return;
  try {
    ByteReader r(std::move(*data));
    readAutoSettings(r);
  } catch (const std::exception&) {
    // A short or damaged record: what was read stays, the rest keeps its defaults.
  }
}

void CharState::readAutoSettings(ByteReader& r) {
  CodeState& code = Code::st();
  CodePhuState& extra = CodePhu::st();
  isAHP = r.readBoolean();
  aHpValue = r.readInt();
  isAMP = r.readBoolean();
  aMpValue = r.readInt();
  isAFood = r.readBoolean();
  aFoodValue = r.readInt();
  readBooleans(r, {&isABuff, &isAKhienMana, &isADotQuai, &isADungPT, &isAPickYen, &isAPickYHM});
  aHpMpValue = r.readInt();
  isAPickYHMS = r.readBoolean();
  aDaValue = r.readInt();
  isALuyenDa = r.readBoolean();
  aLuyenDaValue = r.readInt();
  readBooleans(r, {&isAPickTB, &isAPickTBLa});
  aTBValue = r.readInt();
  readBooleans(
      r, {&isAPickVPNV, &isAPickVPSK, &isAPickAll, &isAPickSVC, &isANoPick, &isAReMap,
          &isATsMapTrong, &isAMuaFood, &isANoMP, &isAReConnect, &isAChuyenMapHetQuai, &isANePk,
          &isASanTaTl, &isADanhQuai, &isADanhTA, &isADanhTL, &isACongTN, &isACongKN, &isADanhNhom});
  readItemList(r, code.arrItemPickUp, "lent: ");
  // Slot 1's delay paces the one window thread: a damaged value must not stall every slot.
  const int delay = r.readInt();
  if (delay >= 0 && delay <= kMaxFrameDelayMs) code.aSPgameValue = delay;
  readBooleans(r, {&isALuyenTTT, &isALuyenTTC, &extra.isLocDo});
  readItemList(r, code.arrItemDel, "lentDel: ");
  isUseCL = r.readBoolean();
  const int sales = r.readInt();
  needEntries(r, sales, 6, "market-sale");
  for (int i = 0; i < sales; ++i) {
    const int id = r.readShort();
    const int price = r.readInt();
    code.marketItemIds.addElement(id);
    code.marketPrices.addElement(price);
  }
  readBooleans(r, {&isBuyCL, &isAutoSkillDB});
  // The last field came later: a record written before it reads the switch off.
  preferTopSkill = r.available() > 0 && r.readBoolean();
}

void CharState::saveAutoSettings() {
  printLine("Save Auto");
  ByteWriter w;
  writeAutoSettings(w);
  RMS::trySaveRMS(kSettingsRecord, w.bytes());
}

void CharState::writeAutoSettings(ByteWriter& w) const {
  const CodeState& code = Code::st();
  const CodePhuState& extra = CodePhu::st();
  auto booleans = [&](std::initializer_list<bool> fields) {
    for (bool f : fields) w.writeBoolean(f);
  };
  // Only the used slots (0 or more), counted and written from one copy so that they agree.
  auto list = [&](const std::vector<int16_t>& slots, const char* label) {
    std::vector<int16_t> used;
    for (int16_t id : slots)
      if (id >= 0) used.push_back(id);
    printLine(label + std::to_string(used.size()));
    w.writeInt(static_cast<int32_t>(used.size()));
    for (int16_t id : used) w.writeShort(id);
  };
  w.writeBoolean(isAHP);
  w.writeInt(aHpValue);
  w.writeBoolean(isAMP);
  w.writeInt(aMpValue);
  w.writeBoolean(isAFood);
  w.writeInt(aFoodValue);
  booleans({isABuff, isAKhienMana, isADotQuai, isADungPT, isAPickYen, isAPickYHM});
  w.writeInt(aHpMpValue);
  w.writeBoolean(isAPickYHMS);
  w.writeInt(aDaValue);
  w.writeBoolean(isALuyenDa);
  w.writeInt(aLuyenDaValue);
  booleans({isAPickTB, isAPickTBLa});
  w.writeInt(aTBValue);
  booleans({isAPickVPNV, isAPickVPSK, isAPickAll, isAPickSVC, isANoPick, isAReMap, isATsMapTrong,
            isAMuaFood, isANoMP, isAReConnect, isAChuyenMapHetQuai, isANePk, isASanTaTl,
            isADanhQuai, isADanhTA, isADanhTL, isACongTN, isACongKN, isADanhNhom});
  list(code.arrItemPickUp, "lent: ");
  w.writeInt(code.aSPgameValue);
  booleans({isALuyenTTT, isALuyenTTC, extra.isLocDo});
  list(code.arrItemDel, "lentDel: ");
  w.writeBoolean(isUseCL);
  const std::vector<int> ids = code.marketItemIds.snapshot(), prices = code.marketPrices.snapshot();
  const size_t sales = std::min(ids.size(), prices.size());
  w.writeInt(static_cast<int32_t>(sales));
  for (size_t i = 0; i < sales; ++i) {
    w.writeShort(ids[i]);
    w.writeInt(prices[i]);
  }
  booleans({isBuyCL, isAutoSkillDB, preferTopSkill});
}

}  // namespace qel
