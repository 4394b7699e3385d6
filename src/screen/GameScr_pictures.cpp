#include "host/GameCanvas.h"
#include "render/Image.h"
#include "screen/GameScr.h"

namespace qel {

GameScrState::GameScrState()
    : imgLbtn(GameCanvas::loadImage("/hd/btnl.png")),
      imgLbtnFocus(GameCanvas::loadImage("/hd/btnlf.png")),
      imgTf(GameCanvas::loadImage("/hd/tf.png")),
      imgEggMonters(GameCanvas::loadImage("/trung1.png")) {}

}  // namespace qel
