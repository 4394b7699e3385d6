#pragma once
// The scripted server's reading of the client's social answers: a menu entry id (34,
// "menuId"), a join request accepted (24, "acceptPleaseParty"), an invitation accepted or
// declined (80, "addPartyAccept"; 81, "addPartyCancel"), the party left (83, "outParty"), a
// confirmation answered (107, "confirm") and a typed prompt (92, "textBox").
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "peer/LoginRoad.h"

namespace qel::peer {

// Fills r when the frame is one of the requests above: the id in id, a name or typed text in
// texts. False for any other frame.
bool decodeSocialRequest(const ClientFrame& f, RoadRequest& r);

// A road's request hook that answers a menu entry id with its messages (command, payload), in
// order; other ids and requests get nothing.
using MenuAnswers = std::map<int, std::vector<std::pair<int8_t, Buf>>>;
std::function<void(PeerConn&, const RoadRequest&)> answerMenus(MenuAnswers answers);

}  // namespace qel::peer
