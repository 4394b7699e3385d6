// Least forms of the in-game screen's operations that the action table calls, until their
// owners land: each does nothing yet.
#include <any>
#include <memory>
#include <string>

#include "screen/GameScr.h"

namespace qel {


// Least forms: filled in with the item windows, their command bar and the item operations.
void GameScr::gameFM() {}

// Least forms: filled in with the auto-play menus, windows, forms and switches.

}  // namespace qel
