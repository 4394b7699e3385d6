// The own clan: its log, figures, members, store and beasts, notice, the own clan name and
// rank, and the clan fund (-28 / -114, -113, -112, -111, -62, -95, -96, -93, -116, -90).
#include "autoplay/Auto_NTGT.h"
#include "handlers/details/DetailsCases.h"
#include "handlers/details/DetailsShared.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Member.h"

namespace qel::details {

namespace {

constexpr int kStoreSlots = 30;

// Returns the shared pointer itself by reference, so callers can create the record or reset it for
// everyone.
std::shared_ptr<Clan>& clanRecord() {
  return Char::st().clan;
}

// Used by the log and the info, which may arrive before a record exists. The other cases change
// the clan just when there is one.
Clan& clanOrNew() {
  auto& clan = clanRecord();
  if (!clan) clan = std::make_shared<Clan>();
  return *clan;
}

void readStore(Clan& clan, ByteReader& r) {
  // Empties all slots first, so items of an earlier store that are not sent again disappear.
  clan.items.assign(kStoreSlots, nullptr);
  int n = r.readByte();
  for (int i = 0; i < n; ++i) {
    auto item = std::make_shared<Item>();
    item->typeUI = Item::kClanStoreUI;
    item->indexUI = i;
    at(clan.items, i) = item;
    item->quantity = r.readShort();
    item->template_ = ItemTemplates::get(r.readShort());
  }
}

std::shared_ptr<Clan_ThanThu> readBeast(ByteReader& r) {
  auto b = std::make_shared<Clan_ThanThu>();
  b->name = r.readUTF();
  b->idThanThu = r.readShort();
  b->idIconItem = r.readShort();
  b->time_aptrung = r.readInt();
  int k = r.readByte();
  // The sign of the time decides the layout. Below 0 there are k lines of text and two experience
  // figures; from 0 up there is a single text, and both figures become -1. The byte k is read
  // either way to keep the later fields in step.
  if (b->time_aptrung < 0) {
    for (int i = 0; i < k; ++i) b->vecInfo.push_back(r.readUTF());
    b->curExp = r.readInt();
    b->maxExp = r.readInt();
  } else {
    b->str_trungno = r.readUTF();
    b->curExp = b->maxExp = -1;
  }
  b->stars = r.readByte();
  // The local time of reading, stored beside time_aptrung as its starting point.
  b->timeStartThanThu = Clock::now();
  return b;
}

}  // namespace

void clanLog(Message& m) {
  clanOrNew().buildLog(m.reader().readUTF());
}

void clanInfo(Message& m) {
  ByteReader& r = m.reader();
  Clan& c = clanOrNew();
  c.name = r.readUTF();
  c.main_name = r.readUTF();
  // Read and dropped: the string still has to be consumed, or the fields after it would be read
  // from the wrong place.
  r.readUTF();
  c.total = r.readShort();
  c.openDun = r.readByte();
  c.level = r.readByte();
  c.exp = r.readInt();
  c.expNext = r.readInt();
  c.coin = r.readInt();
  c.freeCoin = r.readInt();
  c.coinUp = r.readInt();
  c.reg_date = r.readUTF();
  c.alert = r.readUTF();
  c.use_card = r.readInt();
  c.itemLevel = r.readByte();
  // Signalled last, when the whole record has been filled.
  Auto_NTGT::clanInfoAnswered();
}

void clanMembers(Message& m) {
  ByteReader& r = m.reader();
  auto& members = GameScr::st().vClan;
  members.removeAllElements();
  int n = r.readShort();
  for (int i = 0; i < n; ++i) {
    int classId = r.readByte();
    int level = r.readByte();
    int type = r.readByte();
    std::string name = r.readUTF();
    int point = r.readInt();
    bool online = r.readUnsignedByte() != 0;
    members.addElement(
        std::make_shared<Member>(classId, level, type, std::move(name), point, online));
  }
  // The weekly points follow as a second run in the same order as the members. For two members the
  // message holds A, B, week of A, week of B, so they are matched by position.
  for (int i = 0; i < n; ++i) {
    int week = r.readInt();
    need(members.elementAt(i), "member").pointClanWeek = week;
  }
  // Sorting must wait until the points are matched, as it may change the positions they rely on.
  GameScr::sortClan();
}

void clanStore(Message& m) {
  auto clan = clanRecord();
  // Without a clan record nothing is read, the beasts stay as they are and Auto_NTGT gets no
  // answer.
  if (!clan) return;
  ByteReader& r = m.reader();
  readStore(*clan, r);
  auto& beasts = GameScr::st().vClanThanThu;
  beasts.removeAllElements();
  int n = r.readByte();
  for (int i = 0; i < n; ++i) beasts.addElement(readBeast(r));
  Auto_NTGT::clanItemsAnswered();
}

void clanItemLevel(Message& m) {
  int level = m.reader().readByte();
  if (auto clan = clanRecord()) clan->itemLevel = level;
}

void clanNotice(Message& m) {
  if (auto clan = clanRecord()) clan->alert = m.reader().readUTF();
}

void clanCreated(Message& m) {
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  me.cClanName = r.readUTF();
  me.ctypeClan = 4;
  // The new total, not a difference, as with xu in the fund cases below.
  me.luong = r.readInt();
  playTaskEffect(me);
}

void clanLeft(Message& m) {
  int id = m.reader().readInt();
  // The member list is emptied whoever left, the own character or another.
  GameScr::st().vClan.removeAllElements();
  Char& me = Char::gI();
  if (id == me.charID) {
    me.cClanName.clear();
    me.ctypeClan = -1;
    // Drops the shared record, so the notice, store and level cases do nothing until clanOrNew
    // makes a new one.
    clanRecord().reset();
  } else if (auto c = GameScr::findCharById(id)) {
    c->cClanName.clear();
    c->ctypeClan = -1;
  }
}

void clanFund(Message& m) {
  ByteReader& r = m.reader();
  Char::gI().xu = r.readInt();
  // Read apart from the check, so the own coins are updated even without a clan record.
  int coin = r.readInt();
  if (auto clan = clanRecord()) clan->coin = coin;
}

void clanCoinsGiven(Message& m) {
  Char::gI().xu = m.reader().readInt();
  GameScr::gI().resetButton();
}

}  // namespace qel::details
