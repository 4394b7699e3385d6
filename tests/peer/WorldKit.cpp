/*
 * Turns typed values and record structs into message payloads, each gathered by a PeerWriter whose
 * bytes are taken at the end. The bytes carry no field names, so order and width are the contract:
 * one field missing or misplaced shifts those after it. Larger payloads nest smaller ones, as
 * mapEntry starts with mapHeader and charArrives puts an id before charInfo. Some counts and
 * trailing fields can be replaced or left out by the caller, which allows short or inconsistent
 * payloads too. The functions share no state.
 */
#include "peer/WorldKit.h"

namespace qel::peer::kit {

namespace {
// The override replaces only the count byte. An exitCount of 5 with one exit in the list writes 5
// and then a single exit record.
int countOf(std::optional<int> override, size_t n) {
  return override.value_or(static_cast<int>(n));
}
}  // namespace

Buf text(const std::string& s) {
  return PeerWriter().utf(s).take();
}

Buf publicChat(int charId, const std::string& text) {
  return PeerWriter().i32(charId).utf(text).take();
}

Buf namedLine(const std::string& sender, const std::string& text) {
  return PeerWriter().utf(sender).utf(text).take();
}

Buf charId(int id) {
  return PeerWriter().i32(id).take();
}

Buf luckyDraw(const std::string& t1, int n1, const std::string& t2, int n2, const std::string& t3,
              int n3, const std::string& t4, int flag, const std::string& t5) {
  PeerWriter w;
  // The literal first text is what sets this form of 53 apart from alertWindow, whose payload
  // starts directly with its title.
  w.utf("typemoi").utf(t1).i16(n1).utf(t2).i16(n2).utf(t3).i16(n3).utf(t4).i8(flag).utf(t5);
  return w.take();
}

Buf alertWindow(const std::string& title, const std::string& text) {
  return PeerWriter().utf(title).utf(text).take();
}

Buf webOffer(const std::string& first, const std::string& second, const std::string& link,
             const std::string& text) {
  return PeerWriter().utf(first).utf(second).utf(link).utf(text).take();
}

Buf smsOffer(const std::string& first, const std::string& second, int number,
             const std::string& message, const std::string& text) {
  return PeerWriter().utf(first).utf(second).i16(number).utf(message).utf(text).take();
}

Buf oneByte(int v) {
  return PeerWriter().i8(v).take();
}

Buf moneyHealthCheck(int xu, int yen, int luong, int hp, int mp, int check) {
  return PeerWriter().i8(-123).i32(xu).i32(yen).i32(luong).i32(hp).i32(mp).i8(check).take();
}

Buf bagUpgrade(int index, int upgrade) {
  return PeerWriter().i8(index).i8(upgrade).take();
}

Buf infoPanel(int points, int first, int second) {
  return PeerWriter().i32(points).i8(first).i8(second).take();
}

Buf bagQuantity(int index, int quantity) {
  return PeerWriter().i8(index).i16(quantity).take();
}

Buf killCounters(int count, int max) {
  return PeerWriter().i16(count).i16(max).take();
}

Buf position(int x, int y) {
  return PeerWriter().i16(x).i16(y).take();
}

Buf bagItemUsed(int index, std::optional<int> count) {
  PeerWriter w;
  w.i8(index);
  // Without a count the payload ends after the index, so its length alone tells the two forms
  // apart.
  if (count) w.i16(*count);
  return w.take();
}

Buf decorations(const std::vector<PeerPicture>& pictures, const std::vector<PeerTree>& behind,
                const std::vector<PeerTree>& between, const std::vector<PeerTree>& front,
                std::optional<int> pictureCount) {
  PeerWriter w;
  w.i8(countOf(pictureCount, pictures.size()));
  for (const PeerPicture& p : pictures) {
    // The data is written whole even when the override gives another length, so a length of 100
    // over 3 bytes runs into the layers that follow.
    w.i16(p.id).i32(p.lengthOverride.value_or(static_cast<int64_t>(p.data.size())));
    w.bytes(p.data);
  }
  // The layers have no tag and are known by position, so the order must stay behind, between,
  // front. An empty layer still writes its zero count: no pictures and no trees give four zero
  // bytes.
  for (const auto* layer : {&behind, &between, &front}) {
    w.u8(static_cast<int>(layer->size()));
    for (const PeerTree& t : *layer) w.u8(t.id).u8(t.column).u8(t.row);
  }
  return w.take();
}

Buf petItems(int charId, const std::vector<PeerPetItem>& five) {
  PeerWriter w;
  // The -1 stands where decorations has its picture count, and the next byte selects the form: 0
  // here, 1 in petMonster, 2 in countDown. No item count is written, so the caller must pass
  // exactly five slots, empty ones included.
  w.i8(-1).i8(0).i32(charId);
  for (const PeerPetItem& p : five) {
    w.i16(p.templateId);
    // An empty slot is its template id alone.
    if (p.templateId < 0) continue;
    w.i8(p.upgrade).i64(p.expires).i8(p.sys).i8(static_cast<int>(p.options.size()));
    for (const PeerOption& o : p.options) w.u8(o.id).i32(o.param);
  }
  return w.take();
}

Buf petMonster(int charId, int templateId, int flag) {
  return PeerWriter().i8(-1).i8(1).i32(charId).i16(templateId).u8(flag).take();
}

Buf countDown(int iconId, const std::string& text, int seconds, int value, int kind) {
  return PeerWriter().i8(-1).i8(2).i16(iconId).utf(text).i32(seconds).i16(value).i8(kind).take();
}

Buf petSub(int sub) {
  return PeerWriter().i8(-1).i8(sub).take();
}

Buf mapHeader(const PeerMapEntry& e) {
  PeerWriter w;
  w.u8(e.mapId).i8(e.tileSet).u8(e.background).u8(e.kind).utf(e.name).u8(e.zone);
  return w.take();
}

Buf mapEntry(const PeerMapEntry& e) {
  PeerWriter w;
  w.bytes(mapHeader(e));
  w.i16(e.x).i16(e.y);
  // Each list is a count followed by its records, in the fixed order exits, mobs, dummies, NPCs,
  // ground items. An empty list still needs its zero count.
  w.i8(countOf(e.exitCount, e.exits.size()));
  for (const PeerExit& x : e.exits) w.i16(x.minX).i16(x.minY).i16(x.maxX).i16(x.maxY);
  w.i8(countOf(e.mobCount, e.mobs.size()));
  for (const PeerMob& m : e.mobs) {
    w.boolean(m.isDisable).boolean(m.isDontMove).boolean(m.isFire).boolean(m.isIce);
    w.boolean(m.isWind).i16(m.templateId).i8(m.sys).i32(m.hp).u8(m.level).i32(m.maxHp);
    w.i16(m.x).i16(m.y).i8(m.status).i8(m.levelBoss).boolean(m.isBoss);
  }
  w.i8(countOf(e.dummyCount, e.dummies.size()));
  for (const PeerDummy& d : e.dummies) w.utf(d.name).i16(d.x).i16(d.y);
  w.i8(countOf(e.npcCount, e.npcs.size()));
  for (const PeerNpc& n : e.npcs) w.i8(n.status).i16(n.x).i16(n.y).i8(n.templateId);
  w.i8(countOf(e.itemCount, e.items.size()));
  for (const PeerGroundItem& i : e.items) w.i16(i.id).i16(i.templateId).i16(i.x).i16(i.y);
  // Without the tail the payload stops after the ground items, and displayName and cells are
  // ignored.
  if (e.tail) {
    w.utf(e.displayName).u8(static_cast<int>(e.cells.size()));
    for (const PeerCell& c : e.cells) w.u8(c.column).u8(c.row);
  }
  return w.take();
}

Buf mapFile(int width, int height, const std::vector<int>& tiles, bool exact) {
  PeerWriter w;
  w.u8(width).u8(height);
  // By default the tile list is fitted to the size: 6 x 4 with tiles 1, 2 writes 24 cells, the two
  // given and 22 zeros. With exact the list's own length wins, so the header may disagree with the
  // bytes after it.
  size_t cells = exact ? tiles.size() : static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < cells; ++i) w.u8(i < tiles.size() ? tiles[i] : 0);
  return w.take();
}

Buf mapFileReply(const Buf& file) {
  return PeerWriter().i8(-109).bytes(file).take();
}

Buf charInfo(const PeerCharInfo& c) {
  PeerWriter w;
  w.utf(c.clanName);
  // The role byte exists only after a non-empty clan name; a reader must use the name to know
  // whether the next byte is the role or the invisible flag.
  if (!c.clanName.empty()) w.i8(c.clanRole);
  w.boolean(c.invisible).i8(c.typePk).i8(c.classNumber).i8(c.gender).i16(c.head).utf(c.name);
  w.i32(c.hp).i32(c.maxHp).u8(c.level).i16(c.weapon).i16(c.body).i16(c.leg).i8(c.pet);
  w.i16(c.x).i16(c.y).i16(c.buffHp).i16(c.buffMp).i8(static_cast<int>(c.effects.size()));
  for (const PeerEffect& e : c.effects)
    w.i8(e.templateNumber).i32(e.start).i32(e.lengthMs).i16(e.param);
  w.boolean(c.clone).boolean(c.isProtected);
  w.i16(c.headOver).i16(c.weaponOver).i16(c.bodyOver).i16(c.legOver);
  // No count precedes the parts, so a list of other than the default ten entries changes the
  // record's length and moves susano.
  for (int p : c.parts) w.i16(p);
  w.i16(c.susano);
  return w.take();
}

Buf charArrives(int charId, const PeerCharInfo& c) {
  return PeerWriter().i32(charId).bytes(charInfo(c)).take();
}

Buf charWalks(int charId, std::optional<std::pair<int, int>> to) {
  PeerWriter w;
  w.i32(charId);
  if (to) w.i16(to->first).i16(to->second);
  return w.take();
}

Buf charsPlaced(const std::vector<PeerPlaced>& list, std::optional<int> count) {
  PeerWriter w;
  w.i8(countOf(count, list.size()));
  for (const PeerPlaced& p : list) w.i32(p.id).i16(p.x).i16(p.y).i32(p.hp);
  return w.take();
}

Buf charRevived(int charId, std::optional<std::pair<int, int>> at) {
  PeerWriter w;
  w.i32(charId);
  if (at) w.i16(at->first).i16(at->second);
  return w.take();
}

Buf versionCheck(int data, int map, int skill, int item) {
  return PeerWriter().i8(-123).i8(data).i8(map).i8(skill).i8(item).take();
}

namespace {
void equipSet(PeerWriter& w, const std::vector<PeerEquip>& set) {
  // The set's size is not written, so it must match what the reader expects; the structs default
  // to 16. Only -1 marks an empty slot here, while petItems takes any negative id.
  for (const PeerEquip& e : set) {
    w.i16(e.templateId);
    if (e.templateId != -1) w.i8(e.upgrade).i8(e.sys);
  }
}
}  // namespace

Buf ownChar(const PeerOwnChar& c) {
  PeerWriter w;
  w.i8(c.sub).i32(c.charId).utf(c.clanName);
  if (!c.clanName.empty()) w.i8(c.clanRank);
  w.i8(c.taskId).i8(c.gender).i16(c.head).i8(c.speed).utf(c.name).i8(c.pk).i8(c.typePk);
  w.i32(c.maxHp).i32(c.hp).i32(c.maxMp).i32(c.mp).i64(c.exp).i64(c.expDown);
  // The four potentials differ in width: the first two are 16-bit, the last two 32-bit.
  w.i16(c.buffHp).i16(c.buffMp).i8(c.classId).i16(c.pPoint).i16(c.potential[0]);
  w.i16(c.potential[1]).i32(c.potential[2]).i32(c.potential[3]).i16(c.sPoint);
  w.i8(static_cast<int>(c.skills.size()));
  for (int s : c.skills) w.i16(s);
  w.i32(c.xu).i32(c.yen).i32(c.luong).u8(static_cast<int>(c.bag.size()));
  for (const PeerOwnItem& i : c.bag) {
    w.i16(i.templateId);
    if (i.templateId == -1) continue;
    w.boolean(i.locked);
    // Nothing in the payload says whether the upgrade byte is there. The caller sets it according
    // to the item's template, or the reader takes the expires flag for it.
    if (i.upgrade) w.i8(*i.upgrade);
    w.boolean(i.expires).i16(i.quantity);
  }
  equipSet(w, c.set1);
  w.boolean(c.human).boolean(c.clone);
  for (int o : c.outfit) w.i16(o);
  for (int p : c.parts) w.i16(p);
  equipSet(w, c.set2);
  equipSet(w, c.set3);
  // Being last, this field can be dropped without moving any other.
  if (c.susano) w.i16(*c.susano);
  return w.take();
}

}  // namespace qel::peer::kit
