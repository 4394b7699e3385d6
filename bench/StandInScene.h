#pragma once
// Stand-in body parts and monster templates shared by the scene benchmarks.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "platform/ByteStream.h"
#include "render/Display.h"
#include "render/Image.h"
#include "render/MyImage.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/EffectInfoPaint.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Part.h"
#include "world/PartImage.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"

namespace qel::bench {

// The zoom level the client gives a window of w x h pixels.
inline int clientZoom(int w, int h) {
  return QEL::displayFor(0, w, h).zoomLevel;
}

// A picture of w x h game pixels, at the size the zoom in force draws it.
inline std::shared_ptr<Image> zoomedPicture(int w, int h) {
  const int z = Display::zoomLevel();
  return Image::_createImage(w * z, h * z);
}

// Small image id of the bound slot: a picture of w x h game pixels.
inline void standInIcon(int id, int w, int h) {
  auto e = std::make_shared<MyImage>();
  e->img = zoomedPicture(w, h);
  SmallImage::st().imgNew.put(id, e);
}

// parts (of `count` entries) holds each listed (id, type) part, one small image per frame:
// image ids from firstImage + 50 * id.
inline void standInParts(std::vector<std::shared_ptr<Part>>& parts, size_t count, int firstImage,
                         std::initializer_list<std::pair<int, int>> idTypes) {
  parts.assign(count, nullptr);
  for (auto [id, type] : idTypes) {
    auto p = std::make_shared<Part>(type);
    for (size_t i = 0; i < p->pi.size(); ++i) {
      p->pi[i] = std::make_shared<PartImage>();
      p->pi[i]->id = static_cast<int16_t>(firstImage + 50 * id + static_cast<int>(i));
    }
    parts[static_cast<size_t>(id)] = p;
  }
}

// Four monster templates 0 to 3 of that name, four frames of 24 x 30 game pixels each.
inline void standInMobTemplates(const std::string& name) {
  auto& table = Mob::st().arrMobTemplate;
  table.assign(4, nullptr);
  for (int id = 0; id < 4; ++id) {
    auto t = std::make_shared<MobTemplate>();
    t->mobTemplateId = static_cast<int16_t>(id);
    t->type = 1;
    t->name = name;
    t->imgs.emplace();
    for (int i = 0; i < 4; ++i) t->imgs->push_back(zoomedPicture(24, 30));
    table[static_cast<size_t>(id)] = t;
  }
}

// Map 5 of tile set 1 from a map file (width, height, then one byte per tile), its flags built.
inline void standInMap(const Bytes& file) {
  ByteReader in(file);
  TileMap::storeMapFile(5, in);
  TileMap::st().mapID = 5;
  TileMap::st().tileID = 1;
  TileMap::loadMapGrid();
  TileMap::buildFlags(1);
}

// The bound slot's canvas at the game size of a w x h window (at the client's zoom for it, with
// its touch controls) and
// its in-game screen over map 5: 30 x 16 tiles, ground (with its pictures) on the last four rows,
// the camera loaded.
inline std::shared_ptr<GameScr> standInScreen(int w, int h) {
  // The canvas object first: made later (by the first paint) it would take the window's size.
  GameCanvas::gI();
  auto& c = GameCanvas::st();
  const int zoom = clientZoom(w, h);
  c.w = w / zoom;
  c.h = h / zoom;
  c.hw = c.w / 2;
  c.hh = c.h / 2;
  // The touch controls the client gives that size (see GameCanvas::create), before the camera.
  c.isTouch = true;
  c.isTouchControl = c.w >= 240;
  c.isTouchControlLargeScreen = c.w >= 320;
  c.isTouchControlSmallScreen = c.w < 320;
  auto screen = std::make_shared<GameScr>();
  GameScr::st().instance = screen;
  Bytes file{30, 16};
  for (int i = 0; i < 30 * 16; ++i) file.push_back(static_cast<int8_t>(i >= 30 * 12 ? 1 : 0));
  standInMap(file);
  // The ground's tiles at the zoom's size: a strip at zoom 1, a picture a tile above.
  auto& m = TileMap::st();
  constexpr int kTiles = 4;
  if (Display::zoomLevel() == 1) {
    m.tileStrips[1] = Image::_createImage(24, 24 * kTiles);
  } else {
    auto tiles = std::make_shared<ImageList>();
    for (int k = 0; k < kTiles; ++k) tiles->push_back(zoomedPicture(24, 24));
    m.arrayImgBg[1] = tiles;
  }
  m.tileSetLoaded[1] = true;
  TileMap::selectTileSet();
  GameScr::loadCamera(false);
  return screen;
}

// A server effect's loop count that outlasts any benchmark (one of -1 or 0 ends it after one
// pass). Held in the world's effect list, it is updated every frame and not drawn.
constexpr int16_t kEndlessLoops = 30000;

// The scene every in-game benchmark shares: effect template 3 of small images 900 to 903, the
// stand-in bodies and monsters, the own character at (x, y) with a six-skill bar of icons 500
// to 505 (templates kept in `templates`, which the skills only point to weakly).
inline void standInPlayer(GameScrState& s, int x, int y,
                          std::vector<std::shared_ptr<SkillTemplate>>& templates) {
  s.efs.assign(4, nullptr);
  auto e = std::make_shared<EffectCharPaint>();
  for (int k = 0; k < 4; ++k) {
    auto f = std::make_shared<EffectInfoPaint>();
    f->idImg = 900 + k;
    e->arrEfInfo.push_back(f);
  }
  s.efs[3] = e;
  standInParts(s.parts, 4, 1000, {{0, 0}, {1, 2}, {2, 1}, {3, 3}});
  standInMobTemplates("Quái");
  Char& me = Char::gI();
  me.cName = "Kiếm";
  me.head = 0, me.leg = 1, me.body = 2, me.wp = 3;
  me.cx = x, me.cy = y;
  me.cHP = 400, me.cMaxHP = 500, me.cMP = 100, me.cMaxMP = 300;
  me.clevel = 10;
  me.cExpR = 1234;
  s.exps.assign(20, 10000);
  for (int k = 0; k < 6; ++k) {
    auto t = std::make_shared<SkillTemplate>();
    t->iconId = 500 + k;
    templates.push_back(t);
    auto skill = std::make_shared<Skill>();
    skill->template_ = t;
    me.vSkill.addElement(skill);
    s.onScreenSkill[static_cast<size_t>(k)] = skill;
  }
  me.myskill = s.onScreenSkill[0];
}

}  // namespace qel::bench
