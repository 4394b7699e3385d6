#pragma once
// The parts of the resource generator; each writes its files under the output root (Qel/).
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Context {
  std::string out;                       // the generated Qel/ folder
  std::string fontDir;                   // the DejaVu folder
  std::vector<char32_t> textCharacters;  // every character of the text tables
};

void makeFonts(const Context& ctx);
void makeInterface(const Context& ctx);
void makeBackgrounds(const Context& ctx);
void makeEffects(const Context& ctx);
void makeWorldEffects(const Context& ctx);
void makeEggs(const Context& ctx);
void makeHud(const Context& ctx);
void makeMapTiles(const Context& ctx);
void makeWorldMap(const Context& ctx);

// Tiles in the strip of each tile set (index 0 unused).
inline constexpr int kTileCounts[] = {0, 120, 141, 143, 103};
// A paler, duller shade of 0xRRGGBB.
uint32_t shadeHex(uint32_t c);

// The zoom levels art is made for.
inline constexpr int kZooms[] = {1, 2};

// The path of a picture in zoom folder z ("u/x.png" -> OUT/x2/u/x.png).
inline std::string zoomPath(const Context& ctx, int z, const std::string& rel) {
  return ctx.out + "/x" + std::to_string(z) + "/" + rel;
}

// Writes bytes to a file, making its folder.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace artgen
