#pragma once
// The one drawing context of the process: current colour, clip and translation over the sprite
// batch; rectangles, lines and arcs drawn with one-pixel colour textures (cached per colour);
// texture regions and sprites placed by the phone interface's anchor and transform codes.
// Coordinates are screen pixels (world units of the batch), y down. Window thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameError.h"
#include "render/BitmapFont.h"
#include "render/Sprite.h"
#include "render/SpriteBatch.h"

namespace qel {

// The colour-texture cache's key: the four channels of a colour exactly (their float bits; every
// NaN alike), so two colours share a key when their channel values are the same.
struct ColorKey {
  uint64_t rg = 0, ba = 0;
  static ColorKey of(float r, float g, float b, float a);
  bool operator==(const ColorKey&) const = default;
};

// The hash of a colour-texture cache key.
struct ColorKeyHash {
  size_t operator()(const ColorKey& k) const;
};

// The scales SpriteBatch::draw turns a texture's texel coordinates into texture coordinates by.
struct TexelScale {
  float invW, invH;
  // Those of a texture; nullopt for one of no size, which that draw skips.
  static std::optional<TexelScale> of(const Texture& texture) {
    if (texture.width() <= 0 || texture.height() <= 0) return std::nullopt;
    return TexelScale{1.0f / texture.width(), 1.0f / texture.height()};
  }
};

// The corners SpriteBatch::draw gives a region (srcX, srcY, w, h) of a texture drawn unturned
// and unscaled at (x, y) in its own size, with the flips (texture coordinates as that draw finds
// them).
inline std::array<Vertex, 4> uprightRegion(const TexelScale& scale, float x, float y, int srcX,
                                           int srcY, int w, int h, bool flipX, bool flipY) {
  float u = srcX * scale.invW, v = (srcY + h) * scale.invH;
  float u2 = (srcX + w) * scale.invW, v2 = srcY * scale.invH;
  if (flipX) std::swap(u, u2);
  if (flipY) std::swap(v, v2);
  // Plus zero: a negative zero comes out positive, as there.
  const float x1 = x + 0.0f, y1 = y + 0.0f;
  const float x2 = static_cast<float>(w) + x, y2 = static_cast<float>(h) + y;
  return {Vertex{x1, y1, u, v}, Vertex{x1, y2, u, v2}, Vertex{x2, y2, u2, v2},
          Vertex{x2, y1, u2, v}};
}

// The same for a texture; false, with q untouched, for one of no size.
inline bool uprightRegion(const Texture& texture, float x, float y, int srcX, int srcY, int w,
                          int h, bool flipX, bool flipY, std::array<Vertex, 4>& q) {
  const auto scale = TexelScale::of(texture);
  if (!scale) return false;
  q = uprightRegion(*scale, x, y, srcX, srcY, w, h, flipX, flipY);
  return true;
}

// The one drawing context of the process.
class Graphics {
 public:
  // Anchor bits.
  static constexpr int HCENTER = 1, VCENTER = 2, LEFT = 4, RIGHT = 8, TOP = 16, BOTTOM = 32;
  // The anchors anchorPoint places by. Any other value, 0 among them, is placed as top left.
  static constexpr int kTopLeft = TOP | LEFT, kTopCentre = TOP | HCENTER, kTopRight = TOP | RIGHT;
  static constexpr int kCentreLeft = VCENTER | LEFT, kCentre = VCENTER | HCENTER,
                       kCentreRight = VCENTER | RIGHT;
  static constexpr int kBottomLeft = BOTTOM | LEFT, kBottomCentre = BOTTOM | HCENTER,
                       kBottomRight = BOTTOM | RIGHT;
  // The colour-texture cache is emptied when a colour is added while it holds this many.
  static constexpr size_t kCacheLimit = 401;

  explicit Graphics(SpriteBatch* batch);

  SpriteBatch* graphics;
  float r = 0, g = 0, b = 0, a = 0;
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  int clipTX = 0, clipTY = 0;
  int translateX = 0, translateY = 0;
  bool isClip = false;
  bool isTranslate = true;

  // 0xRRGGBB: each channel stored as its value / 256, alpha 1.
  void setColor(int rgb);
  void setColor(const Color& c);
  void setClip(int x, int y, int w, int h);
  void translate(int dx, int dy);
  int getTranslateX() const { return translateX; }
  int getTranslateY() const { return translateY; }

  void fillRect(int x, int y, int w, int h);
  // Covers (w + 1) x (h + 1) pixels.
  void drawRect(int x, int y, int w, int h);
  void drawLine(int x1, int y1, int x2, int y2);
  // 3601 one-pixel dots along the elliptic arc, angles in degrees.
  void drawArc(int x, int y, int w, int h, int startAngle, int arcAngle);
  void drawImage(const std::shared_ptr<Texture>& texture, int x, int y, int anchor);
  // Texture form: a region with a transform (0 to 7; other values turn by their absolute value).
  void _drawRegion(const std::shared_ptr<Texture>& texture, int srcX, int srcY, int w, int h,
                   int transform, int x, int y, int anchor);
  // Sprite form: sets the sprite's position, rotation, flips and region, then draws it.
  void drawRegion(Sprite* sprite, int srcX, int srcY, int w, int h, int transform, int x, int y,
                  int anchor);
  // Text through a smooth face, at a position in game pixels (multiplied by the zoom level
  // here, then translated), the top of the text at y. Characters the face lacks are drawn as
  // "?"; a line feed starts a new line. No font or an empty text draws nothing. The wrap flag has
  // no effect with the zero target width of these calls.
  void drawString(std::string_view text, float x, float y, const BitmapFont* font, TextAlign align,
                  bool wrap);

  // Marks a rectangle (world units, untranslated) that an opaque fill drawn later covers: the
  // batch drops the quads drawn meanwhile that show only window pixels whose centres lie inside
  // it, and a fill across it is drawn around it (none for an empty rectangle). clearOccluder
  // ends it.
  void occlude(const RectF& world);
  void clearOccluder();

  // Stores a colour texture (see kCacheLimit); one not smaller than the window is not kept.
  void cache(const ColorKey& key, const std::shared_ptr<Texture>& texture);
  // Ends and begins the batch again.
  void endShader();

  // Runs queue (which puts quads into the batch) under the clip in force: with a clip, under its
  // scissor (the batch sends the quads with the others that share their texture and show the
  // same under one scissor); with an empty clip, not at all.
  template <class F>
  void clipped(F&& queue);

  // The 1 x 1 texture of the current colour, made and cached when absent.
  std::shared_ptr<Texture> colorTexture();
  // The key of the current colour.
  ColorKey colorKey() const { return ColorKey::of(r, g, b, a); }
  // RGBA8888 of a colour: each channel x 255, truncated.
  static uint32_t colorPixel(float r, float g, float b, float a);
  // Moves (x, y) from the anchor point to the top-left corner of a W x H box.
  static void anchorPoint(int anchor, int W, int H, int& x, int& y);

  static size_t cachedTextureCount();
  static std::shared_ptr<Texture> cachedTexture(const ColorKey& key);
  // Drops every cached colour texture (nothing queued may use them: call outside drawing).
  static void clearCache();

 private:
  // The quads of an arc's one-pixel dots for its box (translated) and angles.
  struct ArcDots {
    std::array<int, 6> key{};
    std::vector<std::array<Vertex, 4>> quads;
  };
  // The dots of an arc, worked out again only when its box or angles change (the last two arcs
  // are kept: a frame draws up to two range circles).
  const ArcDots& arcDots(int x, int y, int w, int h, int startAngle, int arcAngle);

  std::array<ArcDots, 2> arcs_;
  size_t nextArc_ = 0;

  // Pops the scissor it guards, if any, when it goes.
  struct PopScissor {
    SpriteBatch* batch;
    ~PopScissor() {
      if (batch) batch->popScissor();
    }
  };
};

template <class F>
void Graphics::clipped(F&& queue) {
  // One call of queue, so that it is inlined.
  PopScissor pop{nullptr};
  if (isClip) {
    SpriteBatch& batch = need(graphics, "drawing context without a batch");
    RectF rect{static_cast<float>(clipX + (isTranslate ? clipTX : 0)),
               static_cast<float>(clipY + (isTranslate ? clipTY : 0)), static_cast<float>(clipW),
               static_cast<float>(clipH)};
    if (!batch.pushScissor(rect)) return;
    pop.batch = &batch;
  }
  queue();
}

}  // namespace qel
