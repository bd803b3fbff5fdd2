// The GTK backend's icon decoder on the shipped icon and on broken data (no display needed).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/launcher.h"
#include "gtk/gtk_platform.h"

namespace brimle {
namespace {

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// C++17's guaranteed elision lets this return a prvalue even if GtkPlatform can be neither copied
// nor moved.
GtkPlatform make_platform() {
  return GtkPlatform({"brimle-calculator-test", "test", "org.brimle.CalculatorTest", false});
}

TEST(GtkIconDecoder, DecodesTheShippedIconsLargestPngEntryToRgba) {
  GtkPlatform platform = make_platform();
  const std::string ico = read_file(BRIMLE_ICON_FILE);
  auto icon = load_window_icon(platform, ByteView(ico));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 256);
  EXPECT_EQ(icon->height, 256);
  ASSERT_EQ(icon->pixels.size(), 256u * 256 * 4);
  // Byte 3 is the alpha of the top-left pixel, the first of the image's RGBA bytes.
  EXPECT_EQ(icon->pixels[3], 0) << "rounded corner is transparent";
  // Pixel row 128, column 128 starts at (128 * 256 + 128) * 4 = 131584; plus 3 is its alpha.
  const std::size_t centre = (128 * 256 + 128) * 4;
  EXPECT_EQ(icon->pixels[centre + 3], 255) << "the crystal is opaque";
}

TEST(GtkIconDecoder, DecodesEverySizeOfTheShippedIcon) {
  GtkPlatform platform = make_platform();
  const std::string ico = read_file(BRIMLE_ICON_FILE);
  auto entries = platform.read_icon_directory(ByteView(ico));
  ASSERT_TRUE(entries);
  for (std::size_t i = 0; i < entries->size(); ++i) {
    auto image = platform.decode_icon_entry(ByteView(ico), i);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, (*entries)[i].width);
    EXPECT_EQ(image->pixels.size(), std::size_t(image->width) * image->height * 4);
  }
}

TEST(GtkIconDecoder, GivesNoIconForACorruptPngEntryOrGarbage) {
  GtkPlatform platform = make_platform();
  std::string ico = read_file(BRIMLE_ICON_FILE);
  // Damage the 256 x 256 PNG's data after its signature.
  const std::size_t offset =
      static_cast<unsigned char>(ico[6 + 5 * 16 + 12]) | (static_cast<unsigned char>(ico[6 + 5 * 16 + 13]) << 8);
  // The offset comes from the sixth directory entry (6-byte header, 16 bytes per entry, offset at
  // byte 12), of which only the low two bytes are read; bytes 40 to 399 past it are overwritten,
  // leaving the image's opening bytes untouched.
  for (std::size_t i = offset + 40; i < offset + 400; ++i) ico[i] = '\x5a';
  EXPECT_FALSE(load_window_icon(platform, ByteView(ico)));
  EXPECT_FALSE(load_window_icon(platform, ByteView(std::string("GIF89a not an icon"))));
  // Index 6 is one past the six entries of the shipped icon.
  EXPECT_FALSE(platform.decode_icon_entry(ByteView(read_file(BRIMLE_ICON_FILE)), 6));
}

}  // namespace
}  // namespace brimle
