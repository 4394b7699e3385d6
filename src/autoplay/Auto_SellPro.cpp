// The shop bot's state and records, its name tests and its bag and stock queries.
#include "autoplay/Auto_SellPro.h"

#include <exception>

#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/TarnuUtil.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace qel {

namespace {

// Parses before it clears, then refills the list in place, so the list object itself stays the
// same. Text that names nobody leaves the list empty.
void assignNames(MyVector<std::string>& list, const std::string& text) {
  MyVector<std::string> names = Auto_SellPro::parseNameList(text);
  list.removeAllElements();
  for (int i = 0; i < names.size(); ++i) list.addElement(names.elementAt(i));
}

// The reverse of parseNameList: no ";" stands before the first name or after the last. A name that
// itself held a ";" would come back as two.
std::string joined(const MyVector<std::string>& list) {
  std::string out;
  for (int i = 0; i < list.size(); ++i) {
    if (i) out += ";";
    out += list.elementAt(i);
  }
  return out;
}

// Whether a bare name is one of the list's.
bool listed(const MyVector<std::string>& list, const std::string& name) {
  // The lists hold bare names, so the name is stripped before the exact lookup: "[VIP]Hero" finds
  // "Hero". A name made only of tags strips to nothing and matches nobody.
  const std::string bare = Auto_SellPro::stripNameTags(name);
  if (bare.empty() || list.isEmpty()) return false;
  return list.indexOf(bare) >= 0;
}

// The one test of what the bot may sell, shared by countBagUnits and findStackSlot: an empty slot,
// a locked item or an item without a template never counts.
bool tradeable(const std::shared_ptr<Item>& item, int templateId) {
  return item && !item->isLock && item->template_ && item->template_->id == templateId;
}

}  // namespace

// The loaders get *this because st() would ask for the very state still being built. The settings
// come first, since the advert lines are cut from the text they load.
Auto_SellProState::Auto_SellProState() {
  Auto_SellPro::loadSettings(*this);
  if (!advertText.empty()) advertLines = splitKeepEmpty(advertText, "/n/");
  Auto_SellPro::loadStock(*this);
}

Auto_SellProState& Auto_SellPro::st() {
  return Slot::current().state<Auto_SellProState>();
}

// The instance lives in the slot's state, so each slot has a bot of its own and a caller must
// already run under the right slot.
Auto_SellPro& Auto_SellPro::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<Auto_SellPro>();
  return *s.instance;
}

// ------------------------------------------------------------------ records

void Auto_SellPro::loadSettings(Auto_SellProState& s) {
  std::optional<Bytes> record = RMS::loadRMS(kSettingsRecord, RMS::Kind::data);
  // Without a record the defaults of Auto_SellProState stand.
  if (!record) return;
  ByteReader r(std::move(*record));
  try {
    // The record has no field names or lengths of its own, so these reads must keep the order and
    // types that settingsRecord writes. Each field is assigned as soon as it is read: a record
    // that ends after the partners keeps the first four fields and leaves the advert fields at
    // their defaults.
    s.idleMinutes = r.readInt();
    assignNames(s.supplierNames, r.readUTF());
    s.cNameRutXu = r.readUTF();
    assignNames(s.partnerNames, r.readUTF());
    s.advertText = r.readUTF();
    s.advertEnabled = r.readBoolean();
    s.advertPeriodMs = r.readLong();
    s.priceListToNewcomers = r.readBoolean();
  } catch (const std::exception&) {
    RMS::deleteRMS(kSettingsRecord);
  }
}

std::vector<int8_t> Auto_SellPro::settingsRecord(const Auto_SellProState& s) {
  // The fields are filled by position, so a change to the order in Auto_SellProSettings must be
  // repeated here.
  return settingsRecord(Auto_SellProSettings{
      s.idleMinutes, joined(s.supplierNames), s.cNameRutXu.value_or(""), joined(s.partnerNames),
      s.advertText, s.advertEnabled, s.advertPeriodMs, s.priceListToNewcomers});
}

// The order of these writes is the stored format. A new field has to be added here and in
// loadSettings at the same place, or every later field is read from the wrong bytes.
std::vector<int8_t> Auto_SellPro::settingsRecord(const Auto_SellProSettings& s) {
  ByteWriter w;
  w.writeInt(s.idleMinutes);
  w.writeUTF(s.suppliers);
  w.writeUTF(s.cNameRutXu);
  w.writeUTF(s.partners);
  w.writeUTF(s.advertText);
  w.writeBoolean(s.advertEnabled);
  w.writeLong(s.advertPeriodMs);
  w.writeBoolean(s.priceListToNewcomers);
  return w.take();
}

void Auto_SellPro::loadStock() {
  loadStock(st());
}

// Adds to the table without emptying it first. When the text holds a code twice, the later piece
// wins.
void Auto_SellPro::loadStock(Auto_SellProState& s) {
  const std::optional<std::string> text = RMS::loadRMSString(kStockRecord, RMS::Kind::data);
  if (!text || text->empty()) return;
  // Pieces are "code:templateId:price" joined by "|", as in "hp:12:500|mp:13:700". A bad piece is
  // skipped by itself and the rest still load.
  for (const std::string& piece : splitKeepEmpty(*text, "|")) {
    const std::vector<std::string> f = splitKeepEmpty(piece, ":");
    if (f.size() < 3) continue;
    const std::string& code = f[0];
    // A code the record could not hold back, or an order could not name, is not stock.
    if (code.empty() || code.find_first_of(":| \t") != std::string::npos) continue;
    int32_t templateId = 0, unitPrice = 0;
    try {
      templateId = parseInt(f[1]);
      unitPrice = parseInt(f[2]);
    } catch (const std::exception&) {
      continue;
    }
    // Checked before the cast to 16 bits: 40000 would turn into -25536 there and could fetch
    // another item's template. A price below 1 is refused as well.
    if (templateId < -32768 || templateId > 32767 || unitPrice < 1) continue;
    std::shared_ptr<ItemTemplate> t = ItemTemplates::get(static_cast<int16_t>(templateId));
    if (!t) continue;
    // The third member, id, carries the unit price and not an item id; price(), saveStock and
    // buildPriceList all read it that way.
    s.stockTable.put(code, std::make_shared<Item_SellPro>(Item_SellPro{t, code, unitPrice}));
  }
}

void Auto_SellPro::saveStock() {
  auto& table = st().stockTable;
  std::string text;
  // Works on a snapshot, so changes to the table during the loop do not disturb it. An entry
  // without a template is left out because its template id could not be written.
  for (const auto& [code, entry] : table.snapshot()) {
    if (!entry || !entry->template_) continue;
    if (!text.empty()) text += "|";
    // The same field order as loadStock reads: code, template id, unit price.
    text += code + ":" + std::to_string(entry->template_->id) + ":" + std::to_string(entry->id);
  }
  if (text.empty())
    RMS::deleteRMS(kStockRecord);
  else
    RMS::saveRMSString(kStockRecord, text);
}

std::optional<std::string> Auto_SellPro::removeStock(const std::string& code) {
  auto& table = st().stockTable;
  // Tested first so that "not on sale" (none) stays distinct from an entry without a name
  // ("null"). A caller that wants the removal kept must call saveStock afterwards.
  if (!table.containsKey(code)) return std::nullopt;
  const std::shared_ptr<Item_SellPro> entry = table.remove(code);
  return entry && !entry->name.empty() ? entry->name : std::string("null");
}

void Auto_SellPro::clearStock() {
  st().stockTable.clear();
  saveStock();
}

void Auto_SellPro::resetTimer() {
  idleSince = 0;
}

// ------------------------------------------------------------------ names

std::string Auto_SellPro::stripNameTags(const std::string& name) {
  // Each round steps over one leading tag: for "[A][B]Hero" from goes 0, 3, 6 and leaves "Hero".
  // An opening bracket that is never closed ends the loop, so "[AHero" stays whole.
  size_t from = 0;
  while (from < name.size() && name[from] == '[') {
    const size_t close = name.find(']', from);
    if (close == std::string::npos) break;
    from = close + 1;
  }
  return name.substr(from);
}

MyVector<std::string> Auto_SellPro::parseNameList(const std::string& text) {
  MyVector<std::string> out;
  if (text.empty()) return out;
  // A piece that is only tags names nobody; blanks between and after the tags are dropped too,
  // until the name stops changing.
  for (const std::string& piece : splitKeepEmpty(text, ";")) {
    std::string name = trim(piece);
    // "[A] [B] Hero" becomes "[B] Hero", then "Hero", and a last round that changes nothing ends
    // the loop. It must end, since each change shortens the name.
    for (std::string bare = trim(stripNameTags(name)); bare != name;
         bare = trim(stripNameTags(name)))
      name = bare;
    if (!name.empty()) out.addElement(name);
  }
  return out;
}

bool Auto_SellPro::isSupplier(const std::string& name) {
  return listed(st().supplierNames, name);
}

bool Auto_SellPro::isPartner(const std::string& name) {
  return listed(st().partnerNames, name);
}

bool Auto_SellPro::isOwner(const std::string& name) {
  const std::optional<std::string>& owner = st().cNameRutXu;
  if (!owner) return false;
  // The owner is stored as typed, unlike the parsed lists, so it is trimmed and stripped at each
  // test. The check for an empty result keeps a player whose name is only tags from passing as an
  // owner that was never filled in.
  const std::string ownerBare = stripNameTags(trim(*owner));
  return !ownerBare.empty() && ownerBare == stripNameTags(name);
}

// ------------------------------------------------------------------ queries

int64_t Auto_SellPro::countBagUnits(int templateId) {
  int64_t units = 0;
  for (const std::shared_ptr<Item>& item : Char::gI().arrItemBag) {
    if (!tradeable(item, templateId)) continue;
    // Stacks add their quantity, other items count 1 each: stacks of 50 and 20 give 70, three
    // unstacked items give 3.
    units += item->template_->isUpToUp ? item->quantity : 1;
  }
  return units;
}

int Auto_SellPro::findStackSlot(int templateId, int quantity) {
  // Only an exact quantity fits, because a stack goes into the trade whole. For an order of 30 a
  // stack of 50 is no match, and serveOrder splits it first.
  for (const std::shared_ptr<Item>& item : Char::gI().arrItemBag)
    if (tradeable(item, templateId) && item->quantity == quantity) return item->indexUI;
  return -1;
}

int Auto_SellPro::countFreeBagSlots() {
  return Char::countEmptyBagSlots();
}

std::string Auto_SellPro::joinStockIds() {
  std::string out;
  // Two codes that sell the same template put its id in the text twice.
  for (const auto& [code, entry] : st().stockTable.snapshot()) {
    if (!entry || !entry->template_) continue;
    if (!out.empty()) out += ":";
    out += std::to_string(entry->template_->id);
  }
  return out;
}

std::shared_ptr<Char> Auto_SellPro::findBuyerChar() const {
  // An order by chat knows only the buyer's name, so the name is used while no id is set. Once
  // buyerCharId is set, it alone decides.
  if (buyerCharId == -1) {
    if (!buyerName || buyerName->empty()) return nullptr;
    return GameScr::findCharByName(*buyerName);
  }
  Char& me = Char::gI();
  // The own character is compared apart from the map's list. A null result at the end means that
  // the partner is not on this map now.
  if (me.charID == buyerCharId) return me.shared_from_this();
  auto& chars = GameScr::st().vCharInMap;
  for (int i = 0; i < chars.size(); ++i) {
    std::shared_ptr<Char> c = chars.elementAt(i);
    if (c && c->charID == buyerCharId) return c;
  }
  return nullptr;
}

MyVector<std::string> Auto_SellPro::buildPriceList() {
  MyVector<std::string> lines;
  int number = 0;
  for (const auto& [code, entry] : st().stockTable.snapshot()) {
    if (!entry || !entry->template_) continue;
    // Counted after the skip, so the shown numbers have no gaps. They are for display only: an
    // order must give the code.
    ++number;
    lines.addElement(std::to_string(number) + ". Mã VP: " + code + " (" + entry->template_->name +
                     ")");
    lines.addElement("- Giá bán: " + TarnuUtil::numberToString(std::to_string(entry->id)) +
                     " xu / 1 cái");
  }
  return lines;
}

}  // namespace qel
