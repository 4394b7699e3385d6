/*
 * Builds payload bytes for social messages, one function per layout. Each writes its fields
 * through a PeerWriter in the order the client is to read them and returns the finished buffer,
 * keeping no state between calls. The order of the chained calls is therefore the wire format, and
 * swapping two of them changes the message.
 */
#include "peer/SocialPayloads.h"

#include <tuple>

namespace qel::peer::kit {

Buf npcMenu(const std::string& text, const std::vector<std::pair<std::string, int>>& entries) {
  PeerWriter w;
  w.utf(text).i8(static_cast<int>(entries.size()));
  for (const auto& [caption, id] : entries) w.utf(caption).i16(id);
  return w.take();
}

Buf zoneList(const std::vector<std::pair<int, int>>& zones, std::optional<int> count) {
  PeerWriter w;
  // A given count replaces only the number written, not the rows: two zones with count 5 write 5
  // and then two pairs, which lets a test send a list that ends early. matchList and ranking work
  // the same way.
  w.i8(count.value_or(static_cast<int>(zones.size())));
  for (const auto& [people, parties] : zones) w.i8(people).i8(parties);
  return w.take();
}

Buf newQuest(const PeerQuest& q) {
  PeerWriter w;
  w.i16(q.taskId).i8(q.index).utf(q.name).utf(q.detail);
  w.i8(q.stepCount.value_or(static_cast<int>(q.steps.size())));
  for (const auto& s : q.steps) w.utf(s);
  // Without current the payload stops after the step texts, and any values in required are left
  // out.
  if (q.current) {
    w.i16(*q.current);
    for (int r : q.required) w.i16(r);
  }
  return w.take();
}

Buf i16(int v) {
  return PeerWriter().i16(v).take();
}

Buf i32(int v) {
  return PeerWriter().i32(v).take();
}

Buf name(const std::string& name) {
  return PeerWriter().utf(name).take();
}

Buf invitation(int inviterId, const std::string& name) {
  return PeerWriter().i32(inviterId).utf(name).take();
}

// No row count is written, so the rows run to the end of the payload and nothing can be added
// after them.
Buf partyList(bool locked, const std::vector<PeerMember>& rows) {
  PeerWriter w;
  w.boolean(locked);
  for (const auto& r : rows) w.i32(r.charId).i8(r.classId).utf(r.name);
  return w.take();
}

Buf friendChange(const std::string& name, int type) {
  return PeerWriter().utf(name).i8(type).take();
}

Buf confirmation(int answerId, const std::string& text) {
  return PeerWriter().i8(answerId).utf(text).take();
}

Buf matchList(const std::vector<std::tuple<int, std::string, std::string>>& rows,
              std::optional<int> count) {
  PeerWriter w;
  w.i8(count.value_or(static_cast<int>(rows.size())));
  for (const auto& [id, a, b] : rows) w.i8(id).utf(a).utf(b);
  return w.take();
}

Buf npcSpeech(int templateId, const std::string& text) {
  return PeerWriter().i16(templateId).utf(text).take();
}

Buf npcSpeechMenu(int templateId, const std::string& text,
                  const std::vector<std::string>& captions) {
  PeerWriter w;
  w.i16(templateId).utf(text).i8(static_cast<int>(captions.size()));
  for (const auto& c : captions) w.utf(c);
  return w.take();
}

// Like partyList, this has no count: the reader takes texts until the payload ends.
Buf captions(const std::vector<std::string>& captions) {
  PeerWriter w;
  for (const auto& c : captions) w.utf(c);
  return w.take();
}

// Lengths are nested: rows {{a, b}, {c}} are written as 2, 2, a, b, 1, c.
Buf menuRows(const std::vector<std::vector<std::string>>& rows) {
  PeerWriter w;
  w.i8(static_cast<int>(rows.size()));
  for (const auto& row : rows) {
    w.i8(static_cast<int>(row.size()));
    for (const auto& t : row) w.utf(t);
  }
  return w.take();
}

Buf textPrompt(const std::string& title, int id) {
  return PeerWriter().utf(title).i16(id).take();
}

Buf playerPanel(const PeerPanel& p) {
  PeerWriter w;
  w.i32(p.charId).utf(p.name).i16(p.head).i8(p.gender).i8(p.classId).u8(p.pk);
  w.i32(p.hp).i32(p.maxHp).i32(p.mp).i32(p.maxMp).i8(p.speed);
  w.i16(p.resFire).i16(p.resIce).i16(p.resWind).i32(p.dame).i32(p.dameDown);
  w.i16(p.exactly).i16(p.miss).i16(p.fatal).i16(p.reactDame).i16(p.sysUp).i16(p.sysDown);
  w.u8(p.level).i16(p.unused).utf(p.clan);
  // The role byte exists only when there is a clan name, so a reader must test the name before
  // reading on.
  if (!p.clan.empty()) w.u8(p.clanRole);
  // Both lists are written at the length they have, without a count or padding. A caller that
  // replaces them must keep the default sizes, 11 and 5, or all that follows shifts.
  for (int v : p.points) w.i16(v);
  for (int v : p.counters) w.i8(v);
  // Always writes 3 blocks of 16 slots, whatever p.blocks holds. Missing blocks and entries become
  // empty slots, and extra ones are dropped; with no blocks at all, 48 ids of -1 are written.
  for (size_t b = 0; b < 3; ++b) {
    // A named empty vector lets the conditional below bind a reference to either one instead of
    // copying a block.
    const std::vector<PeerWorn> none;
    const auto& block = b < p.blocks.size() ? p.blocks[b] : none;
    for (size_t i = 0; i < 16; ++i) {
      const PeerWorn e = i < block.size() ? block[i] : PeerWorn{};
      w.i16(e.templateId);
      // An empty slot is its id alone, so a slot's length depends on the sign of that id.
      if (e.templateId >= 0) w.i8(e.upgrade).i8(e.sys);
    }
  }
  return w.take();
}

Buf ranking(const std::vector<std::tuple<std::string, int, std::string>>& rows,
            std::optional<int> count) {
  PeerWriter w;
  w.u8(count.value_or(static_cast<int>(rows.size())));
  for (const auto& [name, rank, text] : rows) w.utf(name).i32(rank).utf(text);
  return w.take();
}

// The monster template and the map are written as unsigned bytes, so both must lie in 0 to 255;
// the two counts have 32 bits each.
Buf taskOrder(int taskId, int count, int maxCount, const std::string& name,
              const std::string& description, int killId, int mapId) {
  return PeerWriter()
      .i8(taskId)
      .i32(count)
      .i32(maxCount)
      .utf(name)
      .utf(description)
      .u8(killId)
      .u8(mapId)
      .take();
}

}  // namespace qel::peer::kit
