#include "host/GameCanvas.h"
#include "render/Image.h"
#include "screen/GameScr.h"

namespace qel {

GameScrState::GameScrState()
    : imgLbtn(GameCanvas::loadImage("/hd/btnl.png")),
      imgLbtnFocus(GameCanvas::loadImage("/hd/btnlf.png")),
      imgTf(GameCanvas::loadImage("/hd/tf.png")),
      imgDart(GameCanvas::loadImage("/eff/g132.png")),
      imgTrail9(GameCanvas::loadImage("/eff/g9.png")),
      imgTrail10(GameCanvas::loadImage("/eff/g10.png")),
      imgTrail6(GameCanvas::loadImage("/eff/g6.png")),
      imgTrail99(GameCanvas::loadImage("/eff/g99.png")),
      imgMatcho(GameCanvas::loadImage("/hd/mat.png")),
      imgLua(GameCanvas::loadImage("/hd/lua.png")),
      imgMapBorder(GameCanvas::loadImage("/hd/mapborder.png")),
      imgEggMonters(GameCanvas::loadImage("/trung1.png")) {}

}  // namespace qel
