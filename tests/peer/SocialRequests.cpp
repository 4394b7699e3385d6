/*
 * Turns the client's social frames into named requests, and builds a hook that answers menu
 * choices from a table. The two meet in the kind "menuId": the decoder sets it and the hook acts
 * on it alone.
 */
#include "peer/SocialRequests.h"

namespace qel::peer {

// Sets kind before reading the fields, so both failure paths put it back to "other". An unknown
// command returns with r untouched.
bool decodeSocialRequest(const ClientFrame& f, RoadRequest& r) {
  PeerReader in(f.payload);
  try {
    switch (f.command) {
      case 34:
        r.kind = "menuId";
        r.id = in.i16();
        break;
      case 24:
        r.kind = "acceptPleaseParty";
        r.texts.push_back(in.utf());
        break;
      case 80:
      case 81:
        r.kind = f.command == 80 ? "addPartyAccept" : "addPartyCancel";
        r.id = in.i32();
        break;
      case 83: r.kind = "outParty"; break;
      case 107:
        r.kind = "confirm";
        r.id = in.i8();
        break;
      case 92:
        r.kind = "textBox";
        r.id = in.i16();
        r.texts.push_back(in.utf());
        break;
      default: return false;
    }
  } catch (const PeerError&) {
    r.kind = "other";
    return false;
  }
  // The payload must be used up exactly: a 34 with one byte after its 16-bit id is refused as
  // "other".
  if (in.atEnd()) return true;
  r.kind = "other";
  r.texts.clear();
  return false;
}

std::function<void(PeerConn&, const RoadRequest&)> answerMenus(MenuAnswers answers) {
  // The hook owns its table by move, so it does not depend on the caller's map.
  return [answers = std::move(answers)](PeerConn& c, const RoadRequest& r) {
    if (r.kind != "menuId") return;
    auto it = answers.find(r.id);
    if (it == answers.end()) return;
    for (const auto& [command, payload] : it->second) c.send(command, payload);
  };
}

}  // namespace qel::peer
