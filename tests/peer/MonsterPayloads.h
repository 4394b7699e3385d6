#pragma once
// The scripted server's monster template answers (-28 / -108) in both template layouts, the
// monsters it adds to a map (122 / 0), its answers to the auto-effect and effect-data requests
// (122 / 2, 3; 125 / 1, 2), and its reading of those requests. Written from the protocol's
// layouts, apart from the client's readers.
#include <map>
#include <optional>
#include <vector>

#include "peer/LoginRoad.h"
#include "peer/PeerBytes.h"

namespace qel::peer {

// Fills r for the requests -28 / 122 ("imgEffAuto": sub 122, kind in id, effect id in data[0])
// and 125 ("effectAsset": kind byte in sub, id in id). False for any other frame.
bool decodeEffectRequest(const ClientFrame& f, RoadRequest& r);

class PeerConn;

namespace kit {
struct PeerMobTemplate;
}

// The server's answers to the monster template and effect requests, for a road's onRequest:
// a template asked for is answered with its entry in templates, or with a stand-in (two
// pictures and one frame, in the layout of its id); an auto-effect request of kind 1 with
// 122 / 3 and of kind 0 with 122 / 2; an effect request of byte 1 with 125 / 1 and of byte 2
// with 125 / 2 (autoTemplates and effectData by id, else two stand-in bytes). False for other
// requests.
struct MonsterRoad {
  std::map<int, Buf> templates;      // whole -28 payloads by template id
  std::map<int, Buf> autoTemplates;  // template data by auto-effect id
  std::map<int, Buf> effectData;     // effect blobs by id
  bool answer(PeerConn& c, const RoadRequest& r) const;
  // The stand-in answer for a template id.
  static Buf standInTemplate(int id);
};

namespace kit {

struct PeerRect {
  int image = 0, x0 = 0, y0 = 0, w = 0, h = 0;
};
struct PeerPart {
  int dx = 0, dy = 0, idImg = 0, flip = 0, onTop = 0;
};
struct PeerFrame {
  std::vector<PeerPart> parts;
  std::optional<int> partCount;  // a count byte unlike the parts' number
};
// The older layout: rectangles, frames (dx, dy, image part), trailing 16-bit values.
Buf classicTemplateData(const std::vector<PeerRect>& rects, const std::vector<PeerFrame>& frames,
                        const std::vector<int>& trailing = {});
// The newer layout: rectangles, frames (with flip and layer), the 16-bit sequence, one unused
// byte, three action sequences, then the splash bytes given (three in a whole answer).
Buf newTemplateData(const std::vector<PeerRect>& rects, const std::vector<PeerFrame>& frames,
                    const std::vector<int>& sequence, const std::vector<std::vector<int>>& actions,
                    const std::vector<int>& splash);

struct PeerBlock {
  Buf data;
  std::optional<int64_t> length;  // a length field unlike the data's size
};
struct PeerMobTemplate {
  int id = 0, typeFly = 0;
  std::optional<int> pictureCount;  // the count byte; by default the number of pictures
  std::vector<PeerBlock> pictures;
  bool boss = false;
  std::vector<int> move;
  std::vector<std::vector<int>> attacks;
  int dataSize = -2;  // the size field; by default the template data's length
  Buf data;           // template data of either layout
};
Buf mobTemplate(const PeerMobTemplate& t);  // -28 / -108

struct PeerAddedMob {
  int id = 0;
  bool isDisable = false, isDontMove = false, isFire = false, isIce = false, isWind = false;
  int templateId = 0, sys = 0, hp = 100, level = 1, maxHp = 100, x = 0, y = 0, status = 5;
  int levelBoss = 0;
  bool isBoss = false;
};
// 122 / 0; a count byte unlike the entries' number, or a payload cut to `length` bytes.
Buf addedMobs(const std::vector<PeerAddedMob>& mobs, std::optional<int> count = {},
              std::optional<size_t> length = {});

Buf autoEffectPicture(int id, const Buf& png);                                         // 122 / 2
Buf autoEffectTemplate(int id, const Buf& data);                                       // 122 / 3
Buf effectPicture(int id, const Buf& png);                                             // 125 / 1
Buf effectData(int id, const Buf& data);                                               // 125 / 2
Buf effectOn(int kind, int targetId, int effId, int duration, int length, bool flag);  // 125 / 0

}  // namespace kit
}  // namespace qel::peer
