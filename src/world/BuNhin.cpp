/*
 * Draws the name, then the dummy, then the hit flash over it; the view test comes first, so a blow
 * landed off screen still shows once the dummy is seen.
 */
#include "world/BuNhin.h"

#include "render/Graphics.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "world/SmallImage.h"

namespace qel {

bool BuNhin::inView() const {
  return GameScr::st().inCameraView(x, y);
}

void BuNhin::paint(mGraphics& g) {
  if (!inView()) return;
  mFont::tahoma_7_yellow().drawString(g, name, x, y - 32, mFont::kAlignCentre,
                                      mFont::tahoma_7_grey());
  SmallImage::drawSmallImage(g, 1180, x, y, 0, Graphics::kBottomCentre);
  if (isInjure) {
    SmallImage::drawSmallImage(g, 288, x, y, 0, Graphics::kBottomCentre);
    isInjure = false;
  }
}

}  // namespace qel
