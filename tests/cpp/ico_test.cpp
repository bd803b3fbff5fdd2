// The ICO directory reader (bounds checks) and the 32-bit bitmap decoder.
#include "core/ico.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_dir.h"

namespace brimle {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes little-endian, as ICO and bitmap headers store their numbers.
void put16(Bytes& b, std::size_t at, unsigned v) {
  b[at] = v & 0xff;
  b[at + 1] = (v >> 8) & 0xff;
}

void put32(Bytes& b, std::size_t at, unsigned v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xff;
}

// One-entry container whose image is `image`.
Bytes container(const Bytes& image, int size_byte = 2, unsigned bits = 32) {
  // A 6-byte header plus one 16-byte directory entry is 22 bytes, which is why the image offset
  // written below is 22.
  Bytes b(6 + 16);
  // Offset 2 holds the type, 1 for an icon; the cursor case sets 2. Offset 4 holds the image
  // count.
  put16(b, 2, 1);
  put16(b, 4, 1);
  // Width and height bytes; the default of 2 matches the 2 x 2 bitmap.
  b[6] = b[7] = static_cast<std::uint8_t>(size_byte);
  // Colour planes at entry offset 4 and bits per pixel at entry offset 6.
  put16(b, 6 + 4, 1);
  put16(b, 6 + 6, bits);
  put32(b, 6 + 8, image.size());
  put32(b, 6 + 12, 22);
  b.insert(b.end(), image.begin(), image.end());
  return b;
}

// 2 x 2 bitmap: bottom row red then green, top row blue then half-transparent white.
Bytes bitmap() {
  // 40 is the bitmap header's own size, read back at offset 0.
  Bytes b(40);
  put32(b, 0, 40);
  put32(b, 4, 2);
  // The height is 4 for 2 rows because an icon bitmap's height counts the colour rows and the AND
  // mask together.
  put32(b, 8, 4);
  put16(b, 12, 1);
  put16(b, 14, 32);
  const Bytes bgra = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 128};
  b.insert(b.end(), bgra.begin(), bgra.end());
  // Each mask row holds 2 one-bit pixels padded to 4 bytes, so two rows take 8 bytes.
  b.insert(b.end(), 8, 0);  // AND mask rows
  return b;
}

TEST(IcoDirectory, ListsTheShippedIconsSixPngImagesFrom16To256) {
  const std::string file = testing::read_text(BRIMLE_ICON_FILE);
  auto images = parse_ico(ByteView(file));
  ASSERT_TRUE(images) << images.error();
  std::vector<int> sizes;
  for (const IcoImage& image : *images) {
    sizes.push_back(image.size.width);
    EXPECT_EQ(image.size.width, image.size.height);
    EXPECT_EQ(image.bits_per_pixel, 32);
    EXPECT_TRUE(is_png(image.bytes));
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));
  // 6 + 5 * 16 is the width byte of the sixth directory entry, the 256 x 256 one.
  EXPECT_EQ(static_cast<unsigned char>(file[6 + 5 * 16]), 0) << "256 is stored as 0";
}

TEST(IcoDirectory, RejectsContainersWhoseCountsOrOffsetsLeaveTheData) {
  const Bytes good = container(bitmap());
  ASSERT_TRUE(parse_ico(ByteView(good)));

  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"too short for a header", Bytes(good.begin(), good.begin() + 5)});
  Bytes wrong_type = good;
  put16(wrong_type, 2, 2);
  cases.push_back({"cursor instead of icon", wrong_type});
  Bytes no_images = good;
  put16(no_images, 4, 0);
  cases.push_back({"no images", no_images});
  Bytes many = good;
  // The good container is 22 + 40 + 16 + 8 = 86 bytes, while 500 entries need 6 + 500 * 16 = 8006
  // bytes of directory.
  put16(many, 4, 500);
  cases.push_back({"directory past the end", many});
  Bytes far = good;
  put32(far, 6 + 12, 100000);
  cases.push_back({"offset past the end", far});
  Bytes long_image = good;
  // 22 + 0xffffffff exceeds what 32 bits hold, so this case also covers the sum of offset and
  // length wrapping.
  put32(long_image, 6 + 8, 0xffffffffu);
  cases.push_back({"length past the end", long_image});
  Bytes empty_image = good;
  put32(empty_image, 6 + 8, 0);
  cases.push_back({"empty image", empty_image});

  for (const Case& c : cases) EXPECT_FALSE(parse_ico(ByteView(c.bytes))) << c.what;
}

TEST(IcoBitmap, DecodesBottomUpBgraIntoTopDownRgba) {
  const Bytes ico = container(bitmap());
  auto images = parse_ico(ByteView(ico));
  ASSERT_TRUE(images);
  EXPECT_FALSE(is_png((*images)[0].bytes));
  auto image = decode_ico_bitmap((*images)[0].bytes);
  ASSERT_TRUE(image) << image.error();
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  // Rows swap and blue and red trade places: the stored top row's first pixel 255,0,0,255 comes
  // out as 0,0,255,255, while the half-transparent white stays 255,255,255,128.
  EXPECT_EQ(image->pixels, (Bytes{0, 0, 255, 255, 255, 255, 255, 128, 255, 0, 0, 255, 0, 255, 0, 255}));
}

TEST(IcoBitmap, RejectsOtherDepthsAndTruncatedPixels) {
  Bytes eight_bit = bitmap();
  put16(eight_bit, 14, 8);
  EXPECT_FALSE(decode_ico_bitmap(ByteView(eight_bit)));
  Bytes truncated = bitmap();
  // 45 bytes leave the 40-byte header and only 5 of the 16 pixel bytes.
  truncated.resize(45);
  EXPECT_FALSE(decode_ico_bitmap(ByteView(truncated)));
  Bytes huge = bitmap();
  // A width of 100000 over 2 rows would need 800000 pixel bytes against the 16 present.
  put32(huge, 4, 100000);
  EXPECT_FALSE(decode_ico_bitmap(ByteView(huge)));
}

}  // namespace
}  // namespace brimle
