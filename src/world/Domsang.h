#pragma once
// One trail sprite: a short animation left at a point by a character's mount (kinds 0 and 1)
// or a dart (kinds 2 to 5).
//
// Minimal form for the character update, which ages the sprites.
namespace qel {

class Domsang {
 public:
  Domsang(int xS, int yS, int typeEff) : xS(xS), yS(yS), typeEff(typeEff) {}

  int xS = 0, yS = 0;
  int frame = 0;
  int typeEff = 0;
  int dem = 0;  // age
};

}  // namespace qel
