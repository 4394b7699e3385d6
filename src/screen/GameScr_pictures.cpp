// The shared pictures of the in-game screen, loaded once per slot when its state is made: the
// item cell and plus sign the canvas paints, the effect and trail pictures, the touch controls'
// buttons and the heads-up display's frames.
#include "host/GameCanvas.h"
#include "render/Image.h"
#include "screen/GameScr.h"

namespace qel {

void GameScrState::loadPictures() {
  auto load = [](const char* path) { return GameCanvas::loadImage(path); };
  // Two pictures the canvas owns and paints: the plus sign and the item cell background.
  auto& canvas = GameCanvas::st();
  canvas.imgPlus12 = load("/plus12.png");
  canvas.backitem = load("/Big4.png");
  imgEggMonters = load("/trung1.png");
  imgSelect = load("/u/select.png");
  imgTf = load("/hd/tf.png");
  imgEffMob = load("/eff/g132.png");
  imgEffMob1 = load("/eff/g10.png");
  imgEffMob2 = load("/eff/g6.png");
  imgEffMob3 = load("/eff/g99.png");
  imgsmokeFollow = load("/eff/g9.png");
  if (GameCanvas::st().isTouch) {
    imgButton = load("/hd/button.png");
    imgButton2 = load("/hd/button2.png");
    imgHpp = load("/hd/hpp.png");
    imgMpp = load("/hd/mpp.png");
    imgRight = load("/hd/right.png");
    imgRight2 = load("/hd/right2.png");
    imgSkill = load("/hd/skill.png");
    imgLbtnFocus = load("/hd/btnlf.png");
    imgArrow = load("/hd/arrow.png");
    imgArrow2 = load("/hd/arrow2.png");
    imgChat = load("/hd/chat.png");
    imgFocus = load("/hd/focus.png");
    imgMenu = load("/hd/menu.png");
    imgTopBar = load("/hd/topbar.png");
    imgTransparent = load("/hd/transparent.png");
    imgMapBorder = load("/hd/mapborder.png");
    imgLbtn = load("/hd/btnl.png");
  }
  imgAnalog1 = load("/hd/analog1.png");
  imgAnalog2 = load("/hd/analog2.png");
  imgMatcho = load("/hd/mat.png");
  imgFiremoto = load("/hd/lua.png");
}

}  // namespace qel
