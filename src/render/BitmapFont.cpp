/*
 * Parses a font description into glyphs and kernings, ties it to its page picture, and turns texts
 * into placed quads. One pass over the text, walk, serves both measuring and run building, so
 * widths and drawn positions agree. Drawing takes a run from the face, kept from before or laid
 * out now, shifts it to the target point and hands it to the batch in chunks. One lock covers the
 * shared faces and one in each face covers its kept runs; neither is held while files are read or
 * a text is laid out.
 */
#include "render/BitmapFont.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory_resource>
#include <mutex>

#include "platform/GameError.h"
#include "platform/Text.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/Resources.h"
#include "render/TextBreak.h"

namespace qel {

namespace {

// Both views point into the description text, so a Field must not outlive it.
struct Field {
  std::string_view key, value;
};

// The tag and key=value fields of one description line; values may be quoted.
std::vector<Field> fieldsOf(std::string_view line, std::string_view& tag) {
  std::vector<Field> out;
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpace();
  size_t t = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  tag = line.substr(t, i - t);
  for (;;) {
    skipSpace();
    if (i >= line.size()) break;
    size_t k = i;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    // A word without "=" becomes a key with an empty value, which intValue then rejects as a bad
    // number if it is asked for.
    std::string_view key = line.substr(k, i - k);
    std::string_view value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        size_t v = ++i;
        while (i < line.size() && line[i] != '"') ++i;
        if (i >= line.size()) throw GameError("font description: unterminated text");
        value = line.substr(v, i - v);
        ++i;
      } else {
        size_t v = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        value = line.substr(v, i - v);
      }
    }
    out.push_back({key, value});
  }
  return out;
}

// The first field with the key decides. The whole value must be a number, so "12px", "+5" and an
// empty value throw. dflt is returned without a range check.
int intValue(const std::vector<Field>& fields, std::string_view key, int lo, int hi, int dflt,
             bool required) {
  for (const Field& f : fields) {
    if (f.key != key) continue;
    int v = 0;
    auto [p, ec] = std::from_chars(f.value.data(), f.value.data() + f.value.size(), v);
    if (ec != std::errc() || p != f.value.data() + f.value.size())
      throw GameError("font description: bad number for " + std::string(key));
    if (v < lo || v > hi)
      throw GameError("font description: " + std::string(key) + " out of range");
    return v;
  }
  if (required) throw GameError("font description: missing " + std::string(key));
  return dflt;
}

std::string_view textValue(const std::vector<Field>& fields, std::string_view key) {
  for (const Field& f : fields)
    if (f.key == key) return f.value;
  return {};
}

// The first code point fills the upper 32 bits, so the pair is ordered: "AV" gives 65 << 32 | 86,
// a different key from "VA".
uint64_t pairKey(char32_t a, char32_t b) {
  return (uint64_t{a} << 32) | b;
}

std::mutex gFaceMutex;
std::unordered_map<std::string, std::shared_ptr<const FontFace>>& faceCache() {
  static std::unordered_map<std::string, std::shared_ptr<const FontFace>> m;
  return m;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::parse(std::string_view text) {
  auto face = std::make_shared<FontFace>();
  bool common = false;
  size_t pos = 0;
  // With <=, a last line without a line feed is still read; then pos becomes size + 1 and the loop
  // ends. Empty lines and unknown tags are skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    std::string_view tag;
    std::vector<Field> f = fieldsOf(line, tag);
    if (tag == "common") {
      face->lineHeight = intValue(f, "lineHeight", 0, kMaxMetric, 0, true);
      face->base = intValue(f, "base", 0, kMaxMetric, 0, true);
      face->scaleW = intValue(f, "scaleW", 1, kMaxPageSide, 0, true);
      face->scaleH = intValue(f, "scaleH", 1, kMaxPageSide, 0, true);
      if (intValue(f, "pages", 0, kMaxGlyphs, 1, false) != 1)
        throw GameError("font description: one page expected");
      common = true;
    } else if (tag == "page") {
      if (intValue(f, "id", 0, kMaxGlyphs, 0, true) != 0)
        throw GameError("font description: one page expected");
      std::string_view file = textValue(f, "file");
      // The name must be a bare file name, because load appends it to the description's folder.
      // The explicit length 3 keeps the NUL in the set of refused characters.
      if (file.empty() || file == "." || file == ".." ||
          file.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        throw GameError("font description: refused page file name");
      face->pageFile = std::string(file);
    } else if (tag == "char") {
      // The page size from the common line bounds the glyph regions below: with scaleW 256 and x
      // 250, width may be at most 6.
      if (!common) throw GameError("font description: glyph before the common line");
      if (face->glyphs_.size() >= static_cast<size_t>(kMaxGlyphs))
        throw GameError("font description: too many glyphs");
      int id = intValue(f, "id", 0, 0x10FFFF, 0, true);
      FontGlyph g;
      g.x = intValue(f, "x", 0, face->scaleW, 0, true);
      g.y = intValue(f, "y", 0, face->scaleH, 0, true);
      g.width = intValue(f, "width", 0, face->scaleW - g.x, 0, true);
      g.height = intValue(f, "height", 0, face->scaleH - g.y, 0, true);
      g.xoffset = intValue(f, "xoffset", -kMaxMetric, kMaxMetric, 0, false);
      g.yoffset = intValue(f, "yoffset", -kMaxMetric, kMaxMetric, 0, false);
      g.xadvance = intValue(f, "xadvance", -kMaxMetric, kMaxMetric, 0, false);
      if (intValue(f, "page", 0, kMaxGlyphs, 0, false) != 0)
        throw GameError("font description: glyph on a missing page");
      // A repeated id replaces the earlier glyph.
      face->glyphs_[static_cast<char32_t>(id)] = g;
    } else if (tag == "kerning") {
      if (face->kernings_.size() >= static_cast<size_t>(kMaxGlyphs))
        throw GameError("font description: too many kernings");
      int a = intValue(f, "first", 0, 0x10FFFF, 0, true);
      int b = intValue(f, "second", 0, 0x10FFFF, 0, true);
      face->kernings_[pairKey(static_cast<char32_t>(a), static_cast<char32_t>(b))] =
          intValue(f, "amount", -kMaxMetric, kMaxMetric, 0, true);
    }
  }
  if (!common) throw GameError("font description: missing common line");
  if (face->pageFile.empty()) throw GameError("font description: missing page");
  // The tallest capital present sets the cap height; a face with none of these letters falls back
  // to base.
  int cap = 0;
  for (char c : std::string_view("MNBDCEFKAGHILOPRSTUVWXZ"))
    if (const FontGlyph* g = face->glyph(static_cast<char32_t>(c))) cap = std::max(cap, g->height);
  face->capHeight = cap > 0 ? cap : face->base;
  // A glyph's top lies at capHeight - base + yoffset below the text's top.
  for (const auto& [id, g] : face->glyphs_)
    if (g.height > 0)
      face->markRise = std::max(face->markRise, face->base - face->capHeight - g.yoffset);
  return face;
}

std::shared_ptr<const FontFace> FontFace::load(const std::string& path) {
  auto rel = normaliseResourcePath(path);
  if (!rel) throw GameError("refused font path: " + path);
  {
    std::lock_guard<std::mutex> lk(gFaceMutex);
    auto it = faceCache().find(*rel);
    if (it != faceCache().end()) return it->second;
  }
  auto bytes = readResource(*rel);
  if (!bytes) throw GameError("missing font: " + path);
  auto face = parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  size_t slash = rel->rfind('/');
  std::string folder = slash == std::string::npos ? "" : rel->substr(0, slash + 1);
  face->page = Image::_createImage(folder + face->pageFile);
  if (!face->page) throw GameError("missing font page: " + folder + face->pageFile);
  // A larger page is accepted. A smaller one is not, since glyph regions were checked only against
  // scaleW and scaleH.
  if (face->page->width < face->scaleW || face->page->height < face->scaleH)
    throw GameError("font page smaller than its description: " + folder + face->pageFile);
  std::lock_guard<std::mutex> lk(gFaceMutex);
  // If another thread loaded the same path meanwhile, emplace keeps its face and this one is
  // discarded, so callers share one face per path.
  return faceCache().emplace(*rel, std::move(face)).first->second;
}

void FontFace::clearCacheForTests() {
  // Declared before the lock, so the faces are released after the mutex is unlocked.
  std::unordered_map<std::string, std::shared_ptr<const FontFace>> old;
  std::lock_guard<std::mutex> lk(gFaceMutex);
  old.swap(faceCache());
}

const FontGlyph* FontFace::glyph(char32_t cp) const {
  auto it = glyphs_.find(cp);
  return it == glyphs_.end() ? nullptr : &it->second;
}

int FontFace::kerning(char32_t first, char32_t second) const {
  if (kernings_.empty()) return 0;
  auto it = kernings_.find(pairKey(first, second));
  return it == kernings_.end() ? 0 : it->second;
}

namespace {

// Walks the glyphs of one face over a text: calls line(index, width) once per line and, when
// given, glyph(line index, pen x, glyph) for each glyph.
template <class LineFn, class GlyphFn>
void walk(const FontFace& face, std::u32string_view text, LineFn line, GlyphFn glyphFn) {
  // Stands in for missing glyphs. If the face lacks "?" too, the character is skipped and prev
  // stays, so its neighbours are kerned as a pair.
  const FontGlyph* question = face.glyph(U'?');
  int lineIndex = 0;
  size_t i = 0;
  // With <=, a text ending in a line feed gets a last empty line: "a\n" reports two lines, the
  // second of width 0.
  while (i <= text.size()) {
    size_t end = text.find(U'\n', i);
    if (end == std::u32string_view::npos) end = text.size();
    int pen = 0, width = 0;
    char32_t prev = 0;
    for (size_t k = i; k < end; ++k) {
      char32_t c = text[k];
      const FontGlyph* g = face.glyph(c);
      if (!g) g = question, c = U'?';
      if (!g) continue;
      if (prev) pen += face.kerning(prev, c);
      glyphFn(lineIndex, pen, *g);
      // Uses the glyph's drawn extent, not its advance: pen 10, xoffset 1, width 8 and xadvance 10
      // give width 19 while the pen moves to 20.
      width = pen + g->xoffset + g->width;
      pen += g->xadvance;
      prev = c;
    }
    line(lineIndex, width);
    ++lineIndex;
    i = end + 1;
  }
}

}  // namespace

FontFace::Layout FontFace::layout(std::u32string_view text) const {
  Layout out;
  // Without this, walk would report one empty line and the height would be capHeight instead of 0.
  if (text.empty()) return out;
  int lines = 0;
  walk(
      *this, text,
      [&](int, int w) {
        out.width = std::max(out.width, static_cast<float>(w));
        ++lines;
      },
      [](int, int, const FontGlyph&) {});
  // For capHeight 20, lineHeight 30 and three lines this gives 80.
  out.height = static_cast<float>(capHeight + (lines - 1) * lineHeight);
  return out;
}

FontFace::Layout BitmapFont::layout(std::string_view text) const {
  if (!face_) return {};
  return face_->layout(toCodePoints(text));
}

std::shared_ptr<const GlyphRun> FontFace::run(std::string_view text) const {
  {
    std::lock_guard<std::mutex> lk(runsMutex_);
    if (auto it = runs_.find(text); it != runs_.end()) {
      // Moves the entry to the front as the most recently drawn. Splicing relinks the node, so the
      // iterator stored in runs_ stays valid.
      kept_.splice(kept_.begin(), kept_, it->second);
      return it->second->run;
    }
  }
  std::string shown;
  shown.reserve(text.size());
  for (size_t p = 0; p < text.size();) {
    const char32_t c = nextCodePoint(text, p);
    if (c == U'\n' || glyph(c))
      appendCodePoint(shown, c);
    else
      shown += '?';
  }
  const std::u32string cps = toCodePoints(shown);
  // A text too long to keep takes its memory from the plain heap, so the store's slabs hold only
  // runs that may be kept.
  const bool keep = cps.size() <= kMaxKeptGlyphs;
  std::pmr::memory_resource* memory = keep ? &RunStore::memory() : std::pmr::new_delete_resource();
  // The resource is passed twice: the allocator places the run object itself, the constructor
  // argument its string and vectors.
  auto made =
      std::allocate_shared<GlyphRun>(std::pmr::polymorphic_allocator<GlyphRun>(memory), memory);
  made->shown.assign(shown);
  made->glyphs.reserve(cps.size());
  walk(
      *this, cps, [&](int, int w) { made->widths.push_back(w); },
      [&](int line, int pen, const FontGlyph& g) {
        // Glyphs without an area, such as a space, have already counted for the pen and width but
        // need no quad.
        if (g.width <= 0 || g.height <= 0) return;
        made->glyphs.push_back(
            {line, static_cast<float>(pen + g.xoffset),
             static_cast<float>(line * lineHeight + capHeight - base + g.yoffset), &g});
      });
  if (!keep) return made;
  // It uses the same memory resource as kept_, as splicing between the two lists requires.
  KeptList dropped(&RunStore::memory());  // freed after the lock
  std::lock_guard<std::mutex> lk(runsMutex_);
  if (auto it = runs_.find(text); it != runs_.end()) {  // laid out meanwhile on another thread
    kept_.splice(kept_.begin(), kept_, it->second);
    return it->second->run;
  }
  // The node goes in first because the index key is a view of the node's own text, not of the
  // caller's.
  kept_.push_front({std::pmr::string(text, &RunStore::memory()), made, cps.size()});
  try {
    runs_.emplace(kept_.front().text, kept_.begin());
  } catch (...) {
    // Keeps list and index in step when the index cannot grow; an unindexed node would never be
    // found by a lookup.
    kept_.pop_front();
    throw;
  }
  keptGlyphs_ += cps.size();
  // The new run is at the front and fits the glyph bound alone, so the loop ends before reaching
  // it.
  while (runs_.size() > kMaxRuns || keptGlyphs_ > kMaxKeptGlyphs) {
    const auto last = std::prev(kept_.end());
    // The index entry goes while the node still holds the text its key views.
    runs_.erase(last->text);
    keptGlyphs_ -= last->glyphs;
    dropped.splice(dropped.end(), kept_, last);
  }
  return made;
}

size_t FontFace::keptGlyphs() const {
  std::lock_guard<std::mutex> lk(runsMutex_);
  return keptGlyphs_;
}

void BitmapFont::draw(SpriteBatch& batch, std::string_view text, float x, float y,
                      TextAlign align) const {
  if (!face_ || text.empty()) return;
  // The shared pointer keeps the run alive through the draw even if another thread drops it from
  // the kept texts.
  const auto run = face_->run(text);
  static const std::shared_ptr<Texture> none;
  // A face made by parse alone has no page; its text is still reported to the batch, but no quads
  // are drawn.
  const std::shared_ptr<Texture>& tex = face_->page ? face_->page->textureToDraw() : none;
  batch.text(run->shown, x, y);
  if (!tex) return;
  const auto scale = TexelScale::of(*tex);
  if (!scale) return;
  Color old = batch.color();
  batch.setColor(color_);
  // Offsets within a run are whole numbers, so rounding only the top and each line's left puts
  // every glyph on whole pixels.
  const float top = std::round(y);
  float left = 0;
  // No line has this number, so the first glyph always sets left. Glyphs are stored in line order,
  // so left is worked out once per line that has any.
  int line = -1;
  // The glyphs go into the batch as runs of up to kRun quads.
  constexpr size_t kRun = 64;
  std::array<std::array<Vertex, 4>, kRun> quads;
  size_t made = 0;
  for (const GlyphRun::Placed& p : run->glyphs) {
    if (p.line != line) {
      line = p.line;
      const float lw = static_cast<float>(run->widths[static_cast<size_t>(line)]);
      left = std::round(align == TextAlign::left    ? x
                        : align == TextAlign::right ? x - lw
                                                    : x - lw / 2);
    }
    const FontGlyph& g = *p.glyph;
    quads[made++] =
        uprightRegion(*scale, left + p.dx, top + p.dy, g.x, g.y, g.width, g.height, false, true);
    // Sends a full array and starts refilling it: 150 glyphs go out as 64, 64 and, after the loop,
    // 22.
    if (made == kRun) batch.drawQuads(tex, quads.data(), made), made = 0;
  }
  batch.drawQuads(tex, quads.data(), made);
  batch.setColor(old);
}

}  // namespace qel
