#pragma once
// The scripted server's reading of the client's social answers: a menu entry id (34,
// "menuId"), a join request accepted (24, "acceptPleaseParty"), an invitation accepted or
// declined (80, "addPartyAccept"; 81, "addPartyCancel"), the party left (83, "outParty"), a
// confirmation answered (107, "confirm") and a typed prompt (92, "textBox").
#include "peer/LoginRoad.h"

namespace qel::peer {

// Fills r when the frame is one of the requests above: the id in id, a name or typed text in
// texts. False for any other frame.
bool decodeSocialRequest(const ClientFrame& f, RoadRequest& r);

}  // namespace qel::peer
