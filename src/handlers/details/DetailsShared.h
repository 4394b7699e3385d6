#pragma once
// Rules the item-detail, clan and container cases share.
#include <string>

namespace qel {
class Char;
}

namespace qel::details {

// Plays the task effect (entry 21 of the effect table) once over the character; without that
// entry only the effect is left out.
void playTaskEffect(Char& c);

// Whether a question from the named player may be shown: with the auto-play filter switch on
// only names on the party-invite list pass, with it off every name but the blocked ones.
bool passesInviteFilter(const std::string& name);

}  // namespace qel::details
