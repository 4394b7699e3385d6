#pragma once
// Smooth font faces: a description in the AngelCode text format (".fnt") with one page picture,
// and the layout of one text (width, cap height, alignment) drawn into the sprite batch in a
// colour. Faces are read once, shared and never changed, so measuring runs on any thread;
// drawing runs on the window thread (the page texture is made at its first draw).
//
// Layout: the pen starts at x and moves by each glyph's xadvance plus the kerning of the pair;
// a line's width is the pen position before its last glyph plus that glyph's xoffset and width
// (a trailing space adds nothing). A line feed starts a new line lineHeight lower. The text's
// top y is the top of the capitals: a glyph's top lies at y + capHeight - base + yoffset.
// Positions are rounded to whole pixels.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/SpriteBatch.h"

namespace qel {

class Image;

// One glyph of a font face: its page region and metrics.
struct FontGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // region of the page, pixels
  int xoffset = 0, yoffset = 0, xadvance = 0;
};

// One text as a face draws it: the text with each code point the face lacks (line feeds
// excepted) shown as "?", the width of each of its lines, and the glyphs with a size, each placed
// from its line's left and the text's top (pixels). Its memory comes from the resource it is made
// with.
struct GlyphRun {
  struct Placed {
    int line;
    float dx, dy;
    const FontGlyph* glyph;
  };
  explicit GlyphRun(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : shown(memory), widths(memory), glyphs(memory) {}
  std::pmr::string shown;
  std::pmr::vector<int> widths;
  std::pmr::vector<Placed> glyphs;
};

// A smooth font face read from its description.
class FontFace {
 public:
  // Limits of what a description may ask for.
  static constexpr int kMaxPageSide = 4096;
  static constexpr int kMaxGlyphs = 65536;
  static constexpr int kMaxMetric = 4096;

  // Parses a description; throws GameError when it is malformed or asks for more than the limits.
  // The page picture is not read.
  static std::shared_ptr<FontFace> parse(std::string_view text);
  // The face of a resource path ("FontSys/x2/big.fnt") with its page picture read from the same
  // folder; shared per path. Throws GameError when the description or page cannot be read.
  static std::shared_ptr<const FontFace> load(const std::string& path);
  // Tests: forgets the faces read (those in use stay valid).
  static void clearCacheForTests();

  int lineHeight = 0;
  int base = 0;
  int scaleW = 0, scaleH = 0;
  int capHeight = 0;     // height of the capital letters, from their glyphs
  int markRise = 0;      // pixels the tallest glyph reaches above the capitals' top (marks)
  std::string pageFile;  // file name of the page, in the description's folder
  std::shared_ptr<Image> page;

  // The glyph of a code point, nullptr when the face lacks it.
  const FontGlyph* glyph(char32_t cp) const;
  int kerning(char32_t first, char32_t second) const;
  size_t glyphCount() const { return glyphs_.size(); }

  // The size of a laid-out text.
  struct Layout {
    float width = 0;   // widest line, pixels
    float height = 0;  // cap height plus lineHeight per further line
  };
  // A code point the face lacks is laid out as "?".
  Layout layout(std::u32string_view text) const;

  // The texts drawn are laid out once and kept while the kept texts number at most kMaxRuns and
  // hold at most kMaxKeptGlyphs glyphs together, every character counting as one (spaces, line
  // feeds and characters shown as "?" too); the least recently drawn are dropped first. A text of
  // more glyphs than that is laid out at each draw.
  static constexpr size_t kMaxRuns = 4096;
  // About 12 MB of placed glyphs a face (24 bytes each); twenty names of 20,000 characters fit.
  static constexpr size_t kMaxKeptGlyphs = size_t{1} << 19;
  // The run of a text, laid out at its first draw. It stays valid when it is dropped, and when
  // its face goes.
  std::shared_ptr<const GlyphRun> run(std::string_view text) const;
  // The glyphs of the texts kept.
  size_t keptGlyphs() const;

  // The memory of the kept texts of every face: their runs and their index. Kept texts live long
  // and come one at a time, between the many short-lived allocations of each frame (the GL
  // driver's among them); taken from the heap piece by piece, each would sit in a gap those leave
  // and keep them out of it, and the heap grew with every new text drawn. Here a piece up to
  // kLargestPiece is a block of one of a few sizes cut from a slab of kSlabBytes, and a block
  // given back is used again for the next piece of its size; a larger piece (the glyphs of a long
  // text) comes from the heap on its own and goes back to it when dropped. The slabs are kept: the
  // store holds what the kept texts once took at most, which their bounds limit.
  struct RunStore {
    static constexpr size_t kLargestPiece = size_t{64} << 10;
    static constexpr size_t kSlabBytes = size_t{256} << 10;
    // The store, made at its first use and kept for the life of the process.
    static std::pmr::memory_resource& memory();
    // The bytes it holds of the heap (its slabs and the larger pieces in use), and the pieces of
    // the heap they are.
    static size_t heapBytes();
    static size_t heapPieces();
  };

 private:
  // A kept text and its run.
  struct KeptRun {
    std::pmr::string text;
    std::shared_ptr<const GlyphRun> run;
    size_t glyphs;
  };
  using KeptList = std::pmr::list<KeptRun>;

  std::unordered_map<char32_t, FontGlyph> glyphs_;
  std::unordered_map<uint64_t, int> kernings_;
  mutable std::mutex runsMutex_;
  mutable KeptList kept_{&RunStore::memory()};  // the most recently drawn first
  mutable std::pmr::unordered_map<std::string_view, KeptList::iterator> runs_{
      &RunStore::memory()};  // by text
  mutable size_t keptGlyphs_ = 0;
  friend class BitmapFont;
};

enum class TextAlign { left, right, centre };

// A face in one colour.
class BitmapFont {
 public:
  BitmapFont() = default;
  BitmapFont(std::shared_ptr<const FontFace> face, Color color)
      : face_(std::move(face)), color_(color) {}

  const FontFace* face() const { return face_.get(); }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }

  // Width and height of the text's layout in pixels (0 without a face).
  FontFace::Layout layout(std::string_view text) const;
  // Whether the face holds a glyph for the code point.
  bool hasGlyph(char32_t cp) const { return face_ && face_->glyph(cp); }

  // Draws the text with its top at y, each line aligned on x, in the font's colour, each code
  // point the face lacks (line feeds excepted) as "?", and marks it so on the batch; the batch's
  // colour is kept. Window thread.
  void draw(SpriteBatch& batch, std::string_view text, float x, float y, TextAlign align) const;

 private:
  std::shared_ptr<const FontFace> face_;
  Color color_;
};

}  // namespace qel
