#pragma once
// The frame rows of the monster templates from 168 on: row k belongs to template 168 + k. A
// picker returns entry tick mod n of its row (n the row's length). The rows the game data gives
// are not known; every row is {0} until they are filled in here.
#include <cstdint>
#include <vector>

namespace qel::mobframes {

// Walking and standing (Mob::walkingFrame), templates 168 to 220.
inline const std::vector<std::vector<int8_t>> kWalk = {
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 168 to 175
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 176 to 183
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 184 to 191
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 192 to 199
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 200 to 207
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 208 to 215
    {0}, {0}, {0}, {0}, {0},                 // 216 to 220
};

// The frame after an out-of-view reset (Mob::resetFrame), templates 168 to 219.
inline const std::vector<std::vector<int8_t>> kReset = {
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 168 to 175
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 176 to 183
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 184 to 191
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 192 to 199
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 200 to 207
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 208 to 215
    {0}, {0}, {0}, {0},                      // 216 to 219
};

// The template animation of status 9 (Mob::animationFrame), templates 168 to 219.
inline const std::vector<std::vector<int8_t>> kAnimation = {
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 168 to 175
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 176 to 183
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 184 to 191
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 192 to 199
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 200 to 207
    {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0},  // 208 to 215
    {0}, {0}, {0}, {0},                      // 216 to 219
};

}  // namespace qel::mobframes
