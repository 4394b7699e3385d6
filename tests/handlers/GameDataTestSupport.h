/*
 * Feeds game-data payloads to the dispatcher on a bound slot and compares what the slot holds
 * afterwards with the blob description the payload was built from. A test sends a message through
 * the fixture, may drain the outgoing queue to see which requests it caused, then passes the blob
 * to the matching free function. Those functions read the slot's shared state, so they must run
 * while the slot is bound and after the message was handled. Expected values are cast to the width
 * the client stores, so a blob may give them as wider or unsigned numbers.
 */
#pragma once
// A slot ready for the game-data messages: its canvas object, a temporary home for the records,
// the messages handled through the dispatcher as the reader thread does, the requests it queued
// decoded by the scripted server's own reader, and checks that the tables a reader built hold
// what the test kit's blob said, field by field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/HostTestSupport.h"
#include "net/SendQueue.h"
#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/LoginRoad.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "world/Effect.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplates.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Skills.h"
#include "world/TileMap.h"

namespace qel::test {

inline Bytes toBytes(const peer::Buf& b) {
  return Bytes(b.begin(), b.end());
}
// The payload starts after the command; for a family command its first byte is therefore the
// sub-command.
inline MessagePtr inbound(int command, const peer::Buf& payload) {
  return std::make_shared<Message>(command, toBytes(payload));
}

class GameDataTest : public SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    // Only the canvas object is made here: unlike prepareGameSlot, nothing loads pictures, sets
    // the language or seeds the world, so a test that needs those must do it itself.
    canvas().instance = std::make_shared<GameCanvas>();
  }

  // One message of the command, through the dispatcher.
  static void handle(int command, const peer::Buf& payload) {
    // Each message gets a fresh Controller, so whatever must last from one message to the next has
    // to live in the slot's state. The dispatcher catches a handler's failure, so a broken payload
    // shows up in the tables or the log and not as an exception here.
    Controller().onMessage(inbound(command, payload));
  }
  static void notMap(const peer::Buf& payload) { handle(-28, payload); }

  // The kinds of the requests queued since the last call (the queue is emptied).
  static std::vector<std::string> sentKinds() {
    std::vector<std::string> kinds;
    // A null message marks the empty queue and ends the loop; kinds come out in queue order, and a
    // request queued twice is listed twice.
    while (MessagePtr m = SendQueue::gI().pollFirst()) {
      peer::ClientFrame f;
      f.command = m->command;
      // Kept in a local so that begin and end come from the same container.
      Bytes data = m->getData();
      f.payload.assign(data.begin(), data.end());
      kinds.push_back(peer::decodeRequest(f).kind);
    }
    return kinds;
  }
  // A record's bytes (empty when missing) and whether it is there, of any kind (read with the
  // larger bound, which takes every record these tests write).
  static Bytes record(const char* name) {
    return RMS::loadRMS(name, RMS::Kind::data).value_or(Bytes{});
  }
  // Tells a missing record from one stored without bytes, which record() would both give as empty.
  static bool hasRecord(const char* name) {
    return RMS::loadRMS(name, RMS::Kind::data).has_value();
  }
};

// ---------------------------------------------------------------- tables against their blobs

inline void expectDataTables(const peer::DataBlob& d) {
  const auto& s = GameScr::st();
  // The version is kept as a signed byte: 200 in the blob is expected as -56.
  EXPECT_EQ(s.vcData, static_cast<int8_t>(d.version));
  // The loaded value is an optional, so a missing record fails the comparison even where the
  // blob's range is empty.
  for (size_t i = 0; i < d.ranges.size(); ++i)
    EXPECT_EQ(RMS::loadRMS(peer::DataBlob::kRanges[i], RMS::Kind::data), toBytes(d.ranges[i].bytes))
        << peer::DataBlob::kRanges[i];
  // Both sizes are asserted before the loop indexes the two tables. A failed ASSERT leaves only
  // this function; the calling test runs on.
  ASSERT_EQ(s.tasks.size(), d.quests.size());
  ASSERT_EQ(s.mapTasks.size(), d.quests.size());
  for (size_t q = 0; q < d.quests.size(); ++q) {
    // The blob pairs each step with its map, while the client keeps two parallel arrays: steps (3,
    // 22) and (4, 5) are expected as {3, 4} and {22, 5}.
    Bytes steps, maps;
    for (auto [step, map] : d.quests[q].steps) {
      steps.push_back(static_cast<int8_t>(step));
      maps.push_back(static_cast<int8_t>(map));
    }
    EXPECT_EQ(s.tasks[q], steps) << "quest " << q;
    EXPECT_EQ(s.mapTasks[q], maps) << "quest " << q;
  }
  EXPECT_EQ(s.exps, d.exps);
  // The order must match d.tables and kTables, since the three are paired by index alone; a table
  // added to the blob needs its pointer here at the same position.
  const std::vector<int>* tables[] = {
      &s.crystals,      &s.upClothe,     &s.upAdorn,       &s.upWeapon, &s.coinUpCrystals,
      &s.coinUpClothes, &s.coinUpAdorns, &s.coinUpWeapons, &s.goldUps,  &s.maxPercents};
  for (size_t t = 0; t < d.tables.size(); ++t)
    EXPECT_EQ(*tables[t], std::vector<int>(d.tables[t].values.begin(), d.tables[t].values.end()))
        << peer::DataBlob::kTables[t];
  const auto& effects = Effect::st().effTemplates;
  ASSERT_EQ(effects.size(), d.effects.size());
  for (size_t i = 0; i < effects.size(); ++i) {
    ASSERT_TRUE(effects[i]) << i;
    // An effect's id comes from the blob and need not equal its position, unlike the NPC, mob and
    // item ids checked below.
    EXPECT_EQ(effects[i]->id, static_cast<int8_t>(d.effects[i].id)) << i;
    EXPECT_EQ(effects[i]->type, static_cast<int8_t>(d.effects[i].type)) << i;
    EXPECT_EQ(effects[i]->iconId, static_cast<int16_t>(d.effects[i].iconId)) << i;
  }
}

inline void expectMapTables(const peer::MapBlob& m) {
  EXPECT_EQ(GameScr::st().vcMap, static_cast<int8_t>(m.version));
  EXPECT_EQ(TileMap::st().mapNames, m.mapNames);
  const auto& npcs = Npc::st().arrNpcTemplate;
  ASSERT_EQ(npcs.size(), m.npcs.size());
  for (size_t i = 0; i < npcs.size(); ++i) {
    ASSERT_TRUE(npcs[i]) << i;
    // The id is expected to be the entry's position, so the order of the blob's list matters.
    EXPECT_EQ(npcs[i]->npcTemplateId, static_cast<int>(i));
    EXPECT_EQ(npcs[i]->name, m.npcs[i].name);
    EXPECT_EQ(npcs[i]->headId, static_cast<int16_t>(m.npcs[i].headId));
    EXPECT_EQ(npcs[i]->bodyId, static_cast<int16_t>(m.npcs[i].bodyId));
    EXPECT_EQ(npcs[i]->legId, static_cast<int16_t>(m.npcs[i].legId));
    EXPECT_EQ(npcs[i]->menu, m.npcs[i].menu);
  }
  const auto& mobs = Mob::st().arrMobTemplate;
  ASSERT_EQ(mobs.size(), m.mobs.size());
  for (size_t i = 0; i < mobs.size(); ++i) {
    ASSERT_TRUE(mobs[i]) << i;
    EXPECT_EQ(mobs[i]->mobTemplateId, static_cast<int16_t>(i));
    EXPECT_EQ(mobs[i]->type, static_cast<int8_t>(m.mobs[i].type));
    EXPECT_EQ(mobs[i]->name, m.mobs[i].name);
    EXPECT_EQ(mobs[i]->hp, m.mobs[i].hp);
    // Range and speed are unsigned bytes, so 200 stays 200, where the signed type above would turn
    // it into -56.
    EXPECT_EQ(mobs[i]->rangeMove, static_cast<uint8_t>(m.mobs[i].rangeMove));
    EXPECT_EQ(mobs[i]->speed, static_cast<uint8_t>(m.mobs[i].speed));
  }
}

// The classes, templates and levels of the blob; every level also in the skill table (the
// blob's skill ids differ).
inline void expectSkillTables(const peer::SkillBlob& b) {
  const auto& s = GameScr::st();
  EXPECT_EQ(s.vcSkill, static_cast<int8_t>(b.version));
  ASSERT_EQ(s.sOptionTemplates.size(), b.optionTemplates.size());
  for (size_t i = 0; i < b.optionTemplates.size(); ++i) {
    ASSERT_TRUE(s.sOptionTemplates[i]);
    EXPECT_EQ(s.sOptionTemplates[i]->id, static_cast<int>(i));
    EXPECT_EQ(s.sOptionTemplates[i]->name, b.optionTemplates[i]);
  }
  ASSERT_EQ(s.nClasss.size(), b.classes.size());
  for (size_t c = 0; c < b.classes.size(); ++c) {
    const auto& k = *s.nClasss[c];
    EXPECT_EQ(k.classId, static_cast<int>(c));
    EXPECT_EQ(k.name, b.classes[c].name);
    ASSERT_EQ(k.skillTemplates.size(), b.classes[c].templates.size());
    for (size_t t = 0; t < k.skillTemplates.size(); ++t) {
      const auto& got = k.skillTemplates[t];
      const auto& want = b.classes[c].templates[t];
      EXPECT_EQ(got->id, static_cast<int8_t>(want.id));
      EXPECT_EQ(got->name, want.name);
      EXPECT_EQ(got->maxPoint, static_cast<int8_t>(want.maxPoint));
      EXPECT_EQ(got->type, static_cast<int8_t>(want.type));
      EXPECT_EQ(got->iconId, static_cast<int16_t>(want.iconId));
      ASSERT_EQ(got->skills.size(), want.levels.size());
      for (size_t l = 0; l < got->skills.size(); ++l) {
        const auto& k2 = got->skills[l];
        const auto& w = want.levels[l];
        // The link back to the template is weak and must lead to this very object, not to an equal
        // copy.
        EXPECT_EQ(k2->template_.lock(), got);
        EXPECT_EQ(k2->skillId, static_cast<int16_t>(w.skillId));
        EXPECT_EQ(k2->point, static_cast<int8_t>(w.point));
        EXPECT_EQ(k2->level, static_cast<int8_t>(w.level));
        EXPECT_EQ(k2->manaUse, static_cast<int16_t>(w.manaUse));
        EXPECT_EQ(k2->coolDown, w.coolDown);
        EXPECT_EQ(k2->dx, static_cast<int16_t>(w.dx));
        EXPECT_EQ(k2->dy, static_cast<int16_t>(w.dy));
        EXPECT_EQ(k2->maxFight, static_cast<int8_t>(w.maxFight));
        // The blob has no value for these two; a freshly read skill starts as unused and not
        // blocked.
        EXPECT_EQ(k2->lastTimeUseThisSkill, 0);
        EXPECT_FALSE(k2->paintCanNotUseSkill);
        ASSERT_EQ(k2->options.size(), w.options.size());
        for (size_t o = 0; o < w.options.size(); ++o) {
          EXPECT_EQ(k2->options[o]->param, static_cast<int16_t>(w.options[o].first));
          // An option is a pair of parameter and template index: (50, 2) means parameter 50 with
          // the third option template. Pointers are compared, so the level must share the template
          // in the table; at() throws on an index outside it.
          EXPECT_EQ(k2->options[o]->optionTemplate,
                    s.sOptionTemplates.at(static_cast<size_t>(w.options[o].second)));
          EXPECT_EQ(k2->options[o]->optionString, "");
        }
        // The lookup must return the same object the class tree holds, so that a change made
        // through one is seen through the other.
        EXPECT_EQ(Skills::get(k2->skillId), k2);
      }
    }
  }
}

inline void expectItemTables(const peer::ItemBlob& b) {
  const auto& s = GameScr::st();
  EXPECT_EQ(s.vcItem, static_cast<int8_t>(b.version));
  ASSERT_EQ(s.iOptionTemplates.size(), b.options.size());
  for (size_t i = 0; i < b.options.size(); ++i) {
    ASSERT_TRUE(s.iOptionTemplates[i]);
    EXPECT_EQ(s.iOptionTemplates[i]->id, static_cast<int>(i));
    EXPECT_EQ(s.iOptionTemplates[i]->name, b.options[i].name);
    EXPECT_EQ(s.iOptionTemplates[i]->type, static_cast<int8_t>(b.options[i].type));
  }
  for (size_t i = 0; i < b.items.size(); ++i) {
    // Items are looked up one by one by id, which is the position in the blob; templates with ids
    // past the blob's last are not looked at.
    auto t = ItemTemplates::get(static_cast<int16_t>(i));
    ASSERT_TRUE(t) << i;
    const auto& w = b.items[i];
    EXPECT_EQ(t->id, static_cast<int16_t>(i));
    EXPECT_EQ(t->type, static_cast<int8_t>(w.type));
    EXPECT_EQ(t->gender, static_cast<int8_t>(w.gender));
    EXPECT_EQ(t->name, w.name);
    EXPECT_EQ(t->description, w.description);
    EXPECT_EQ(t->level, static_cast<int8_t>(w.level));
    EXPECT_EQ(t->iconID, static_cast<int16_t>(w.iconID));
    EXPECT_EQ(t->part, static_cast<int16_t>(w.part));
    // Any non-zero flag counts as true, so 2 is expected to read like 1.
    EXPECT_EQ(t->isUpToUp, w.upToUp != 0);
  }
}

}  // namespace qel::test
