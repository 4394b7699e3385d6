#pragma once
// A client in a real window on its way into the world against the scripted server: the road of
// one character into a map, the records a slot needs before it starts (the client variant, an
// empty body-part table, a stored map blob with one monster template) and the quick play with
// the choice of the first character.
#include <string>
#include <vector>

#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/LoginRoad.h"
#include "peer/WorldKit.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "ui/ClientWindowTest.h"
#include "ui/SelectCharScr.h"

namespace qel::test {

class WorldWindowTest : public ClientWindowTest {
 protected:
  static constexpr int kMap = 21;

  // The entry of map kMap (tile set 1) with the own character at (x, 72).
  static peer::kit::PeerMapEntry entryAt(const std::string& name, int x) {
    peer::kit::PeerMapEntry e;
    e.mapId = kMap;
    e.tileSet = 1;
    e.name = name;
    e.x = x;
    e.y = 72;
    return e;
  }
  // The server's road for one character: the list of the Ninja "Kiếm", the version check, a bare
  // own character, the entry e and a flat map file of w x h tiles for e's map.
  void oneCharacterRoad(const peer::kit::PeerMapEntry& e, int w = 8, int h = 6) {
    road.characters = {peer::PeerChar{0, "Kiếm", "Ninja", 12, 27, 15, 10, 9}};
    road.versionCheck = peer::kit::versionCheck(1, 1, 1, 1);
    road.ownChar = peer::kit::ownChar({});
    road.mapEntry = peer::kit::mapEntry(e);
    road.mapFiles[e.mapId] = peer::kit::mapFile(w, h, std::vector<int>(w * h, 1));
  }
  // The records of slot k, written before it starts.
  void storeWorldRecords(int k = 1) {
    beforeStart(
        [] {
          RMS::saveRMS("typeClient", Bytes{0});
          RMS::saveRMS("xq_part", Bytes{0, 0});
          // A stored map blob of the announced version, with the entry's monster template.
          peer::MapBlob map;
          map.mobs = {{0, "Quái", 100, 30, 0}};
          const peer::Buf blob = map.build();
          RMS::saveRMS("map", Bytes(blob.begin(), blob.end()));
          RMS::saveRMS("mapVersion", Bytes{static_cast<int8_t>(map.version)});
        },
        k);
  }
  // The skill data the server sends: one class with fight skill 5, which the own character (own,
  // given the skill) has.
  void oneFightSkill(peer::kit::PeerOwnChar own = {}) {
    peer::SkillBlob skills;
    peer::PeerSkillLevel level;
    level.skillId = 5;
    level.point = 1;
    skills.classes = {{"Ninja", {{0, "Chém", 0, 1, 0, "", {level}, {}}}, {}}};
    road.blobReplies[-120] = peer::blobPayload(-120, skills.build());
    own.skills = {5};
    road.ownChar = peer::kit::ownChar(own);
  }
  // Logs the shown slot in by quick play and chooses its character (the nth login and choice).
  void playAndChoose(size_t nth = 1) {
    ASSERT_TRUE(frameUntilScreen<SelectServerScr>(120));
    auto [qx, qy] = row(0);
    click(qx, qy);
    ASSERT_TRUE(serverGot("login", nth)) << peer->dump();
    ASSERT_TRUE(frameUntilScreen<SelectCharScr>());
    for (int i = 0; i < 10; ++i) app->frame();  // past the selection delay
    auto [cx, cy] = slot1([](GameCanvasState&) {
      SelectCharScr& s = SelectCharScr::gI();
      return std::make_pair(s.x + s.w1char / 2, s.y + s.h1char / 2);
    });
    click(cx, cy);
    ASSERT_TRUE(serverGot("select", nth)) << peer->dump();
  }
  // Frames until the watched slot is in the game, its map loaded.
  bool inGame() {
    return frameUntil([](GameCanvasState& c) { return GameScr::isCurrent() && !c.isLoading; });
  }
  // Starts the client and takes slot 1 into the game by quick play and its first character;
  // false when it does not get there.
  bool enterGame() {
    app->create();
    playAndChoose(1);
    return !HasFatalFailure() && inGame();
  }
};

}  // namespace qel::test
