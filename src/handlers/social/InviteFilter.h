#pragma once
// The invitation filter of party invitations, join requests, duel and arena challenges and
// trade invitations.
#include <string>

namespace qel {

// Whether a question from the named player may be shown: with the auto-play filter switch
// (Code isALocNhom) set, only names on the party-invite filter list pass; with it clear, every
// name but those on the invitation block list passes. Both lists drop a leading name tag.
bool passesInviteFilter(const std::string& name);

}  // namespace qel
