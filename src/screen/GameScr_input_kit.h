#pragma once
// Small helpers shared by the in-game screen's key, pointer and act files.

namespace qel {

class Char;

namespace input {

// A worn weapon: body slot 1 holds an item (a body shorter than 2 slots holds none).
bool hasWeapon(const Char& c);
// Every key press and hold cleared and the pointer release consumed.
void clearInput();
// The pointer inside the box (screen game pixels, edges included) while down or just released.
bool inside(int x, int y, int w, int h);
// The popup menu is shown.
bool menuShown();
// The key update's pointer pass (the message notices, map and chat buttons, the touch controls
// and the world taps); it sets key flags and the focus, never ends the key update.
void pointerPass();

}  // namespace input

}  // namespace qel
