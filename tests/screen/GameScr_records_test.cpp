// The drawing tables read from the records cut from the data blob: "xq_effect", "xq_arrow",
// "xq_skill" and "xq_part", and what a missing or damaged record leaves.
#include <gtest/gtest.h>

#include "host/HostTestSupport.h"
#include "peer/Blobs.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "world/Arrowpaint.h"
#include "world/EffectCharPaint.h"
#include "world/NClass.h"
#include "world/Part.h"
#include "world/SkillPaint.h"

namespace qel {
namespace {

using peer::Buf;
using peer::PeerEffectPaint;
using peer::PeerSkillPaint;

void save(const char* name, const Buf& b) {
  RMS::saveRMS(name, Bytes(b.begin(), b.end()));
}

// Classes holding n1 and n2 skill templates: sks is n1 + n2 long.
void classes(size_t n1, size_t n2) {
  auto& c = GameScr::st().nClasss;
  c = {std::make_shared<NClass>(), nullptr, std::make_shared<NClass>()};
  c[0]->skillTemplates.resize(n1);
  c[2]->skillTemplates.resize(n2);
}

class DrawingRecordsTest : public test::SlotTest {};

TEST_F(DrawingRecordsTest, EffectsKeepTheirFramesInRecordOrder) {
  std::vector<PeerEffectPaint> effects;
  for (int i = 0; i < 62; ++i) effects.push_back({100 + i, {{7, -3, 4}, {8, 127, -128}}, {}});
  effects[21].frames = {};
  save("xq_effect", peer::effectRecord(effects));
  GameScr::readEfect();
  const auto& efs = GameScr::st().efs;
  ASSERT_EQ(efs.size(), 62u);
  EXPECT_EQ(efs[61]->idEf, 161);
  ASSERT_EQ(efs[53]->arrEfInfo.size(), 2u);
  const auto& f = *efs[53]->arrEfInfo[1];
  EXPECT_EQ((std::array<int, 3>{f.idImg, f.dx, f.dy}), (std::array<int, 3>{8, 127, -128}));
  EXPECT_TRUE(efs[21]->arrEfInfo.empty());

  // Cut inside effect 1's frames: effect 1 keeps what was read, the later slots stay empty.
  Buf cut = peer::effectRecord(effects);
  cut.resize(2 + 11 + 3 + 4 + 2);
  save("xq_effect", cut);
  LogCapture log;
  GameScr::readEfect();
  EXPECT_TRUE(log.errHas("GameScr.readEfect"));
  ASSERT_EQ(efs.size(), 62u);
  ASSERT_EQ(efs[1]->arrEfInfo.size(), 2u);
  EXPECT_EQ(efs[1]->arrEfInfo[1]->idImg, 8);
  EXPECT_EQ(efs[1]->arrEfInfo[1]->dx, 0);
  EXPECT_EQ(efs[2], nullptr);
}

TEST_F(DrawingRecordsTest, AMissingRecordOrNegativeCountKeepsTheOldTable) {
  save("xq_effect", peer::effectRecord({{1, {}, {}}}));
  save("xq_arrow", peer::arrowRecord({{7, 1, 2, 3}}));
  GameScr::readEfect();
  GameScr::readArrow();
  struct Case {
    const char* what;
    const char* record;
    std::optional<Buf> bytes;  // none: missing
  } cases[] = {
      {"effects missing", "xq_effect", std::nullopt},
      {"effects with count -1", "xq_effect", peer::effectRecord({}, -1)},
      {"effects without their count", "xq_effect", Buf{0}},
      {"arrows missing", "xq_arrow", std::nullopt},
      {"arrows with count -1", "xq_arrow", peer::arrowRecord({}, -1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.bytes)
      save(k.record, *k.bytes);
    else
      RMS::deleteRMS(k.record);
    LogCapture log;
    GameScr::readEfect();
    GameScr::readArrow();
    EXPECT_EQ(GameScr::st().efs.size(), 1u);
    EXPECT_EQ(GameScr::st().arrowPaints.size(), 1u);
    EXPECT_TRUE(log.errHas(k.record == std::string("xq_effect") ? "GameScr.readEfect"
                                                                : "GameScr.readArrow"));
    save("xq_effect", peer::effectRecord({{1, {}, {}}}));
    save("xq_arrow", peer::arrowRecord({{7, 1, 2, 3}}));
  }
  // A count of 0 gives an empty table; an effect with a negative frame count has no frames.
  save("xq_effect", peer::effectRecord({}));
  GameScr::readEfect();
  EXPECT_TRUE(GameScr::st().efs.empty());
  save("xq_effect", peer::effectRecord({{4, {}, -2}, {5, {}, {}}}));
  GameScr::readEfect();
  ASSERT_EQ(GameScr::st().efs.size(), 2u);
  EXPECT_TRUE(GameScr::st().efs[0]->arrEfInfo.empty());
  EXPECT_EQ(GameScr::st().efs[1], nullptr);
}

TEST_F(DrawingRecordsTest, ArrowsAreKeptByPositionWhateverTheirId) {
  Buf b = peer::arrowRecord({{7, 10, 11, 12}, {-3, -1, 0, 32767}});
  b.push_back(9);  // trailing bytes change nothing
  save("xq_arrow", b);
  GameScr::readArrow();
  const auto& a = GameScr::st().arrowPaints;
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0]->imgId, (std::array<int, 3>{10, 11, 12}));
  EXPECT_EQ(a[1]->imgId, (std::array<int, 3>{-1, 0, 32767}));
}

TEST_F(DrawingRecordsTest, SkillDrawingsLandAtTheirTemplateIds) {
  PeerSkillPaint one{3, 30, 99, {{1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 3, -11, -12}}, {}};
  PeerSkillPaint again{3, 31, 0, {}, {{2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}}};
  PeerSkillPaint last{4, 40, 0, {}, {}};
  classes(2, 3);
  save("xq_skill", peer::skillPaintRecord({one, again, last}));
  GameScr::readSkill();
  const auto& sks = GameScr::st().sks;
  ASSERT_EQ(sks.size(), 5u);
  EXPECT_EQ(sks[0], nullptr);
  EXPECT_EQ(sks[3]->id, 31);  // the later entry replaces the earlier
  ASSERT_EQ(sks[3]->skillfly.size(), 1u);
  EXPECT_EQ(sks[3]->skillfly[0]->status, 2);
  EXPECT_TRUE(sks[3]->skillStand.empty());
  EXPECT_EQ(sks[4]->id, 40);

  save("xq_skill", peer::skillPaintRecord({one}));
  GameScr::readSkill();
  const auto& step = *GameScr::st().sks[3]->skillStand[0];
  EXPECT_EQ((std::array<int, 13>{step.status, step.effS0Id, step.e0dx, step.e0dy, step.effS1Id,
                                 step.e1dx, step.e1dy, step.effS2Id, step.e2dx, step.e2dy,
                                 step.arrowId, step.adx, step.ady}),
            (std::array<int, 13>{1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 3, -11, -12}));

  // A template id equal to the table's length stops the reading; what came before stays.
  save("xq_skill", peer::skillPaintRecord({last, {5, 50, 0, {}, {}}, one}));
  LogCapture log;
  GameScr::readSkill();
  EXPECT_TRUE(log.errHas("GameScr.readSkill"));
  EXPECT_EQ(GameScr::st().sks[4]->id, 40);
  EXPECT_EQ(GameScr::st().sks[3], nullptr);

  // A count of 0 leaves every position empty; without classes the table stays as it was.
  save("xq_skill", peer::skillPaintRecord({}));
  GameScr::readSkill();
  EXPECT_EQ(GameScr::st().sks, std::vector<std::shared_ptr<SkillPaint>>(5));
  save("xq_skill", peer::skillPaintRecord({last}));
  GameScr::readSkill();
  GameScr::st().nClasss.clear();
  save("xq_skill", peer::skillPaintRecord({}));
  GameScr::readSkill();
  EXPECT_EQ(GameScr::st().sks[4]->id, 40);
}

TEST_F(DrawingRecordsTest, ABadPartRecordIsPrintedAndKeepsTheParts) {
  save("xq_part",
       peer::partRecord({{3, {{1, 2, 3}, {4, 5, 6}}}, {1, std::vector<std::array<int, 3>>(18)}}));
  GameScr::readPart();
  ASSERT_EQ(GameScr::st().parts.size(), 2u);
  EXPECT_EQ(GameScr::st().parts[0]->pi.size(), 2u);
  EXPECT_EQ(GameScr::st().parts[1]->pi.size(), 18u);
  {
    LogCapture log;
    save("xq_part", peer::partRecord({}, -1));
    GameScr::readPart();
    EXPECT_TRUE(log.errHas("GameScr.readPart"));
    EXPECT_EQ(GameScr::st().parts.size(), 2u);
  }
  // Past the count the new table stays, filled up to the failing part: one ending early (its
  // second image begun), then one of an unknown kind after a whole part.
  {
    LogCapture log;
    save("xq_part", Buf{0, 2, 3, 0, 7, 1, 2, 0});
    GameScr::readPart();
    EXPECT_TRUE(log.errHas("GameScr.readPart"));
    const auto& parts = GameScr::st().parts;
    ASSERT_EQ(parts.size(), 2u);
    ASSERT_TRUE(parts[0] && parts[0]->pi.size() == 2u && parts[0]->pi[0]);
    EXPECT_EQ(parts[0]->pi[0]->id, 7);
    EXPECT_FALSE(parts[1]);
  }
  {
    LogCapture log;
    save("xq_part", Buf{0, 2, 3, 0, 7, 1, 2, 0, 8, 1, 2, 4});
    GameScr::readPart();
    EXPECT_TRUE(log.errHas("GameScr.readPart"));
    const auto& parts = GameScr::st().parts;
    ASSERT_EQ(parts.size(), 2u);
    ASSERT_TRUE(parts[0] && parts[0]->pi.size() == 2u && parts[0]->pi[1]);
    EXPECT_EQ(parts[0]->pi[1]->id, 8);
    ASSERT_TRUE(parts[1]);
    EXPECT_TRUE(parts[1]->pi.empty());
  }
  RMS::deleteRMS("xq_part");
  LogCapture log;
  GameScr::readPart();
  EXPECT_TRUE(log.errHas("missing record xq_part"));
}

}  // namespace
}  // namespace qel
