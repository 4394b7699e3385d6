// The version check (-28 / -123), the four blob replies (-122 to -119) and the ready step: the
// lines printed, the requests queued in order, the records written, and the tables parsed from
// a reply and again from its record.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "handlers/GameDataTestSupport.h"
#include "platform/Log.h"
#include "platform/RecordWriter.h"
#include "world/EffectCharPaint.h"

namespace qel {
namespace {

using peer::blobPayload;
using peer::Buf;
using peer::versionCheckPayload;
using Kinds = std::vector<std::string>;

// The order the requests are queued in, the same as the order of the versions in a check. Tests
// compare whole lists with it, so a change of order fails them too.
const Kinds kAllFour = {"updateData", "updateMap", "updateSkill", "updateItem"};

// A test may change d on its way: blob() and checkStandIn() read it at each call, so a later reply
// or check carries the new version or contents.
class VersionsTest : public test::GameDataTest {
 protected:
  // Stand-in data, with a small item blob.
  peer::StandInData d = peer::standInData(30);

  // Builds the payload afresh from d. Any sub but -122, -121 and -120 gives the item blob, so -119
  // takes the default branch.
  Buf blob(int sub) const {
    switch (sub) {
      case -122: return d.data.build();
      case -121: return d.map.build();
      case -120: return d.skill.build();
      default: return d.item.build();
    }
  }
  void reply(int sub) { notMap(blobPayload(sub, blob(sub))); }
  void check(int data, int map, int skill, int item) {
    notMap(versionCheckPayload(data, map, skill, item));
  }
  void checkStandIn() { check(d.data.version, d.map.version, d.skill.version, d.item.version); }
  // A first login: the version check, then the four replies.
  void firstLogin() {
    checkStandIn();
    for (int sub : {-122, -121, -120, -119}) reply(sub);
    // sentKinds() takes the requests queued since its last call. Dropping the login's own here
    // lets a test's next call see only what came after.
    sentKinds();
  }
  // Empties the tables the three stored blobs fill.
  static void forgetTables() {
    // Only the tables go: the client's version fields and the records stay. The next check then
    // finds equal versions, and the tables can be filled again only from the records.
    auto& s = GameScr::st();
    s.tasks.clear();
    s.exps.clear();
    s.crystals.clear();
    s.iOptionTemplates.clear();
    Effect::st().effTemplates.clear();
    TileMap::st().mapNames.clear();
    Npc::st().arrNpcTemplate.clear();
    Mob::st().arrMobTemplate.clear();
  }
  // The text a check prints first, with the server's versions in vs and the client's in vc. With
  // vs[0] = 1 and vc[0] = 0 the first line is "****** DATA VERSION: Server 1 Client 0".
  static std::string versionLines(int vs[4], int vc[4]) {
    const char* what[] = {"DATA", "MAP", "SKILL", "ITEM"};
    std::string out;
    for (int i = 0; i < 4; ++i)
      out += std::string("****** ") + what[i] + " VERSION: Server " + std::to_string(vs[i]) +
             " Client " + std::to_string(vc[i]) + "\n";
    return out;
  }
};

TEST_F(VersionsTest, NothingStoredAsksForEveryBlobInOrderAndIsNotReady) {
  LogCapture log;
  check(1, 2, 3, 4);
  EXPECT_EQ(sentKinds(), kAllFour);
  int vs[] = {1, 2, 3, 4}, vc[] = {0, 0, 0, 0};
  // All four version lines come before the first load line. "Load client ok" is printed even here,
  // where no clientOk is queued, so that line is no sign of a ready client.
  EXPECT_EQ(log.out(),
            versionLines(vs, vc) + "Load data\nLoad map\nLoad skill\nLoad item\nLoad client ok\n");
  // A record that does not exist is the normal first start and gives no failure line.
  EXPECT_EQ(log.err(), "");
  const auto& s = GameScr::st();
  // Asking for a blob of another version leaves the held version alone. It becomes -1 only when a
  // blob that should have been usable is not.
  EXPECT_EQ(s.vcData, 0);
  EXPECT_EQ(s.vcSkill, 0);
}

TEST_F(VersionsTest, EachReplyIsParsedStoredAndTheLastOneMakesTheClientReady) {
  checkStandIn();
  sentKinds();
  // The skill reply is put last, out of the order of the requests, and is the one that must bring
  // clientOk: readiness hangs on all four versions, not on which reply comes last in the protocol.
  // Its blob has no record, hence the null name.
  struct Step {
    int sub;
    const char* line;
    const char* record;
    const char* versionRecord;
    int version;
  } steps[] = {
      {-122, "GET UPDATE_DATA ", "data", "dataVersion", d.data.version},
      {-121, "GET UPDATE_MAP ", "map", "mapVersion", d.map.version},
      {-119, "GET UPDATE_ITEM ", "item", "itemVersion", d.item.version},
      {-120, "GET UPDATE_SKILL ", nullptr, "skillVersion", d.skill.version},
  };
  for (const Step& k : steps) {
    SCOPED_TRACE(k.line);
    Buf b = blob(k.sub);
    LogCapture log;
    reply(k.sub);
    EXPECT_TRUE(log.outHas(k.line + std::to_string(b.size()) + " bytes\n"));
    if (k.record) {
      EXPECT_EQ(record(k.record), test::toBytes(b));  // byte for byte
    }
    // A version record is a single signed byte, written for each of the four replies.
    EXPECT_EQ(record(k.versionRecord), Bytes{static_cast<int8_t>(k.version)});
    EXPECT_EQ(sentKinds(), k.sub == -120 ? Kinds{"clientOk"} : Kinds{});
  }
  // Only the version of the skill blob is kept. That is why a later check asks for the blob again
  // even when the versions agree.
  EXPECT_FALSE(hasRecord("skill"));
  test::expectDataTables(d.data);
  test::expectMapTables(d.map);
  test::expectSkillTables(d.skill);
  test::expectItemTables(d.item);
  // The ready step read the drawing tables cut from the data blob.
  ASSERT_TRUE(GameScr::st().instance);
  EXPECT_EQ(GameScr::st().efs.size(), 64u);
  EXPECT_EQ(GameScr::st().efs[61]->idEf, 61);
  EXPECT_EQ(GameScr::st().arrowPaints.size(), 2u);
  EXPECT_TRUE(GameScr::st().sks.at(0));
}

TEST_F(VersionsTest, StoredBlobsAreParsedFromTheirRecordsAndOnlyTheSkillBlobIsAsked) {
  firstLogin();
  forgetTables();
  LogCapture log;
  checkStandIn();
  EXPECT_EQ(sentKinds(), Kinds{"updateSkill"});  // no clientOk yet
  // The skill version agreed, but there is no stored blob to parse, so the held version drops to
  // -1 and the client stays unready until the reply.
  EXPECT_EQ(GameScr::st().vcSkill, -1);
  // The same tables as from the replies, field by field.
  test::expectDataTables(d.data);
  test::expectMapTables(d.map);
  test::expectItemTables(d.item);
  EXPECT_EQ(log.err(), "");

  // The other three versions already match from their records, so this one reply completes the
  // set.
  reply(-120);
  EXPECT_EQ(sentKinds(), Kinds{"clientOk"});
}

TEST_F(VersionsTest, AMissingOrBadRecordCostsOnlyItsBlob) {
  // Each case spoils one record after a good login. The expected requests always hold updateSkill,
  // which has no record, and keep the usual order: updateSkill comes before updateItem but after
  // updateMap.
  struct Case {
    const char* what;
    const char* record;
    void (*spoil)(const char* record);
    Kinds asked;
  } cases[] = {
      {"map missing",
       "map",
       [](const char* r) { RMS::deleteRMS(r); },
       {"updateMap", "updateSkill"}},
      {"data cut short",
       "data",
       [](const char* r) {
         Bytes b = record(r);
         b.resize(b.size() - 1);
         RMS::saveRMS(r, b);
       },
       {"updateData", "updateSkill"}},
      {"data larger than a record holds",
       "data",
       [](const char* r) {
         Bytes b = record(r);
         // The record starts with the whole good blob and is one byte past the limit, so its size
         // is the only reason to refuse it.
         test::writeSparseRecord(r, std::string(b.begin(), b.end()), RMS::kDataRecordMaxBytes + 1);
       },
       {"updateData", "updateSkill"}},
      {"item cut inside a template",
       "item",
       [](const char* r) {
         Bytes b = record(r);
         b.resize(b.size() - 3);
         RMS::saveRMS(r, b);
       },
       {"updateSkill", "updateItem"}},
      {"map with a negative count",
       "map",
       [](const char* r) {
         peer::MapBlob bad;
         bad.version = 4;
         // A negative count must fail the parse, not pass as an empty list.
         bad.npcCount = -2;
         RMS::saveRMS(r, test::toBytes(bad.build()));
       },
       {"updateMap", "updateSkill"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new login in each pass writes good records and versions again, undoing the last case.
    // Spoiling has to come after it, since the replies write the records, and before the check,
    // which reads them.
    firstLogin();
    k.spoil(k.record);
    forgetTables();
    checkStandIn();
    EXPECT_EQ(sentKinds(), k.asked);
    const auto& s = GameScr::st();
    int8_t vc = std::string(k.record) == "map"    ? s.vcMap
                : std::string(k.record) == "data" ? s.vcData
                                                  : s.vcItem;
    // However the record was spoiled, the result is the same: -1, a version that differs from the
    // announced one and so has the blob asked for.
    EXPECT_EQ(vc, -1);
    // The other stored blobs were still parsed.
    if (std::string(k.record) != "data") test::expectDataTables(d.data);
    if (std::string(k.record) != "item") test::expectItemTables(d.item);
  }
}

// The version records are records of one value: each just past that bound is refused, with a
// line naming it, and its blob taken as of version 0, as with no record.
TEST_F(VersionsTest, AVersionRecordPastTheValueBoundIsRefused) {
  const uint64_t size = RMS::kValueRecordMaxBytes + 1;
  const std::pair<const char*, int8_t GameScrData::*> records[] = {
      {"dataVersion", &GameScrData::vcData},
      {"mapVersion", &GameScrData::vcMap},
      {"skillVersion", &GameScrData::vcSkill},
      {"itemVersion", &GameScrData::vcItem},
  };
  for (const auto& [name, version] : records) {
    SCOPED_TRACE(name);
    // The first byte is 5, so a record read in spite of its size would give version 5 and not the
    // 0 expected below.
    test::writeSparseRecord(name, "\x05", size);
    LogCapture log;
    // A new object reads the version records as it is made, so each pass sees its own record
    // without touching the slot's state.
    const GameScrData read;
    EXPECT_EQ(read.*version, 0);
    EXPECT_TRUE(log.errHas(test::tooLargeLine(name, size, RMS::kValueRecordMaxBytes))) << log.err();
    RMS::deleteRMS(name);
  }
}

TEST_F(VersionsTest, VersionsAreSignedBytesComparedForEquality) {
  firstLogin();
  // 200 does not fit a signed byte and becomes 200 - 256 = -56. The announced version wraps in the
  // same way, so the two are equal and the stored map is used.
  d.map.version = 200;
  reply(-121);
  EXPECT_EQ(record("mapVersion"), Bytes{-56});
  forgetTables();
  LogCapture log;
  checkStandIn();
  EXPECT_TRUE(log.outHas("****** MAP VERSION: Server -56 Client -56\n"));
  EXPECT_EQ(sentKinds(), Kinds{"updateSkill"});
  test::expectMapTables(d.map);
}

TEST_F(VersionsTest, AVersionCheckShorterThanFourBytesPrintsAndAsksNothing) {
  LogCapture log;
  // 0x85 is -123 as a signed byte, the sub-command, followed by three of the four versions. Each
  // is stored as it is read, so the first three fields change and vsItem stays 0.
  notMap({0x85, 1, 2, 3});
  EXPECT_EQ(log.out() + log.err(), "");
  EXPECT_TRUE(sentKinds().empty());
  const auto& s = GameScr::st();
  EXPECT_EQ(s.vsData, 1);
  EXPECT_EQ(s.vsMap, 2);
  EXPECT_EQ(s.vsSkill, 3);
  EXPECT_EQ(s.vsItem, 0);
}

TEST_F(VersionsTest, TwoChecksInARowAskForTheSkillBlobTwice) {
  firstLogin();
  checkStandIn();
  checkStandIn();
  // The first check leaves the held skill version at -1, so the second finds a difference and asks
  // again. A request still waiting for its reply does not hold back another.
  EXPECT_EQ(sentKinds(), (Kinds{"updateSkill", "updateSkill"}));
}

TEST_F(VersionsTest, AReplyOfAnotherVersionIsStoredAndNotReady) {
  check(8, 0, 0, 0);
  sentKinds();
  // The server announced 8, but the reply says 7. The client holds and stores the version found in
  // the blob, not the announced one.
  d.data.version = 7;
  reply(-122);
  EXPECT_EQ(GameScr::st().vcData, 7);
  EXPECT_EQ(record("data"), test::toBytes(d.data.build()));
  EXPECT_EQ(record("dataVersion"), Bytes{7});
  EXPECT_TRUE(sentKinds().empty());  // nothing until the next check
}

TEST_F(VersionsTest, AShortReplyIsNotKept) {
  for (int sub : {-122, -121, -120, -119}) {
    SCOPED_TRACE(sub);
    firstLogin();
    const char* recordOf[] = {"data", "map", "", "item"};
    const char* versionOf[] = {"dataVersion", "mapVersion", "skillVersion", "itemVersion"};
    // Turns the sub-command into an index of the arrays: -122 gives 0 and -119 gives 3.
    size_t i = static_cast<size_t>(sub + 122);
    Bytes kept = record(recordOf[i]);
    // Every version announced as -1 and held as -1 but this blob's: a ready test would pass
    // once the short reply set its -1.
    check(-1, -1, -1, -1);
    auto& s = GameScr::st();
    int8_t GameScrData::*fields[] = {&GameScrData::vcData, &GameScrData::vcMap,
                                     &GameScrData::vcSkill, &GameScrData::vcItem};
    for (size_t f = 0; f < 4; ++f)
      if (f != i) s.*fields[f] = -1;
    // If this field were -1 already, finding -1 at the end would prove nothing about the short
    // reply.
    ASSERT_NE(s.*fields[i], -1);
    sentKinds();
    Buf b = blob(sub);
    b.resize(b.size() - 1);
    LogCapture log;
    notMap(blobPayload(sub, b));
    EXPECT_TRUE(log.errHas("end of data"));
    // Both records still hold what the login wrote: nothing is saved until the whole blob has been
    // parsed.
    EXPECT_EQ(record(recordOf[i]), kept);
    EXPECT_EQ(record(versionOf[i]), (Bytes{static_cast<int8_t>(sub == -122   ? d.data.version
                                                               : sub == -121 ? d.map.version
                                                               : sub == -120 ? d.skill.version
                                                                             : d.item.version)}));
    EXPECT_EQ(s.*fields[i], -1);
    EXPECT_TRUE(sentKinds().empty());  // the ready step did not run
  }
}

TEST_F(VersionsTest, AReplyWithABadCountIsNotKeptAndAskedForAgain) {
  firstLogin();
  Bytes kept = record("map");
  peer::MapBlob bad = d.map;
  bad.version = 9;
  bad.npcCount = -1;
  LogCapture log;
  notMap(blobPayload(-121, bad.build()));
  EXPECT_EQ(log.err(), "");  // the family ends the case silently
  // Neither the 9 of the refused blob nor the version held before, but -1.
  EXPECT_EQ(GameScr::st().vcMap, -1);
  EXPECT_EQ(record("map"), kept);
  EXPECT_EQ(record("mapVersion"), Bytes{static_cast<int8_t>(d.map.version)});
  // The stored map is still good and of the announced version, yet it is asked for again, because
  // the held version is what the check compares.
  checkStandIn();
  EXPECT_EQ(sentKinds(), (Kinds{"updateMap", "updateSkill"}));
}

TEST_F(VersionsTest, TheVersionRecordFollowsItsBlobAndABlobOfAnotherVersionIsAskedAgain) {
  firstLogin();
  // Writes of the login that are still waiting must finish before the hook is set, or they would
  // appear in the list.
  RMS::flush();
  std::mutex m;
  std::vector<std::string> written;
  RecordWriter::setBeforeWrite([&](const std::filesystem::path& p) {
    std::lock_guard<std::mutex> g(m);
    written.push_back(p.filename().string());
  });
  reply(-121);
  reply(-120);
  // The flush has to come before the hook is removed, so that every write of the two replies is
  // listed.
  RMS::flush();
  RecordWriter::setBeforeWrite(nullptr);
  // The blob goes before its version, so a stop between the two writes cannot leave a new version
  // beside an old blob.
  EXPECT_EQ(written, (Kinds{"map", "mapVersion", "skillVersion"}));
  // All versions matched already, so each reply runs the ready step again and queues its own
  // clientOk.
  EXPECT_EQ(sentKinds(), (Kinds{"clientOk", "clientOk"}));

  // A version record that outlived its blob's write: the stored blob is of the old version.
  RMS::saveRMS("map", test::toBytes(d.map.build()));
  GameScr::st().vcMap = 9;
  // Held and announced are both 9, so the record is read. The version inside its blob is compared
  // as well, and the mismatch gives -1 and a new request.
  check(d.data.version, 9, d.skill.version, d.item.version);
  EXPECT_EQ(sentKinds(), (Kinds{"updateMap", "updateSkill"}));
  EXPECT_EQ(GameScr::st().vcMap, -1);
}

TEST_F(VersionsTest, TheReadyStepRunsWithoutItsDrawingRecords) {
  firstLogin();
  checkStandIn();  // parsing the stored data blob writes the drawing records again
  sentKinds();
  for (const char* r : {"xq_effect", "xq_arrow", "xq_skill"}) RMS::deleteRMS(r);
  // Emptied by hand, since the login filled it; otherwise old effects would hide that the read
  // failed.
  GameScr::st().efs.clear();
  LogCapture log;
  reply(-120);
  // The three failed reads cost a line each but do not keep clientOk back.
  EXPECT_EQ(sentKinds(), Kinds{"clientOk"});
  EXPECT_TRUE(log.errHas("GameScr.readEfect"));
  EXPECT_TRUE(log.errHas("GameScr.readArrow"));
  EXPECT_TRUE(log.errHas("GameScr.readSkill"));
  EXPECT_TRUE(GameScr::st().efs.empty());
}

TEST(VersionFieldsTest, ClientVersionsComeFromTheVersionRecordsAtFirstUse) {
  test::TempHome home;
  Slot slot(0);
  SlotScope scope(slot);
  // Only the first byte counts: the version is 5 and the second byte is ignored.
  RMS::saveRMS("dataVersion", Bytes{5, 1});
  RMS::saveRMS("mapVersion", Bytes{-56});
  RMS::saveRMS("itemVersion", Bytes{});
  // The first use of the slot's state reads the records, so the saves above have to come before
  // it.
  const auto& s = GameScr::st();
  EXPECT_EQ(s.vcData, 5);
  EXPECT_EQ(s.vcMap, -56);
  EXPECT_EQ(s.vcSkill, 0);  // missing
  EXPECT_EQ(s.vcItem, 0);   // empty
}

}  // namespace
}  // namespace qel
