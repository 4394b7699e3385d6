#pragma once
// The auto-play switch panel's lines: the switch of each line (a setting of the own slot's
// CharState), the values its left and right keys change, and the pick-up group.
#include <string>

namespace qel::switches {

// The game's 37 lines, then the player-kill task's top-skill switch.
constexpr int kSwitchLines = 38;
constexpr int kTopSkillLine = 37;

// The switch of that panel line, or none outside 0 .. 37.
bool* switchAt(int line);
// The caption of the line: the text table's for the game's lines, "Đánh người: skill cấp cao"
// for the top-skill line; empty outside them.
std::string caption(int line);
// Lines 0 and 1 step the HP and MP percent by 10 within 10 .. 90; line 2 the food level by 10
// within 1 .. 70 (up from 1 gives 10). Other lines change nothing.
void stepValue(int line, int step);
// Whether the line is one of the nine pick-up switches (7, 8, 9, 11 to 16); line 17 turns them
// all off.
bool isPickUpLine(int line);
constexpr int kNoPickLine = 17;

// Turns the line's switch over and applies the rules tying switches together: lines 0 to 2
// stay off with a notice while the account is locked; a pick-up line turned on clears line 17
// (line 12 first turning line 11 on); line 17 turned on clears the pick-up lines. Lines outside
// 0 .. 37 change nothing.
void flip(int line);

}  // namespace qel::switches
