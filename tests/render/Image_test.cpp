// Pictures: caches, decoding limits, clean pictures and the idle texture release.
#include "render/Image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "platform/Clock.h"
#include "platform/GameError.h"
#include "render/ImageDecode.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/Sprite.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

// Follows a picture through its life: made from bytes, a path, RGB values or a bare size, turned
// into a texture on demand, and, for pictures made from bytes, stripped of that texture once idle.
// The byte and path caches and the list of clean pictures are static state of Image, so the
// fixture empties them on both sides of each test. Time matters to several tests, which install a
// ManualClockScope so that it moves only by advance(). The refusal tests call decodeImage directly
// and tell its errors apart by their message.
class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override { Image::clearCachesForTests(); }
  void TearDown() override { Image::clearCachesForTests(); }
};

// A PNG header of the given size with no picture data after it.
Bytes pngHeader(uint32_t w, uint32_t h) {
  Bytes b = {-119, 'P', 'N', 'G', '\r', '\n', 26, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Big-endian, as PNG stores its numbers: 16385 is 0x4001 and goes out as 0, 0, 64, 1.
  for (uint32_t v : {w, h})
    for (int k = 3; k >= 0; --k) b.push_back(static_cast<int8_t>((v >> (8 * k)) & 0xFF));
  // Bit depth 8 and colour type 6 (RGBA), three zero method bytes, then four fixed zeros in the
  // place of the check value, which is not computed. The result is 33 bytes long.
  for (int v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(static_cast<int8_t>(v));
  return b;
}

TEST_F(ImageTest, BytesMakeOneCleanPicturePerBuffer) {
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  int n = static_cast<int>(bytes->size());
  auto a = Image::_createImage(bytes, 0, n);
  ASSERT_TRUE(a);
  EXPECT_EQ(Image::_createImage(bytes, 0, n), a);
  EXPECT_TRUE(a->clean);
  // Compares pointers, not content: the picture holds on to the very buffer it was made from.
  EXPECT_EQ(a->arrayTemp, bytes);
  EXPECT_EQ(a->width, 2);
  EXPECT_EQ(a->height, 2);
  EXPECT_EQ(a->pixmap->getPixel(0, 1), 0x0000FFFFu);
  // Same content in another buffer is another picture.
  auto copy = std::make_shared<const Bytes>(*bytes);
  EXPECT_NE(Image::_createImage(copy, 0, n), a);
}

TEST_F(ImageTest, BadBytesAreAnErrorAndNotCached) {
  auto junk = std::make_shared<const Bytes>(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_THROW(Image::_createImage(junk, 0, 8), GameError);
  // The second call has to throw as well; a failed picture left in the cache would be handed back
  // here instead.
  EXPECT_THROW(Image::_createImage(junk, 0, 8), GameError);
  auto png = test::sharedPng(1, 1, {0xFFFFFFFF});
  int n = static_cast<int>(png->size());
  // Offset 1 with the full length ends one byte past the buffer. The next two lines try a negative
  // offset and a negative length.
  EXPECT_THROW(Image::_createImage(png, 1, n), GameError);
  EXPECT_THROW(Image::_createImage(png, -1, 2), GameError);
  EXPECT_THROW(Image::_createImage(png, 0, -1), GameError);
  EXPECT_THROW(Image::_createImage(nullptr, 0, 0), GameError);
  // The same buffer still works with a correct range, so the refused calls above left nothing
  // behind for it.
  EXPECT_TRUE(Image::_createImage(png, 0, n));
}

TEST_F(ImageTest, BytesOrNullGivesNoPictureForBadBytes) {
  // The cases fail at different depths: no buffer, no bytes, no PNG signature, and a readable 2x2
  // header with no pixels to decode. Each must end in an empty pointer, where _createImage throws
  // for bad bytes.
  const std::pair<const char*, std::shared_ptr<const Bytes>> bad[] = {
      {"none", nullptr},
      {"empty", std::make_shared<const Bytes>()},
      {"junk", std::make_shared<const Bytes>(Bytes{1, 2, 3, 4, 5, 6, 7, 8})},
      {"header only", std::make_shared<const Bytes>(pngHeader(2, 2))},
  };
  for (const auto& [name, bytes] : bad) EXPECT_FALSE(Image::fromBytesOrNull(bytes)) << name;
  auto png = test::sharedPng(2, 2, test::fourColours());
  auto img = Image::fromBytesOrNull(png);
  ASSERT_TRUE(img);
  EXPECT_TRUE(img->clean);
  EXPECT_EQ(img->arrayTemp, png);
  EXPECT_EQ(img->width, 2);
}

TEST_F(ImageTest, DecodingRefusesLargePicturesBeforeDecoding) {
  // Turns the outcome into text, so that a refusal can be told from a later decoding failure. Only
  // GameError is caught; another exception type would fail the test.
  auto message = [](const Bytes& b) {
    try {
      decodeImage(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    } catch (const GameError& e) {
      return std::string(e.what());
    }
    return std::string("decoded");
  };
  EXPECT_NE(message(pngHeader(16385, 1)).find("16385x1 refused"), std::string::npos);
  EXPECT_NE(message(pngHeader(1, 16385)).find("1x16385 refused"), std::string::npos);
  // Both sides pass the limit tested above, so it is the area that is refused: 4097 x 4096 is
  // 16,781,312 pixels, one column more than 4096 x 4096.
  EXPECT_NE(message(pngHeader(4097, 4096)).find("4097x4096 refused"), std::string::npos);
  EXPECT_EQ(message(pngHeader(4096, 1)).find("refused"), std::string::npos);  // fails later
  // A tall strip of tiles.
  EXPECT_EQ(message(pngHeader(96, 13728)).find("refused"), std::string::npos);
  Bytes big = test::pngBytes(1, 1, {0xFFFFFFFF});
  EXPECT_EQ(message(big), "decoded");
  // Growing the vector appends zeros after a valid picture, so only the encoded size changes. One
  // byte over the limit is refused, while exactly the limit still decodes.
  big.resize(kMaxEncodedBytes + 1);
  EXPECT_NE(message(big).find("refused"), std::string::npos);
  big.resize(kMaxEncodedBytes);
  EXPECT_EQ(message(big), "decoded");
}

TEST_F(ImageTest, APngWhoseChunksRunPastItsEndIsRefusedBeforeDecoding) {
  const Bytes png = test::pngBytes(2, 1, {0xFFFFFFFF, 0x000000FF});
  auto be32 = [](Bytes& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<int8_t>(v >> (24 - 8 * k));
  };
  // The first chunk after the header (33 bytes from the start) holds the pixels.
  const size_t idat = 33;
  // Pins the layout the cases below patch: the chunk's length is at 33 to 36 and its type at 37 to
  // 40.
  ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
  struct Case {
    const char* what;
    std::function<Bytes()> make;
    bool decodes;
  };
  const Case cases[] = {
      {"whole", [&] { return png; }, true},
      {"bytes after the end chunk",
       [&] {
         Bytes b = png;
         b.insert(b.end(), {1, 2, 3});
         return b;
       },
       true},
      {"a chunk that claims 1.4 GB",
       [&] {
         Bytes b = png;
         be32(b, idat, 1'400'000'000u);
         return b;
       },
       false},
      {"a chunk one byte longer than what follows",
       [&] {
         Bytes b = png;
         // A chunk spends 12 bytes besides its data: length, type and check value, four each. Size
         // minus 33 minus 12 is thus the longest data that still fits, and one more overshoots the
         // end by a single byte.
         be32(b, idat, static_cast<uint32_t>(png.size() - idat - 12) + 1);
         return b;
       },
       false},
      {"the end chunk without its check value", [&] { return Bytes(png.begin(), png.end() - 1); },
       false},
      {"a chunk header cut short",
       [&] {
         // Leaves the four length bytes and two letters of the type.
         Bytes b(png.begin(), png.begin() + idat + 6);
         return b;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes b = c.make();
    if (c.decodes) {
      EXPECT_EQ(decodeImage(reinterpret_cast<const uint8_t*>(b.data()), b.size()).width, 2);
      continue;
    }
    try {
      decodeImage(reinterpret_cast<const uint8_t*>(b.data()), b.size());
      ADD_FAILURE() << "decoded";
    } catch (const GameError& e) {
      // The wording matters: an error raised later by the decoder itself would also be a
      // GameError, but not this one.
      EXPECT_NE(std::string(e.what()).find("runs past the end"), std::string::npos) << e.what();
    }
  }
}

TEST_F(ImageTest, CleanTextureIsReleasedAfterMoreThanTwoIdleMinutes) {
  ManualClockScope clock;
  auto bytesA = test::sharedPng(2, 2, test::fourColours());
  auto bytesB = test::sharedPng(1, 1, {0x102030FF});
  auto a = Image::_createImage(bytesA, 0, static_cast<int>(bytesA->size()));
  auto b = Image::_createImage(bytesB, 0, static_cast<int>(bytesB->size()));
  auto first = a->getTexture();
  ASSERT_TRUE(first);
  EXPECT_EQ(a->lastTimeGet, clock->nowMs());
  // Once the texture exists the pixmap is given up, so the pixels are not held twice.
  EXPECT_FALSE(a->pixmap);
  ASSERT_TRUE(b->getTexture());
  EXPECT_EQ(a->getTexture(), first);
  EXPECT_EQ(Image::cleanListSize(), 2u);

  // Exactly the limit is not yet idle enough; the release needs one millisecond more.
  clock->advance(Image::kIdleReleaseMs);
  Image::releaseIdleTextures();
  EXPECT_EQ(Image::cleanListSize(), 2u);
  clock->advance(1);
  Image::releaseIdleTextures();  // both idle neighbours go in one walk
  EXPECT_EQ(Image::cleanListSize(), 0u);
  EXPECT_FALSE(a->texture);
  EXPECT_FALSE(b->texture);

  auto again = a->getTexture();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixel(1, 1), 0xFFFFFFFFu);
  // Asking for the texture again puts the picture back on the list. The other one stays off it,
  // since nobody has asked for its texture since the release.
  EXPECT_TRUE(Image::cleanListContains(a.get()));
  EXPECT_FALSE(Image::cleanListContains(b.get()));
}

TEST_F(ImageTest, DrawsStampTheClockAsReadAtTheFramesFirstDraw) {
  ManualClockScope clock;
  const int64_t start = clock->nowMs();
  auto bytes = test::sharedPng(1, 1, {0x102030FF});
  auto a = Image::_createImage(bytes, 0, static_cast<int>(bytes->size()));
  const auto made = a->textureToDraw();
  ASSERT_TRUE(made);
  EXPECT_EQ(made, a->texture);
  EXPECT_EQ(a->lastTimeGet, start);
  // Later draws of the same frame keep its reading; the walk of the clean list starts a frame.
  clock->advance(5);
  EXPECT_EQ(a->getTexture(), made);
  EXPECT_EQ(a->lastTimeGet, start);
  // Five milliseconds is far below the idle limit, so the texture survives the walk; what changes
  // is that the next draw reads the clock afresh.
  Image::releaseIdleTextures();
  EXPECT_EQ(a->textureToDraw(), made);
  EXPECT_EQ(a->lastTimeGet, start + 5);
  // Nothing to make a texture from: an empty pointer.
  Image none;
  EXPECT_FALSE(none.textureToDraw());
  // Another clock is read at once.
  ManualClockScope other(start + 1000);
  a->getTexture();
  EXPECT_EQ(a->lastTimeGet, start + 1000);
}

TEST_F(ImageTest, PicturesNotMadeFromBytesKeepTheirTextures) {
  ManualClockScope clock;
  auto blank = Image::_createImage(3, 2);
  EXPECT_EQ(blank->pixmap->getPixel(2, 1), 0u);
  auto rgb = Image::createRGBImage({0x112233}, 1, 1, false);
  ASSERT_TRUE(blank->getTexture());
  ASSERT_TRUE(rgb->getTexture());
  // Only clean pictures join the list, which is why the long wait below cannot cost these their
  // textures.
  EXPECT_EQ(Image::cleanListSize(), 0u);
  clock->advance(10 * Image::kIdleReleaseMs);
  Image::releaseIdleTextures();
  EXPECT_TRUE(blank->texture);
  auto wrapped = Image::createImage(rgb->texture);
  EXPECT_EQ(wrapped->getTexture(), rgb->texture);
  EXPECT_EQ(wrapped->width, 1);
  EXPECT_FALSE(Image().getTexture());
  EXPECT_THROW(Image::_createImage(-1, 2), GameError);
}

TEST_F(ImageTest, RgbPicturesAreOpaqueAndTruncated) {
  // The top byte of the input is ignored and alpha becomes 0xFF. The non-zero channels here come
  // out one lower: 0xFF as 0xFE, 0x64 as 0x63 and 0x80 as 0x7F, while zero stays zero.
  auto img = Image::createRGBImage({static_cast<int>(0x88000000), 0xFFFFFF, 0x640000, 0x000080}, 2,
                                   2, true);
  ASSERT_TRUE(img->pixmap);
  EXPECT_EQ(img->pixmap->getPixel(0, 0), 0x000000FFu);
  EXPECT_EQ(img->pixmap->getPixel(1, 0), 0xFEFEFEFFu);
  EXPECT_EQ(img->pixmap->getPixel(0, 1), 0x630000FFu);
  EXPECT_EQ(img->pixmap->getPixel(1, 1), 0x00007FFFu);
  // Three values cannot fill 2 x 2 pixels; the result is an empty 0 x 0 picture, not an exception.
  auto shortArray = Image::createRGBImage({1, 2, 3}, 2, 2, false);
  EXPECT_EQ(shortArray->width, 0);
  EXPECT_EQ(shortArray->height, 0);
  EXPECT_FALSE(shortArray->pixmap);
  EXPECT_FALSE(shortArray->getTexture());
}

TEST_F(ImageTest, Int2ByteWritesLowestByteFirst) {
  EXPECT_EQ(Image::int2byte({0x11223344, -1}), (Bytes{0x44, 0x33, 0x22, 0x11, -1, -1, -1, -1}));
}

TEST_F(ImageTest, PathPicturesAreCachedAndMissingOnesAreNot) {
  test::TempDir dir;
  test::CwdScope cwd(dir.path());
  EXPECT_FALSE(Image::_createImage("/x2/img/t.png"));
  // A remembered miss would hide the file written next, so the lookup has to reach the disk again.
  EXPECT_FALSE(Image::_createImage("/x2/img/t.png"));
  test::writeFile(dir.path() / "Qel/x2/img/t.png",
                  test::pngBytes(4, 2, std::vector<uint32_t>(8, 0xFF)));
  auto a = Image::_createImage("/x2/img/t.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(Image::_createImage("/x2/img/t.png"), a);
  EXPECT_EQ(a->strFile, "/x2/img/t.png");
  EXPECT_FALSE(a->clean);
  EXPECT_FALSE(a->arrayTemp);
  {
    // getWidth and getHeight divide by the zoom: the 4 x 2 file reports 2 x 1.
    test::ZoomScope zoom(2);
    EXPECT_EQ(a->getWidth(), 2);
    EXPECT_EQ(a->getHeight(), 1);
  }
  test::writeFile(dir.path() / "Qel/bad.png", Bytes{1, 2, 3});
  EXPECT_FALSE(Image::_createImage("bad.png"));
  test::writeFile(dir.path() / "outside.png", test::pngBytes(1, 1, {0xFF}));
  // The file exists and is a valid PNG, so the empty result comes from the path leaving the Qel
  // directory.
  EXPECT_FALSE(Image::_createImage("../outside.png"));
}

// A path picture reads its size from the header and decodes its pixels at its first texture; a
// file whose pixels do not decode gives no texture and is not tried again.
TEST_F(ImageTest, PathPicturesAreDecodedAtTheirFirstTexture) {
  test::TempDir dir;
  test::CwdScope cwd(dir.path());
  std::vector<uint32_t> px(8, 0x10203040);
  // Index 5 in rows of four is x 1, y 1, the pixel read back below.
  px[5] = 0xFF0000FF;
  Bytes png = test::pngBytes(4, 2, px);
  test::writeFile(dir.path() / "Qel/lazy.png", png);
  auto a = Image::_createImage("lazy.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width, 4);
  EXPECT_EQ(a->height, 2);
  EXPECT_FALSE(a->pixmap);
  EXPECT_FALSE(a->texture);
  auto tex = a->getTexture();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(tex->pixel(0, 0), 0x10203040u);
  EXPECT_FALSE(a->encoded);  // the file is done with
  EXPECT_EQ(a->getTexture(), tex);
  EXPECT_FALSE(Image::cleanListContains(a.get()));  // a path picture keeps its texture

  // Forty bytes are the 33 of signature and header plus seven of the next chunk, enough to read
  // the size but no pixels.
  Bytes damaged(png.begin(), png.begin() + 40);  // the header whole, the pixels cut off
  test::writeFile(dir.path() / "Qel/damaged.png", damaged);
  auto d = Image::_createImage("damaged.png");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->width, 4);
  EXPECT_FALSE(d->getTexture());
  // The bytes are dropped after a failure too, leaving nothing for the second request to decode.
  EXPECT_FALSE(d->encoded);
  EXPECT_FALSE(d->getTexture());
}

TEST_F(ImageTest, ASpriteOverAPictureTakesItsTextureWhenFirstDrawn) {
  test::TempDir dir;
  test::CwdScope cwd(dir.path());
  test::writeFile(dir.path() / "Qel/s.png", test::pngBytes(6, 4, std::vector<uint32_t>(24, 0xFF)));
  auto img = Image::_createImage("s.png");
  ASSERT_TRUE(img);
  Sprite s(img);
  EXPECT_EQ(s.getWidth(), 6);
  EXPECT_EQ(s.getHeight(), 4);
  EXPECT_EQ(s.regionWidth(), 6);
  s.setScale(0.9f, 0.9f);
  // Size, region and scale are all served from the header; only draw() asks for the texture.
  EXPECT_FALSE(img->texture);  // nothing decoded yet
  RecordingBatch batch;
  batch.begin();
  s.draw(batch);
  ASSERT_TRUE(img->texture);
  ASSERT_EQ(batch.quads().size(), 1u);
  EXPECT_EQ(batch.quads()[0].texture, img->texture);
  EXPECT_EQ(s.texture(), img->texture);
  EXPECT_NEAR(batch.quads()[0].bounds().w, 6 * 0.9f, 1e-4);
}

TEST_F(ImageTest, ResourceStreamReadsBuiltInFiles) {
  auto in = Image::getResourceAsStream("/agent.txt");
  EXPECT_EQ(in.readByte(), '0');
  EXPECT_THROW(Image::getResourceAsStream("/no/such/file"), GameError);
}

// Reader threads make pictures from bytes while the window thread draws and releases them.
TEST_F(ImageTest, ThreadsShareTheByteCache) {
  ManualClockScope clock;
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  int n = static_cast<int>(bytes->size());
  std::vector<std::shared_ptr<Image>> got(4);
  std::vector<std::thread> readers;
  std::atomic<bool> go{false};
  for (int i = 0; i < 4; ++i) {
    // The index is captured by value because the loop goes on changing it. Each thread writes only
    // its own slot of got, so the vector needs no lock.
    readers.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      for (int k = 0; k < 20; ++k) {
        // A fresh buffer each round makes a new cache entry, so the cache keeps changing while the
        // other threads look things up.
        auto own = test::sharedPng(1, 1, {static_cast<uint32_t>(k) << 8 | 0xFF});
        Image::_createImage(own, 0, static_cast<int>(own->size()));
      }
      got[i] = Image::_createImage(bytes, 0, n);
    });
  }
  go = true;
  for (int k = 0; k < 20; ++k) {
    // Textures are made and released on this thread alone; the readers only create pictures.
    if (auto img = Image::_createImage(bytes, 0, n)) img->getTexture();
    // Past the limit every round, so each walk has an idle texture to release.
    clock->advance(Image::kIdleReleaseMs + 1);
    Image::releaseIdleTextures();
  }
  // The slots may be read only after the join.
  for (auto& t : readers) t.join();
  for (const auto& img : got) EXPECT_EQ(img, Image::_createImage(bytes, 0, n));
}

}  // namespace
}  // namespace qel
