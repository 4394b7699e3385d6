#pragma once
// Helpers of the character painters: facing, the mount item, the placed part picture.
#include "world/Char.h"

namespace qel {

class Item;
class Part;
struct SmallImageState;

namespace charpaint {

// Transform 0 facing right, 2 facing left; the facing as a factor.
int mirror(const Char& c);
int sign(const Char& c);
// The mount item in slot 4 and its template id; GameError when absent.
const Item& mount(const Char& c);
int mountTemplate(const Char& c);
// The picture of part slot `slot` of p by the frame table at base (x, y).
void placePart(mGraphics& g, const Char& c, int slot, const Part& p, int x, int y);
// The same with the slot's small pictures at hand.
void placePart(SmallImageState& s, mGraphics& g, const Char& c, int slot, const Part& p, int x,
               int y);
// Whether p has its eight or more pictures and each can be drawn now (SmallImage::isExitsImage
// in turn, up to the first that cannot); tested once in a paint that found them all.
bool wholePart(SmallImageState& s, const Part& p);

}  // namespace charpaint
}  // namespace qel
