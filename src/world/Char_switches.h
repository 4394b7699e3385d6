#pragma once
// The auto-play switch panel's lines: the switch of each line (a setting of the own slot's
// CharState), the values its left and right keys change, and the pick-up group.
namespace qel::switches {

constexpr int kSwitchLines = 37;

// The switch of that panel line, or none outside 0 .. 36.
bool* switchAt(int line);
// Lines 0 and 1 step the HP and MP percent by 10 within 10 .. 90; line 2 the food level by 10
// within 1 .. 70 (up from 1 gives 10). Other lines change nothing.
void stepValue(int line, int step);
// Whether the line is one of the nine pick-up switches (7, 8, 9, 11 to 16); line 17 turns them
// all off.
bool isPickUpLine(int line);
constexpr int kNoPickLine = 17;

}  // namespace qel::switches
