#pragma once
// The cases of the not-map family (-28) kept outside its frame, by topic.
#include "net/Message.h"

namespace qel::notmap {

// Controller_notmapValues.cpp: single values of the own character and the slot, notices.
void ownPk(Message& m);          // -117
void questDropped(Message& m);   // -98
void upgradeMoved(Message& m);   // -88
void notice(Message& m);         // -86
void cavePoints(Message& m);     // -84
void battlePoints(Message& m);   // -81
void protection(Message& m);     // -106
void background(Message& m);     // -77
void positionAsked(Message& m);  // -59

}  // namespace qel::notmap
