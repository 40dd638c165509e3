#include "engine/render/Png.h"

#include <gtest/gtest.h>
#include <spng.h>
#include <zlib.h>

#include <cstring>

namespace cb {
namespace {

// Most significant byte first, as PNG stores its integers: 0x01020304 is appended as 1, 2, 3, 4.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the CRC covers type and data but not the length, which
// is why start is taken after the length is written.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A PNG made by hand: signature, a valid IHDR of the given size, and IEND, with no pixel data.
std::vector<uint8_t> HeaderOnly(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  PutU32(ihdr, width);
  PutU32(ihdr, height);
  // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace methods, all 0.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IEND", {});
  return png;
}

// The two marked corners differ from each other and from the white rest, so a flip on either axis
// changes the pixels.
std::shared_ptr<Texture> Corners() {
  auto t = std::make_shared<Texture>(3, 2);
  t->Fill({255, 255, 255, 255});
  t->SetPixel(0, 0, {255, 0, 0, 255});    // bottom-left
  t->SetPixel(2, 1, {0, 0, 255, 128});    // top-right
  return t;
}

TEST(PngTest, PixelZeroIsTheBottomLeftOfTheFile) {
  const std::vector<uint8_t> file = EncodePng(*Corners());
  ASSERT_FALSE(file.empty());

  // Read the file's rows raw: the first row of a PNG is the top of the picture.
  spng_ctx* ctx = spng_ctx_new(0);
  spng_set_png_buffer(ctx, file.data(), file.size());
  std::vector<uint8_t> raw(3 * 2 * 4);
  ASSERT_EQ(spng_decode_image(ctx, raw.data(), raw.size(), SPNG_FMT_RGBA8, 0), 0);
  spng_ctx_free(ctx);
  // Four bytes a pixel, three pixels a row: the top-right pixel starts at byte 8 and the
  // bottom-left at byte 12.
  const uint8_t* topRight = &raw[(0 * 3 + 2) * 4];
  const uint8_t* bottomLeft = &raw[(1 * 3 + 0) * 4];
  EXPECT_EQ(std::vector<uint8_t>(topRight, topRight + 4), (std::vector<uint8_t>{0, 0, 255, 128}));
  EXPECT_EQ(std::vector<uint8_t>(bottomLeft, bottomLeft + 4), (std::vector<uint8_t>{255, 0, 0, 255}));

  // And back again.
  PngDecodeResult decoded = DecodePng(file, "corners");
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(decoded.texture->GetPixels32(), Corners()->GetPixels32());
  EXPECT_EQ(decoded.texture->name, "corners");
}

TEST(PngTest, BothSpeedsGiveTheSamePicture) {
  auto page = Corners();
  PngDecodeResult slow = DecodePng(EncodePng(*page, PngSpeed::LibraryDefault));
  ASSERT_TRUE(slow) << slow.error;
  EXPECT_EQ(slow.texture->GetPixels32(), page->GetPixels32());
}

TEST(PngTest, BadInputGivesAnErrorNotACrash) {
  const std::vector<uint8_t> good = EncodePng(*Corners());
  std::vector<uint8_t> corrupt = good;
  corrupt[corrupt.size() / 2 + 10] ^= 0x5A;  // inside the compressed pixels: the CRC no longer matches
  std::vector<uint8_t> badSignature = good;
  badSignature[1] = 'X';
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not a png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
      {"bad signature", badSignature},
      {"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"truncated pixels", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size()) - 20)},
      {"corrupt", corrupt},
      {"too wide", HeaderOnly(8193, 16)},
      {"too tall", HeaderOnly(16, 100000)},
      {"zero size", HeaderOnly(0, 16)},
      {"no pixel data", HeaderOnly(4, 4)},
  };
  for (const auto& c : cases) {
    PngDecodeResult r = DecodePng(c.bytes);
    EXPECT_FALSE(r) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    // Read row by row into boxes, the same.
    PngDecodeResult shrunk = DecodePngShrunk(c.bytes, "", kMaxPngSide, 2);
    EXPECT_FALSE(shrunk) << c.what;
    EXPECT_FALSE(shrunk.error.empty()) << c.what;
  }
  EXPECT_NE(DecodePng(HeaderOnly(9000, 9000)).error.find("too large"), std::string::npos);
}

// A picture shrunk as it is read holds exactly what shrinking the whole decoded picture gives:
// boxes of every factor, rows and columns left over at the top and the right, clear and half
// clear pixels, files with and without an alpha channel.
TEST(PngTest, ReadShrunkIsTheWholePictureShrunk) {
  const struct {
    int w, h, factor;
    bool opaque;
  } cases[] = {{64, 48, 2, false}, {67, 53, 2, false}, {101, 77, 3, false}, {90, 41, 4, true}, {9, 7, 3, true},
               {5, 40, 5, false}};
  for (const auto& c : cases) {
    auto page = std::make_shared<Texture>(c.w, c.h, "page");
    uint32_t seed = 11;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const uint8_t a = c.opaque ? 255 : static_cast<uint8_t>(seed % 3 == 0 ? 0 : seed % 3 == 1 ? 255 : seed >> 24);
        page->SetPixel(x, y, {static_cast<uint8_t>(seed >> 8), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(x * 9 + y), a});
      }
    const std::vector<uint8_t> file = EncodePng(*page);
    PngDecodeResult whole = DecodePng(file, "page");
    PngDecodeResult shrunk = DecodePngShrunk(file, "page", kMaxPngSide, c.factor);
    ASSERT_TRUE(whole && shrunk) << whole.error << shrunk.error;
    const TexturePtr expected = BoxShrunk(whole.texture, c.factor);
    ASSERT_EQ(shrunk.texture->width(), expected->width()) << c.w << "x" << c.h << " by " << c.factor;
    ASSERT_EQ(shrunk.texture->height(), expected->height()) << c.w << "x" << c.h << " by " << c.factor;
    EXPECT_EQ(shrunk.texture->GetPixels32(), expected->GetPixels32()) << c.w << "x" << c.h << " by " << c.factor;
    EXPECT_EQ(shrunk.texture->name, "page");
  }
}

TEST(PngTest, TextChunksGoBeforeThePixelsAndReadBackWithoutDecodingThem) {
  Texture picture(6, 4);
  picture.Fill({10, 20, 30, 255});
  const std::vector<uint8_t> png = EncodePng(picture, PngSpeed::Fast, PngChannels::Rgba, {{"Outline", "AB12"}, {"Other", "x"}});
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(ReadPngText(png, "Outline"), "AB12");
  EXPECT_EQ(ReadPngText(png, "Other"), "x");
  EXPECT_EQ(ReadPngText(png, "Missing"), std::nullopt);
  // Before the first IDAT chunk, so a reader that stops at the pixels still finds it.
  const std::string bytes(png.begin(), png.end());
  EXPECT_LT(bytes.find("tEXtOutline"), bytes.find("IDAT"));
  PngDecodeResult back = DecodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back.texture->GetPixel(5, 3), (Color32{10, 20, 30, 255}));
  // A file without text, and no file at all, say nothing.
  EXPECT_EQ(ReadPngText(EncodePng(picture), "Outline"), std::nullopt);
  EXPECT_EQ(ReadPngText(std::vector<uint8_t>{1, 2, 3}, "Outline"), std::nullopt);
  EXPECT_EQ(ReadPngText(std::vector<uint8_t>(png.begin(), png.begin() + 20), "Outline"), std::nullopt);
  // A keyword the format cannot hold is an encoding failure, not a file without it.
  EXPECT_TRUE(EncodePng(picture, PngSpeed::Fast, PngChannels::Rgba, {{std::string(80, 'k'), "x"}}).empty());
}

TEST(PngTest, MissingFileIsAnError) {
  PngDecodeResult r = LoadPng("/nonexistent/picture.png");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("/nonexistent/picture.png"), std::string::npos);
}

}  // namespace
}  // namespace cb
