#pragma once
// The scripted server's game-data road: the version check it sends after the login, its answers
// to the four blob requests (in large frames when a blob is over 65,535 bytes), to the icon
// requests (small stand-in pictures) and the not-login cases it sends after a ready report.
// Plugged into LoginRoad as its `data` option:
//
//   LoginRoad road;
//   road.data = std::make_shared<DataRoad>();
//   road.data->afterClientOk[1] = {{-29, notLoginPayload(2)}, {-28, road.data->versionCheck()}};
//   ... the client logs in: -123, its blob requests answered, -101, then the list ...
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "peer/Blobs.h"
#include "peer/LoginRoad.h"

namespace qel::peer {

// Payloads of the game-data messages (the sub-command byte included for -28 and -29).
// -28 / -123: the four versions, then the part-info section.
Buf versionCheckPayload(int data, int map, int skill, int item, const Buf& partInfo = {});
// -28 / -122, -121, -120, -119: the blob after the sub-command.
Buf blobPayload(int sub, const Buf& blob);
// -28 / -115: the icon id and its bytes as a block (`length` written in place of their size).
Buf iconPayload(int32_t id, const Buf& picture, std::optional<int32_t> length = std::nullopt);
// -28 / -127: the disguise skill's template id.
Buf disguisePayload(int templateId);
// -29 / -124: the SMS number and text; -29 with any other sub-command and nothing after it.
Buf smsPayload(const std::string& number, const std::string& text);
Buf notLoginPayload(int sub);

// A small PNG of w x h pixels of one colour (0xRRGGBBAA).
Buf pngPicture(int w, int h, uint32_t rgba);
// The stand-in picture of an icon (standInIcon) at a zoom level: its sizes times zoom / 2.
Buf standInIconPicture(int id, int zoom = 2);

// Sets r's kind when the frame is one of the road's data requests: "updateData", "updateMap",
// "updateSkill", "updateItem" (-28 / -122 to -119), "clientOk" (-101), "requestIcon" (-115, the
// icon id in r.id). False for other frames.
bool decodeDataRequest(const ClientFrame& f, RoadRequest& r);

class DataRoad {
 public:
  StandInData data = standInData();
  // The versions announced (data, map, skill, item); by default each blob's version.
  std::optional<std::array<int, 4>> announced;
  Buf partInfo;  // the version check's tail
  // The character list waits for the first ready report (-28 / -101).
  bool listAfterClientOk = true;
  bool answerIcons = true;
  // Frames sent right after the n-th ready report (1 for the first), after the list.
  std::map<int, std::vector<std::pair<int8_t, Buf>>> afterClientOk;

  Buf versionCheck() const;
  // The reply to a blob request (-122 .. -119), the sub-command byte included.
  Buf blobReply(int sub) const;

  // Answers one of the road's data requests; false for any other request. Keeps count of the
  // ready reports.
  bool answer(PeerConn& c, const RoadRequest& r);
  int clientOks() const;

 private:
  mutable std::mutex m_;
  int clientOks_ = 0;
};

}  // namespace qel::peer
