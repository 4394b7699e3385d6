// The pictures of the tile map: the tile sets at the zoom level, the water pictures and the
// mini-map picture composed on the window thread, with the map's weather.
#include <string>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Image.h"
#include "render/ImageDecode.h"
#include "render/Resources.h"
#include "world/AnimateEffect.h"
#include "world/Effect2.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Loads tile strips and water pictures into the shared map state and composes the mini-map of the
// current map. A tile set's number is both part of its file names and its index in the strip and
// tile lists. draw takes the cells from maps and the pixels from currentMiniStrip, which pixelsOf
// turns into readable form. It then has addWeather append the map's effect, chosen by inclusive
// ranges of map numbers, before it creates the texture.
bool inList(int m, std::initializer_list<std::pair<int, int>> ranges) {
  for (auto [a, b] : ranges)
    if (m >= a && m <= b) return true;
  return false;
}

}  // namespace

void TileMap::loadAllTileSets() {
  auto& s = st();
  for (size_t i = 1; i < s.tileStrips.size(); ++i)
    if (!s.tileSetLoaded[i] && !s.tileStrips[i]) loadTileSet(i);
}

void TileMap::loadTileSet(size_t i) {
  auto& s = st();
  if (i < 1 || i >= s.tileStrips.size()) return;
  // Set before anything is read, so loadAllTileSets does not retry a set whose strip is missing; a
  // direct call still loads it again.
  s.tileSetLoaded[i] = true;
  const int zoom = Display::zoomLevel();
  const std::string folder = "/x" + std::to_string(zoom);
  const std::string set = std::to_string(i);
  s.tileStrips[i] = GameCanvas::loadImage("/t/" + set + ".png");
  s.miniStrips[i] = GameCanvas::loadImage("/t/mini_" + set + ".png");
  if (!s.tileStrips[i]) {
    printLine("tile set " + set + ": no tile strip, its single tiles are not loaded");
    s.arrayImgBg[i] = std::make_shared<const ImageList>();
    return;
  }
  // The strip is one column of tiles. With a size of 24 at zoom 2, a height of 4800 gives 4800 / 2
  // / 24 = 100 tiles.
  const int n = s.tileStrips[i]->height / zoom / s.size;
  auto tiles = std::make_shared<ImageList>(static_cast<size_t>(n > 0 ? n : 0));
  // Zoom 1 draws from the strip: there are no single tiles to look for.
  if (zoom >= 2) {
    for (int j = 0; j < n; ++j) {
      // Files count from 1 and the list from 0, so entry 0 of set 3 at zoom 2 comes from
      // /x2/t/tile3/1.png.
      auto img =
          Image::_createImage(folder + "/t/tile" + set + "/" + std::to_string(j + 1) + ".png");
      if (!img) printLine("tile set " + set + ": no picture of tile " + std::to_string(j + 1));
      (*tiles)[static_cast<size_t>(j)] = std::move(img);
    }
  }
  s.arrayImgBg[i] = std::move(tiles);
}

void TileMap::loadWaterImages() {
  auto& s = st();
  // Filled slots are kept, so a repeated call tries again just the pictures that are still absent.
  if (!s.imgLeaf) s.imgLeaf = GameCanvas::loadImage("/t/uwt.png");
  if (!s.imgWaterfall) s.imgWaterfall = GameCanvas::loadImage("/t/wtf.png");
  if (!s.imgTopWaterfall) s.imgTopWaterfall = GameCanvas::loadImage("/t/twtf.png");
  if (!s.imgWaterflow) s.imgWaterflow = GameCanvas::loadImage("/t/wts.png");
  if (!s.imgflowRiver) s.imgflowRiver = GameCanvas::loadImage("/t/wts1.png");
}

// The first source present in this order is used, and the caller gets a Pixmap of its own. A
// picture with no source, or whose named file cannot be read, throws GameError.
Pixmap TileMap::pixelsOf(const Image& img) {
  if (img.pixmap) return *img.pixmap;
  auto decode = [](const int8_t* data, size_t size) {
    return decodeImage(reinterpret_cast<const uint8_t*>(data), size);
  };
  if (img.encoded) return decode(img.encoded->data(), img.encoded->size());
  if (!img.builtIn.empty())
    return decodeImage(reinterpret_cast<const uint8_t*>(img.builtIn.data()), img.builtIn.size());
  if (img.arrayTemp) {
    // Negative values are refused before the casts, which would turn them into huge sizes. Offset
    // 10 with length 20 needs at least 30 bytes.
    if (img.arrayOffset < 0 || img.arrayLength < 0 ||
        static_cast<size_t>(img.arrayOffset) + static_cast<size_t>(img.arrayLength) >
            img.arrayTemp->size())
      throw GameError("picture range outside its bytes");
    return decode(img.arrayTemp->data() + img.arrayOffset, static_cast<size_t>(img.arrayLength));
  }
  if (img.texture && img.texture->inMemory()) {
    Pixmap p(img.texture->width(), img.texture->height());
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) p.setPixel(x, y, img.texture->pixel(x, y));
    return p;
  }
  if (!img.strFile.empty()) {
    if (std::optional<Bytes> file = readResource(img.strFile))
      return decode(file->data(), file->size());
  }
  throw GameError("picture without readable pixels");
}

std::shared_ptr<Image> TileMap::draw() {
  auto& s = st();
  const int px = s.sizeMiniMap * Display::zoomLevel();
  // This copy of the pointer keeps the cells alive while the picture is composed, even if s.maps
  // is replaced.
  std::shared_ptr<const std::vector<uint16_t>> maps = s.maps;
  const int w = s.tmw, h = s.tmh;
  Pixmap buffer(w * px, h * px);  // transparent
  if (maps && s.currentMiniStrip && static_cast<int>(maps->size()) >= w * h) {
    const Pixmap mini = pixelsOf(*s.currentMiniStrip);
    // A strip narrower than one cell counts as no tiles, which leaves the whole picture
    // transparent.
    const int tiles = px > 0 && mini.width >= px ? mini.height / px : 0;
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) {
        const int t = (*maps)[static_cast<size_t>(y * w + x)];
        // A tile beyond the strip leaves its cell transparent.
        if (t == 0 || t > tiles) continue;
        // Tile numbers start at 1: with px 4, tile 3 is read from strip rows 8 to 11.
        for (int dy = 0; dy < px; ++dy)
          for (int dx = 0; dx < px; ++dx)
            buffer.setPixel(x * px + dx, y * px + dy, mini.getPixel(dx, (t - 1) * px + dy));
      }
    }
  }
  addWeather(s.mapID);
  return Image::createImage(Texture::create(buffer));
}

void TileMap::addWeather(int m) {
  if (GameCanvas::st().lowGraphic) return;
  auto& list = Effect2::st().vAnimateEffect;
  // The two lists share no map, and a map in neither, such as 45, gets no effect.
  if (inList(m, {{0, 4},
                 {16, 18},
                 {22, 22},
                 {24, 27},
                 {33, 34},
                 {38, 38},
                 {57, 58},
                 {60, 60},
                 {68, 68},
                 {70, 75},
                 {81, 81}}))
    list.addElement(std::make_shared<AnimateEffect>(1, 1, 10));
  else if (inList(m, {{39, 44}, {46, 48}, {56, 56}, {62, 65}}))
    list.addElement(std::make_shared<AnimateEffect>(3, 1, Res::scaledCosine(150, 200)));
}

}  // namespace qel
