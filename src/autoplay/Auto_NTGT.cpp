// The ring-order bot's state: settings and debt records, look-ups, the two gates, the note, the
// arming and the day roll-over.
#include "autoplay/Auto_NTGT.h"

#include <cctype>

#include "autoplay/Code.h"
#include "autoplay/forms/SavePk.h"
#include "host/GameMidlet.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "ui/SelectServerScr.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

// The status keeps its default of -1 here. The level is narrowed to the single byte that the debt
// record holds for it.
Auto_NTGT_2::Auto_NTGT_2(int64_t time, int lvl, std::string n, bool fresh, int32_t p)
    : name(std::move(n)),
      orderTime(time),
      level(static_cast<int8_t>(lvl)),
      newMember(fresh),
      price(p) {}

// The member defaults are in place before loadRecord runs, so a missing record leaves them all as
// they are. The object passes itself, because st() would ask the slot for the state still being
// built.
Auto_NTGTState::Auto_NTGTState() {
  Auto_NTGT::loadRecord(*this);
}

Auto_NTGTBook::Auto_NTGTBook() {
  // Pending orders are not in this record: only orders already paid for survive a restart. Without
  // a record the tables start empty.
  if (std::optional<Bytes> r = RMS::loadRMS(Auto_NTGT::kDebtRecord, RMS::Kind::data))
    Auto_NTGT::readDebts(*r, *this);
}

Bytes Auto_NTGT::recordBytes(const Auto_NTGTState& s) {
  // The order of the writes is the format. There are no field tags or version, so a field added or
  // moved here needs the same change in readRecord, or every later field is read from the wrong
  // place.
  ByteWriter w;
  w.writeInt(s.banMax);
  for (int32_t p : s.giaNTGT) w.writeInt(p);
  w.writeInt(s.chiaTien);
  // The pause is 64 bits wide in memory but 32 in the record, which holds up to about 24 days in
  // milliseconds.
  w.writeInt(static_cast<int32_t>(s.quangNghiChat));
  w.writeInt(s.tuGopXu);
  for (bool b : {s.chiBanThanhVien, s.trucXuat, s.autoChat, s.autoMsg, s.ghiLichSu})
    w.writeBoolean(b);
  w.writeUTF(s.noiDungAutoMsg.value_or(""));
  w.writeUTF(s.noiDungMsgHD);
  w.writeUTF(s.noiDungAutoChat);
  return w.take();
}

void Auto_NTGT::readRecord(const Bytes& record, Auto_NTGTState& s) {
  // Each field goes straight into the settings, so when a read throws, those already read keep
  // their new values and the others their old ones.
  ByteReader r(record);
  s.banMax = r.readInt();
  for (int32_t& p : s.giaNTGT) p = r.readInt();
  s.chiaTien = r.readInt();
  s.quangNghiChat = r.readInt();
  s.tuGopXu = r.readInt();
  for (bool* b : {&s.chiBanThanhVien, &s.trucXuat, &s.autoChat, &s.autoMsg, &s.ghiLichSu})
    *b = r.readByte() != 0;
  s.noiDungAutoMsg = r.readUTF();
  s.noiDungMsgHD = r.readUTF();
  s.noiDungAutoChat = r.readUTF();
}

void Auto_NTGT::loadRecord(Auto_NTGTState& s) {
  std::optional<Bytes> record = RMS::loadRMS(kRecord, RMS::Kind::data);
  if (!record) return;
  try {
    readRecord(*record, s);
  } catch (const std::exception& e) {
    // Deleting the record keeps the next start from failing on the same bytes; the settings in
    // memory stay usable.
    printBoundary("Auto_NTGT.loadRecord", e);
    RMS::deleteRMS(kRecord);
  }
}

NtgtTable& Auto_NTGT::table(int t) {
  // The numbers are those of the table byte in the debt record. Pending orders have none, so
  // putDebt cannot store them; another number throws, as there is no table to refer to.
  Auto_NTGTBook& b = book();
  switch (t) {
    case 1: return b.awaitingJoin;
    case 2: return b.ringsOwed;
    case 3: return b.refundsOwed;
    default: throw GameError("no debt table " + std::to_string(t));
  }
}

Bytes Auto_NTGT::debtBytes(const Auto_NTGTBook& b) {
  ByteWriter w;
  // The entries are gathered first because the count precedes them in the record. Other threads
  // may change the tables meanwhile, and counting the gathered list keeps count and entries in
  // agreement.
  std::vector<std::pair<int, std::shared_ptr<Auto_NTGT_2>>> all;
  int t = 1;
  for (const NtgtTable* tab : {&b.awaitingJoin, &b.ringsOwed, &b.refundsOwed}) {
    for (auto& [name, r] : tab->snapshot())
      if (r) all.emplace_back(t, r);
    ++t;
  }
  w.writeInt(static_cast<int32_t>(all.size()));
  for (const auto& [tab, r] : all) {
    w.writeByte(static_cast<int8_t>(tab));
    w.writeUTF(r->name);
    w.writeLong(r->orderTime);
    w.writeByte(r->level);
    w.writeByte(r->status);
    w.writeBoolean(r->newMember);
    w.writeInt(r->price);
  }
  return w.take();
}

void Auto_NTGT::readDebts(const Bytes& record, Auto_NTGTBook& b) {
  try {
    ByteReader r(record);
    const int32_t n = r.readInt();
    for (int32_t i = 0; i < n; ++i) {
      const int tab = r.readByte();
      std::string name = r.readUTF();
      const int64_t time = r.readLong();
      const int level = r.readByte();
      const int8_t status = r.readByte();
      const bool fresh = r.readByte() != 0;
      const int32_t price = r.readInt();
      // All seven fields of an entry are read before any is checked, in the order debtBytes writes
      // them.
      NtgtTable* into = tab == 1   ? &b.awaitingJoin
                        : tab == 2 ? &b.ringsOwed
                        : tab == 3 ? &b.refundsOwed
                                   : nullptr;
      // Levels 1 to 5 match the five prices and ring templates; a level outside them would later
      // index past those arrays.
      if (!into || name.empty() || level < 1 || level > 5 || price < 0) return;
      auto rec = std::make_shared<Auto_NTGT_2>(time, level, name, fresh, price);
      // The constructor takes no status, so it is set before the record enters the table, where
      // other threads can find it.
      rec->status = status;
      into->put(name, rec);
    }
  } catch (const std::exception& e) {
    printBoundary("Auto_NTGT.readDebts", e);
  }
}

void Auto_NTGT::saveDebts() {
  try {
    RMS::saveRMS(kDebtRecord, debtBytes(book()));
  } catch (const std::exception& e) {
    // A failed save is only printed: the tables in memory keep the change, and the next successful
    // save stores it too, since the whole set is written each time.
    printBoundary("Auto_NTGT.saveDebts", e);
  }
}

void Auto_NTGT::putDebt(int t, const std::shared_ptr<Auto_NTGT_2>& r) {
  table(t).put(r->name, r);
  saveDebts();
}

void Auto_NTGT::removeDebt(int t, const std::string& name) {
  table(t).remove(name);
  saveDebts();
}

std::string Auto_NTGT::contributionKey() {
  const GameMidletState& m = GameMidlet::st();
  // The number falls back in steps: 0 without a stored server, the stored index when it lies
  // outside serverST, else the entry at that index. With index 2 and serverST[2] equal to 7 the
  // key ends in "_7_contribute".
  int number = 0;
  if (std::optional<int> i = SelectServerScr::storedServer()) {
    number = *i;
    if (*i >= 0 && static_cast<size_t>(*i) < m.serverST.size())
      number = m.serverST[static_cast<size_t>(*i)];
  }
  return Char::gI().cName + "_" + std::to_string(number) + "_contribute";
}

Auto_NTGTState& Auto_NTGT::st() {
  return Slot::current().state<Auto_NTGTState>();
}

Auto_NTGTBook& Auto_NTGT::book() {
  return Slot::current().state<Auto_NTGTBook>();
}

Auto_NTGT& Auto_NTGT::gI() {
  auto& s = st();
  // The instance hangs on the slot's settings state, so each slot has its own bot.
  if (!s.instance) s.instance = std::make_shared<Auto_NTGT>();
  return *s.instance;
}

std::string Auto_NTGT::extractDigits(const std::string& text) {
  // Digits need not be adjacent: "a1b2" gives "12". A text without digits gives an empty string,
  // which callers must check before converting.
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

std::shared_ptr<Auto_NTGT_2> Auto_NTGT::findPendingOrder(const std::string& n) {
  return book().pendingOrders.get(n);
}
std::shared_ptr<Auto_NTGT_2> Auto_NTGT::findAwaitingJoin(const std::string& n) {
  return book().awaitingJoin.get(n);
}
std::shared_ptr<Auto_NTGT_2> Auto_NTGT::findRingOwed(const std::string& n) {
  return book().ringsOwed.get(n);
}
std::shared_ptr<Auto_NTGT_2> Auto_NTGT::findRefundOwed(const std::string& n) {
  return book().refundsOwed.get(n);
}

std::optional<int64_t> Auto_NTGT::stampOf(const std::string& text) {
  const size_t sign = text.starts_with('-') ? 1 : 0;
  // An empty text and a lone minus sign are refused here, since neither holds a number.
  if (text.size() == sign || text.size() > 19) return std::nullopt;
  for (size_t k = sign; k < text.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
  return std::stoll(text);
}

bool Auto_NTGT::isHelpSessionFresh(const std::string& name) {
  Auto_NTGTBook& b = book();
  // The look-up, the check and the refresh form one sequence; the atomic single operations of the
  // table would not keep the sender's sweep from cutting in between.
  std::lock_guard<std::recursive_mutex> g(b.sessionsLock);
  if (b.ntgtHelpSessions.size() == 0 || !b.ntgtHelpSessions.containsKey(name)) return false;
  const std::optional<int64_t> at = stampOf(b.ntgtHelpSessions.get(name));
  if (!at) {
    // An unreadable stamp is dropped, so it cannot hold back later dialogues to this player.
    b.ntgtHelpSessions.remove(name);
    return false;
  }
  const int64_t now = Clock::now();
  // The window is 10001 ms: a stamp 10000 ms old is still fresh, one 10001 ms old is not.
  if (now - *at >= kFreshMs) return false;
  // The window slides: a player who keeps writing within it stays fresh and gets no second
  // dialogue until a long enough silence.
  b.ntgtHelpSessions.put(name, std::to_string(now));
  return true;
}

std::string Auto_NTGT::noteTimestamp() {
  const Code::Calendar c = Code::calendarNow();
  // Numbers are not padded, so minute 4 prints as "4".
  return " [ " + std::to_string(c.dayOfMonth) + "-" + std::to_string(c.month) + "-" +
         std::to_string(c.year) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) +
         ":" + std::to_string(c.second) + " ] ";
}

void Auto_NTGT::writeHistory(const std::string& text) {
  if (!st().ghiLichSu) return;
  const Char& me = Char::gI();
  SaveFileNTGT().appendNote(me.cClanName + "_" + me.cName, text);
}

bool Auto_NTGT::gateWait(const GateTicket& t, int64_t ms) {
  if (ms < 0) throw GameError("Timeout is negative.");
  // Only a reply counts as true; every other outcome of the wait comes back as false.
  return LockGame::wait(t, ms) == GateOutcome::replied;
}

bool Auto_NTGT::eitherWait(const GateTicket& ring, const GateTicket& answer, int64_t ms) {
  if (ms < 0) throw GameError("Timeout is negative.");
  return LockGame::waitEither(ring, answer, ms) == GateOutcome::replied;
}

bool Auto_NTGT::waitRing(int64_t ms) {
  // Arming and waiting happen in one call, so no request fits between them. Steps that send one
  // arm their ticket first, send, then call gateWait.
  return gateWait(LockGame::arm(Gate::ring), ms);
}
void Auto_NTGT::releaseRing() {
  LockGame::release(Gate::ring);
}
void Auto_NTGT::releaseClan() {
  LockGame::release(Gate::clan);
}
void Auto_NTGT::clanInfoAnswered() {
  LockGame::release(Gate::clanInfo);
}
void Auto_NTGT::clanItemsAnswered() {
  LockGame::release(Gate::clanItems);
}

void Auto_NTGT::rollDay() {
  const Code::Calendar c = Code::calendarNow();
  // Year, month and day sit in separate decimal places: 5 March 2030 gives 20300305. The same day
  // number in another month therefore still counts as a new day.
  const int64_t key = static_cast<int64_t>(c.year) * 10000 + c.month * 100 + c.dayOfMonth;
  if (dayKey == key) return;
  dayKey = key;
  counterDay = c.dayOfMonth;
  expelledToday = ringsToday = 0;
  contributedToday = false;
}

void Auto_NTGT::resetAuto() {
  SlotScope scope;
  armSellerHere(spotX, spotY);  // a seller needs no selected skill
  const TileMapState& map = TileMap::st();
  const Char& me = Char::gI();
  // Both are dropped so that nothing from an earlier run is used. While sellablePrices is empty,
  // ringOrder turns down every level.
  clanLoaded = false;
  sellablePrices.reset();
  chatIndex = 0;
  Auto_NTGTState& s = st();
  // The separator is the three characters "/n/", not a line break.
  autoChatLines = Code::splitTextToArray(s.noiDungAutoChat, "/n/");
  helpLines = Code::splitTextToArray(s.noiDungMsgHD, "/n/");
  // The text is built only while none is set, then kept in the settings, so a text the user
  // entered is not replaced.
  if (!s.noiDungAutoMsg)
    s.noiDungAutoMsg =
        (me.cClanName.empty() ? std::string("Bot ") : "Clan [" + me.cClanName + "] ") +
        "bán NTGT tự động tại: " + map.mapName + " khu " + std::to_string(map.zoneID) +
        "/n/Số lượng có hạn, ae nhanh đến mua kẻo hết";
  autoMsgLines = Code::splitTextToArray(*s.noiDungAutoMsg, "/n/");
  endTrade();
  const Code::Calendar c = Code::calendarNow();
  // A counterDay of -1 marks the first arming of this instance. The stored day of the last
  // contribution is read after rollDay, because rollDay clears contributedToday and would wipe the
  // answer. Later armings trust the flag in memory.
  if (counterDay == -1) {
    rollDay();
    contributedToday = RMS::loadRMSByte(contributionKey()) == c.dayOfMonth;
  } else {
    rollDay();
  }
  Char::st().isABuff = false;
}

}  // namespace qel
