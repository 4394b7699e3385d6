#pragma once
// What the world map screen's tests share: plain pictures and a slot's world to open it on.
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel::test {

// A picture of its own texture, w x h pixels.
inline std::shared_ptr<Image> picture(int w, int h) {
  return Image::createImage(Texture::create(Pixmap(w, h)));
}

// The bound slot on map mapId (kind 0) with names for ids 0 to 79, the own character alive,
// the shuriken picture.
inline void seedWorld(int mapId) {
  auto& m = TileMap::st();
  m.mapID = static_cast<int16_t>(mapId);
  m.typeMap = 0;
  m.mapNames.clear();
  for (int i = 0; i < 80; ++i) m.mapNames.push_back("Map " + std::to_string(i));
  Char::gI().cHP = 100;
  Char::gI().statusMe = 1;
  GameCanvas::st().imgShuriken = picture(16, 48);
}

}  // namespace qel::test
