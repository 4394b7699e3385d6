#pragma once
// One trail sprite: a short animation left at a point by a dart (kinds 2 to 5) or a character
// (kinds 0 and 1).
namespace qel {

class mGraphics;

// One trail sprite.
class Domsang {
 public:
  Domsang(int xS, int yS, int typeEff) : xS(xS), yS(yS), typeEff(typeEff) {}

  // Draws frame `frame` of the kind's picture (nothing for another kind or a frame outside it).
  void paint(mGraphics& g);
  // One ageing step: kind 0 advances a frame, kinds 1 to 5 every second step. True when the
  // sprite has reached frame 4 and ends.
  bool age();

  int xS = 0, yS = 0;
  int frame = 0;
  int typeEff = 0;
  int dem = 0;
};

}  // namespace qel
