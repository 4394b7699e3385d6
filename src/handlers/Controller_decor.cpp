// Command 117: the current map's decorations in three layers with their pictures, or (first
// byte -1) the pet items, pet monster and count-down icon of Readmsg.
#include "handlers/Cases.h"
#include "handlers/Guards.h"
#include "handlers/Readmsg.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/Image.h"
#include "screen/GameScr.h"
#include "world/ItemTree.h"
#include "world/Mob.h"
#include "world/TileMap.h"

namespace qel::cases {

namespace {

void readDecorations(ByteReader& r, int pictures) {
  Mob::st().vEggMonter.removeAllElements();
  TileMapState& map = TileMap::st();
  map.itemMap.clear();
  GameScrState& scr = GameScr::st();
  scr.vItemTreeBehind.removeAllElements();
  scr.vItemTreeBetwen.removeAllElements();
  scr.vItemTreeFront.removeAllElements();
  for (int i = 0; i < pictures; ++i) {
    int id = r.readShort();
    int length = r.readInt();
    // A length beyond the payload ends the case as a payload that ends early does.
    if (length < 0 || static_cast<size_t>(length) > r.available())
      throw GameError("decoration picture of " + std::to_string(length) + " bytes, " +
                      std::to_string(r.available()) + " left");
    auto bytes = std::make_shared<const Bytes>(r.readBytes(length));
    std::shared_ptr<Image> img = Image::fromBytesOrNull(bytes);
    if (!img) throw GameError("decoration picture " + std::to_string(id) + " does not decode");
    map.itemMap.put(std::to_string(id), img);
  }
  for (auto* layer : {&scr.vItemTreeBehind, &scr.vItemTreeBetwen, &scr.vItemTreeFront}) {
    int count = r.readUnsignedByte();
    for (int k = 0; k < count; ++k) {
      int id = r.readUnsignedByte();
      int column = r.readUnsignedByte();
      int row = r.readUnsignedByte();
      auto tree = std::make_shared<ItemTree>(column, row);
      tree->idTree = id;
      layer->addElement(tree);
    }
  }
}

}  // namespace

void decorations(Message& m) {
  ByteReader& r = m.reader();
  int first = r.readByte();
  if (first == -1) {
    Readmsg::gI().readSubCommand(m);
    return;
  }
  if (GameCanvas::st().lowGraphic) return;
  ordinary("decorations", [&] { readDecorations(r, first); });
}

}  // namespace qel::cases
