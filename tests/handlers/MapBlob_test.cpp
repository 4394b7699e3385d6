// The map blob reader: map names, NPC templates with their menus, monster templates, the texts'
// decoding, and where a blob that ends early or holds a bad count leaves the three tables.
#include <gtest/gtest.h>

#include "handlers/GameDataTestSupport.h"
#include "platform/Log.h"

namespace qel {
namespace {

using peer::Buf;
using peer::MapBlob;

// Each case builds a MapBlob, sends its bytes through the reader and then looks at the map name,
// NPC and monster tables, which are shared state that a second reading replaces.
class MapBlobTest : public test::GameDataTest {
 protected:
  // Three outcomes are told apart: true for a blob read to its end, false for one that ends early
  // or holds a malformed text, and a GameError for a bad count.
  static bool read(const Buf& blob) {
    ByteReader r(test::toBytes(blob));
    return Controller::readMapBlob(r);
  }
  // Holds the awkward values on purpose: an empty map name, a character beyond U+FFFF, an empty
  // menu row, an NPC without a menu, and 70000, which does not fit in 16 bits.
  static MapBlob small() {
    MapBlob m;
    m.version = 3;
    m.mapNames = {"Làng Tone", "", "Trường 𝄞"};
    m.npcs = {{"Ông già", 11, 1, -1, {{"Nói chuyện", "Mua"}, {}}, {}, {}},
              {"Kẻ lạ", 0, 0, 0, {}, {}, {}}};
    m.mobs = {{0, "Thỏ", 100, 20, 1}, {4, "Cáo", 70000, 255, 0}};
    return m;
  }
  // The names and NPCs of small(), with one monster before the cut.
  static Buf cutInsideSecondMonster() {
    MapBlob m = small();
    Buf b = m.build();
    // Three bytes less leave the last monster's name whole but not its hp, so the reader stops
    // between the two.
    b.resize(b.size() - 3);
    return b;
  }
};

TEST_F(MapBlobTest, EveryFieldReachesItsTable) {
  for (const MapBlob& m : {small(), peer::standInData().map}) {
    LogCapture log;
    EXPECT_TRUE(read(m.build()));
    test::expectMapTables(m);
    EXPECT_EQ(log.out(), std::to_string(m.mobs.size()) + "\n");
    EXPECT_EQ(log.err(), "");
  }
  // The tables now come from the second blob of the loop. Frames and splash indexes are not part
  // of a map blob, so a new template has them empty and zero.
  const auto& mob = *Mob::st().arrMobTemplate[1];
  EXPECT_TRUE(mob.frameChar[3].empty());
  EXPECT_EQ(mob.indexSplash, (std::array<int8_t, 4>{}));
}

TEST_F(MapBlobTest, AnEmptyBlobLeavesThreeEmptyTablesAndPrintsZero) {
  // Fills the tables first, so that finding them empty below proves that they were replaced.
  read(small().build());
  MapBlob empty;
  empty.version = 8;
  LogCapture log;
  EXPECT_TRUE(read(empty.build()));
  EXPECT_EQ(log.out(), "0\n");
  EXPECT_EQ(GameScr::st().vcMap, 8);
  EXPECT_TRUE(TileMap::st().mapNames.empty());
  EXPECT_TRUE(Npc::st().arrNpcTemplate.empty());
  EXPECT_TRUE(Mob::st().arrMobTemplate.empty());
}

TEST_F(MapBlobTest, TheMapCountIsUnsignedTheOtherCountsSigned) {
  MapBlob m;
  // Read as a signed byte, 200 would be -56; all 200 names must arrive.
  m.mapNames.assign(200, "x");
  EXPECT_TRUE(read(m.build()));
  EXPECT_EQ(TileMap::st().mapNames.size(), 200u);

  struct Case {
    const char* what;
    void (*bad)(MapBlob&);
  } cases[] = {
      {"NPC count 200", [](MapBlob& b) { b.npcCount = 200; }},
      {"menu row count", [](MapBlob& b) { b.npcs[0].rowCount = -1; }},
      {"menu text count",
       [](MapBlob& b) {
         // Spoils the count of the second row: as a signed byte 130 is -126.
         b.npcs[0].textCounts = {std::nullopt, 130};
       }},
      {"monster count 32768", [](MapBlob& b) { b.mobCount = 32768; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MapBlob b = small();
    k.bad(b);
    LogCapture log;
    EXPECT_THROW(read(b.build()), GameError);
    EXPECT_EQ(TileMap::st().mapNames, small().mapNames);  // replaced before the failure
    // The monster count is printed at the end of a complete reading, so a failed one prints
    // nothing.
    EXPECT_EQ(log.out(), "");
  }
}

TEST_F(MapBlobTest, MenusKeepEmptyRowsAndEmptyMenus) {
  MapBlob m = small();
  m.npcs[0].menu = {{}, {"a"}, {}};
  m.npcs[1].menu = {};
  EXPECT_TRUE(read(m.build()));
  const auto& npcs = Npc::st().arrNpcTemplate;
  EXPECT_EQ(npcs[0]->menu, (std::vector<std::vector<std::string>>{{}, {"a"}, {}}));
  EXPECT_TRUE(npcs[1]->menu.empty());
}

TEST_F(MapBlobTest, TextsDecodeAsModifiedUtf8) {
  struct Case {
    const char* what;
    std::string text;  // bytes as sent
    // The byte numbers follow the decoder's own counting. A bad two-byte sequence names the
    // position after it (lead at 0, so 2), a bad three-byte one names its last byte (lead at 1, so
    // 3), and a bad lead names itself.
    std::string got;   // the text read, or the failure printed
    bool whole;
  } cases[] = {
      {"an over-long NUL", std::string("\xC0\x80", 2), std::string(1, '\0'), true},
      {"a NUL written by the kit", std::string("a\0b", 3), std::string("a\0b", 3), true},
      {"a character beyond U+FFFF", "𝄞", "𝄞", true},
      {"a three-byte sequence cut by the count", "\xE1\x80",
       "malformed input: partial character at end", false},
      {"a two-byte sequence without its continuation", "\xC3\x41", "malformed input around byte 2",
       false},
      {"a three-byte sequence with a bad last byte", "a\xE1\x80\x41",
       "malformed input around byte 3", false},
      {"a continuation byte as lead", "ab\x80", "malformed input around byte 2", false},
      {"a four-byte lead", "\xF0\x41", "malformed input around byte 0", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MapBlob m = small();
    // The second text shows whether reading goes on after a bad first one.
    m.npcs[0].menu = {{k.text, "after"}};
    LogCapture log;
    EXPECT_EQ(read(m.build()), k.whole);
    const auto& menu = Npc::st().arrNpcTemplate[0]->menu;
    if (k.whole) {
      EXPECT_EQ(menu[0][0], k.got);
      EXPECT_EQ(log.err(), "");
    } else {
      EXPECT_TRUE(log.errHas(k.got)) << log.err();
      EXPECT_EQ(menu[0], (std::vector<std::string>{"", ""}));  // nothing after it is read
      // The table gets its full size before the entries are read, so an NPC that was not reached
      // is a null slot, which users of the table can meet after a failed reading.
      EXPECT_EQ(Npc::st().arrNpcTemplate[1], nullptr);
      EXPECT_EQ(log.out(), "");
    }
  }
}

TEST_F(MapBlobTest, ABlobCutInsideTheMonstersKeepsWhatWasRead) {
  // Other data goes in first, so that leftovers of an earlier blob would show up in the checks.
  read(peer::standInData().map.build());
  LogCapture log;
  EXPECT_FALSE(read(cutInsideSecondMonster()));
  EXPECT_EQ(log.out(), "");  // no count line
  EXPECT_TRUE(log.errHas("end of data"));
  EXPECT_EQ(TileMap::st().mapNames, small().mapNames);
  EXPECT_EQ(Npc::st().arrNpcTemplate.size(), 2u);
  const auto& mobs = Mob::st().arrMobTemplate;
  ASSERT_EQ(mobs.size(), 2u);
  EXPECT_EQ(mobs[0]->name, "Thỏ");
  ASSERT_TRUE(mobs[1]);
  EXPECT_EQ(mobs[1]->name, "Cáo");  // the half-read entry keeps the fields read so far
  EXPECT_EQ(mobs[1]->hp, 0);
}

TEST_F(MapBlobTest, ASecondReadingStartsFreshTemplates) {
  read(small().build());
  auto first = Mob::st().arrMobTemplate[0];
  first->typeFly = 1;
  first->frameChar[0] = {1, 2};
  read(small().build());
  auto second = Mob::st().arrMobTemplate[0];
  // The first template is still held here, so its address cannot be reused and the comparison is
  // reliable.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->typeFly, 0);
  EXPECT_TRUE(second->frameChar[0].empty());
}

}  // namespace
}  // namespace qel
