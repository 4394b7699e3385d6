// The resource generator: draws the stand-in fonts and pictures of the built-in resource tree.
//
//   qel_artgen OUT_DIR FONT_DIR
//
// OUT_DIR is emptied and filled with the generated Qel/ tree; FONT_DIR holds DejaVuSans.ttf and
// DejaVuSans-Bold.ttf. The output depends on nothing else, so every build makes the same bytes.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Artgen.h"
#include "ui/mResources.h"

namespace artgen {

void writeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace artgen

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qel_artgen OUT_DIR FONT_DIR\n";
    return 2;
  }
  try {
    artgen::Context ctx{argv[1], argv[2], qel::mResources::characters()};
    std::filesystem::remove_all(ctx.out);
    std::filesystem::create_directories(ctx.out);
    artgen::makeFonts(ctx);
    artgen::makeInterface(ctx);
    artgen::makeBackgrounds(ctx);
    artgen::makeEffects(ctx);
    artgen::makeWorldEffects(ctx);
    artgen::makeMapTiles(ctx);
    artgen::makeWorldMap(ctx);
    artgen::makeEggs(ctx);
    artgen::makeHud(ctx);
  } catch (const std::exception& e) {
    std::cerr << "qel_artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
