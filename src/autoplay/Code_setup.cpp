// The hub's second set-up stage, the group record, the built-in text and the zone list.
#include <charconv>

#include "autoplay/AutoDapDo.h"
#include "autoplay/Code.h"
#include "autoplay/bots/List_ThueBot_VXMM.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "autoplay/tasks/AutoLuyenNgoc.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/Resources.h"

namespace qel {

namespace {

constexpr const char* kGroupRecord = "W3Group";

// The pieces of text between the separators, in order, empty ones kept.
std::vector<std::string> splitAll(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(sep, from);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(from));
      return out;
    }
    out.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
}

}  // namespace

// Runs inside CodeState's constructor: everything goes through `code`.
void Code::setUpSecondStage(CodeState& code) {
  code.instance = std::make_shared<Code>();
  code.isAuto = false;
  code.aLatHinh = std::make_shared<AutoLatHinh>();
  code.aDapDo = std::make_shared<AutoDapDo>();
  code.aDanhVong = std::make_shared<AutoDanhVong>();
  code.aLuyenNgoc = std::make_shared<AutoLuyenNgoc>();
  code.arrItemPickUp.assign(CodeState::kItemListSlots, 0);
  code.arrItemDel.assign(CodeState::kItemListSlots, 0);
  code.aPickUpRangeValue = 150;
  code.aAttackRangeValue = code.PosX = code.PosY = -1;
  code.isANhatXa = false;
  code.isADanhCVT = false;
  code.slayPosX.removeAllElements();
  code.slayPosY.removeAllElements();
  code.isADanhCK = false;
  code.zoneList.clear();
  code.aSPgameValue = 30;
  code.lastSaleTime = 0;
  code.marketItemIds.removeAllElements();
  code.marketPrices.removeAllElements();
  std::fill(code.arrItemPickUp.begin(), code.arrItemPickUp.end(), -1);
  std::fill(code.arrItemDel.begin(), code.arrItemDel.end(), -1);
  std::fill(code.arrItemThrow.begin(), code.arrItemThrow.end(), -1);
  code.cNameLeader.reset();
  code.vMember.removeAllElements();
  code.secondNames.removeAllElements();
  if (std::optional<Bytes> group = RMS::loadRMS(kGroupRecord, RMS::Kind::data)) {
    ByteReader r(std::move(*group));
    readGroup(r, code);
  }
  List_ThueBot_VXMM::loadAccountAndSeconds(code);
  try {
    code.lookerLines = splitAll(readResourceText("text.txt"), '\n');
  } catch (const std::exception&) {
    code.lookerLines.clear();
  }
  code.isAPK = false;
}

void Code::readGroup(ByteReader& r, CodeState& code) {
  // Names are read one at a time: a count never allocates, and a name longer than what is
  // left ends the read before its bytes are taken.
  try {
    std::string leader = r.readUTF();
    if (leader.empty())
      code.cNameLeader.reset();
    else
      code.cNameLeader = std::move(leader);
    const int members = r.readByte();
    for (int i = 0; i < members; ++i) code.vMember.addElement(r.readUTF());
    const int32_t second = r.readInt();
    for (int32_t i = 0; i < second; ++i) code.secondNames.addElement(r.readUTF());
  } catch (const std::exception& e) {
    printBoundary(kGroupRecord, e);
  }
}

std::string Code::readResourceText(const std::string& name) {
  std::optional<Bytes> bytes = readResource("/" + name);
  if (!bytes) return "";
  return std::string(bytes->begin(), bytes->end());
}

std::vector<int> Code::parseZoneList(const std::string& text) {
  std::vector<int> zones;
  for (const std::string& piece : splitAll(text, ' ')) {
    // A decimal 32-bit number with an optional sign, "+" included, as the platform reads one.
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    const bool plus = begin != end && *begin == '+';
    if (plus) ++begin;
    int v = 0;
    const auto [at, ec] = std::from_chars(begin, end, v);
    const bool ok = begin != end && !(plus && *begin == '-') && ec == std::errc() && at == end;
    zones.push_back(ok ? v : -1);
  }
  return zones;
}

void Code::setZoneList(const std::string& text) {
  std::vector<int> zones = parseZoneList(text);
  SlotScope scope;
  st().zoneList = std::move(zones);
}

}  // namespace qel
