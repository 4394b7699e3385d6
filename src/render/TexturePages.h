#pragma once
// Texture pages: the small pictures that painters draw many times a frame (body parts, monster
// frames, icons, effect frames, font pages, colour texels, display pieces) share large textures,
// so that a frame of a crowd is a handful of draws. A picture placed on a page is a Texture of
// its own size that knows where it lies (Texture::placement); only the image layer and the sprite
// batch know where a picture lives.
//
// A page starts at kMaxPictureSide square, so that a first frame of few pictures makes little, and
// grows to kPageSide (its texels copied) when it is full. Pages are packed in shelves (rows of
// one height class); a region given back is free again at
// the next collect(), which the batches run when a frame begins, so that a region still queued in
// the batch is never overwritten by a picture placed in the same frame. A page goes with its last
// region. A full page starts a new one. A picture larger than kMaxPictureSide keeps a texture of
// its own, but for a narrow tall one (a column of glyphs): it is kept in overlapping bands, so
// that every region of it up to kBandOverlap rows tall lies wholly in one band, and keeps a
// texture of its own as well for the taller regions.
//
// Pages are made and changed on the thread whose GL context is current (the window thread), one
// set per context. Where no context is current (tests of the recording batch) a page keeps the
// packing only and each region keeps its pixels. Giving back a region may happen on any thread.
#include <memory>

namespace qel {

class Texture;
struct Pixmap;
struct TexturePage;

// The texture pages that small pictures share.
class TexturePages {
 public:
  // The side of a page (or the largest the driver allows, when smaller).
  static constexpr int kPageSide = 2048;
  // Pictures with a side larger than this keep a texture of their own.
  static constexpr int kMaxPictureSide = 512;
  // Tall pictures up to this wide are kept in bands kMaxPictureSide rows high, each starting
  // kBandOverlap rows before the end of the one before.
  static constexpr int kMaxBandWidth = 64;
  static constexpr int kBandOverlap = 64;

  // Pages are on unless switched off (tests compare the pixels of both ways): then pictures made
  // afterwards have textures of their own, and regions made before draw from copies of their own.
  // Window thread, between frames.
  static void setEnabled(bool on);
  static bool enabled();

  // The picture's texture on pages of the current context with room (new pages when none has),
  // or nullptr when pages are off or it does not go on a page. Throws GameError when a GL
  // texture cannot be made or filled.
  static std::shared_ptr<Texture> place(const Pixmap& pixmap);

  // Frees the regions given back since the last call; pages left without a region go.
  static void collect();

  // Pages alive in the process, and the regions they hold (for tests and benchmarks).
  static int pageCount();
  static int regionCount();

 private:
  friend class Texture;
  // A region's texture is gone: its rectangle is freed at the next collect().
  static void giveBack(std::shared_ptr<TexturePage> page, int x, int y, int w);
  // A texture of its own with the texels of a region (read back from its page).
  static std::shared_ptr<Texture> copyOf(const Texture& region);
  // The texture of a page as it is now.
  static const Texture& sheetOf(const TexturePage& page);
};

}  // namespace qel
