#pragma once
// The scripted server's reading of the client's world requests: the shortcut records asked
// for (-30 / -65, "loadRMS") and stored (-30 / -67, "saveRms"), the selected skill (41,
// "selectSkill") and a monster template's pictures (-28 / -108, "mobTemplate"); and the record
// answer it sends.
#include <string>

#include "peer/LoginRoad.h"
#include "peer/PeerBytes.h"

namespace qel::peer {

// Fills r when the frame is one of the requests above: the record name in texts, the stored
// bytes in data and the form flag in id (saveRms), the skill template or monster template id
// in id. False for any other frame.
bool decodeWorldRequest(const ClientFrame& f, RoadRequest& r);

namespace kit {
// -30 / -65: a record the server keeps (no bytes: it has none), then the unused byte.
Buf record(const std::string& name, const Buf& data);
}  // namespace kit

}  // namespace qel::peer
