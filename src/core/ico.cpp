// ICO directory reader and the 32-bit bitmap image decoder; PNG images are left to the platform.
#include "core/ico.h"

#include <cstring>
#include <string>

namespace brimle {
namespace {

// The container header holds three 16-bit fields (reserved zero, type 1, image count); each
// directory entry after it is 16 bytes.
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kBitmapHeaderSize = 40;
constexpr std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a};

// All fields are little-endian; callers check that the bytes exist before reading them.
std::uint32_t read_u16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

std::uint32_t read_u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t read_i32(const std::uint8_t* p) { return static_cast<std::int32_t>(read_u32(p)); }

}  // namespace

Result<std::vector<IcoImage>> parse_ico(ByteView ico) {
  using R = Result<std::vector<IcoImage>>;
  if (ico.size < kHeaderSize) return R::failure("icon data shorter than its header");
  // The reserved field must be 0 and the type must be 1; any other type, such as 2, is refused.
  if (read_u16(ico.data) != 0 || read_u16(ico.data + 2) != 1) return R::failure("not an icon container");
  const std::size_t count = read_u16(ico.data + 4);
  if (count == 0) return R::failure("icon container holds no image");
  // count is at most 65535, so count * 16 cannot overflow; three images need at least 6 + 48 = 54
  // bytes.
  if (ico.size < kHeaderSize + count * kEntrySize) return R::failure("icon directory runs past the data");

  std::vector<IcoImage> images;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = ico.data + kHeaderSize + i * kEntrySize;
    const std::size_t length = read_u32(entry + 8);
    const std::size_t offset = read_u32(entry + 12);
    // Written as two comparisons so a huge length cannot wrap the sum.
    if (offset > ico.size || length > ico.size - offset || length == 0)
      return R::failure("icon image " + std::to_string(i) + " lies outside the data");
    IcoImage image;
    // A byte cannot hold 256, so 0 in the width or height byte stands for it.
    image.size.width = entry[0] == 0 ? 256 : entry[0];
    image.size.height = entry[1] == 0 ? 256 : entry[1];
    image.bits_per_pixel = static_cast<int>(read_u16(entry + 6));
    image.bytes = ico.sub(offset, length);
    images.push_back(image);
  }
  return images;
}

bool is_png(ByteView image) {
  return image.size >= sizeof kPngSignature && std::memcmp(image.data, kPngSignature, sizeof kPngSignature) == 0;
}

Result<RgbaImage> decode_ico_bitmap(ByteView image) {
  using R = Result<RgbaImage>;
  // The first field is the header's own size; a larger header is accepted, and the pixels are read
  // after it.
  if (image.size < kBitmapHeaderSize || read_u32(image.data) < kBitmapHeaderSize)
    return R::failure("icon bitmap header is truncated");
  const std::size_t header_size = read_u32(image.data);
  const std::int32_t width = read_i32(image.data + 4);
  const std::int32_t double_height = read_i32(image.data + 8);  // colour rows plus mask rows
  const std::uint32_t bits = read_u16(image.data + 14);
  const std::uint32_t compression = read_u32(image.data + 16);
  if (bits != 32 || compression != 0) return R::failure("only uncompressed 32-bit icon bitmaps are supported");
  // The stored height counts two sets of rows, so it must be even: a 32 × 32 icon stores 64. A
  // negative height is refused, as are widths or halved heights of 0 or above 256.
  if (width <= 0 || width > 256 || double_height <= 0 || double_height % 2 != 0 || double_height / 2 > 256)
    return R::failure("icon bitmap has an unsupported size");
  const int height = double_height / 2;
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  // The largest case is 256 × 4 × 256 = 262144 bytes, so the product cannot overflow; only the
  // colour rows must fit, and mask bytes after them need not be present.
  if (header_size > image.size || row_bytes * height > image.size - header_size)
    return R::failure("icon bitmap pixels run past the data");

  RgbaImage out;
  out.width = width;
  out.height = height;
  out.pixels.resize(row_bytes * height);
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up as BGRA.
    const std::uint8_t* src = image.data + header_size + row_bytes * (height - 1 - y);
    std::uint8_t* dst = out.pixels.data() + row_bytes * y;
    for (int x = 0; x < width; ++x) {
      // Blue and red trade places, turning each BGRA pixel into RGBA; green and alpha stay put.
      dst[4 * x + 0] = src[4 * x + 2];
      dst[4 * x + 1] = src[4 * x + 1];
      dst[4 * x + 2] = src[4 * x + 0];
      dst[4 * x + 3] = src[4 * x + 3];
    }
  }
  return out;
}

}  // namespace brimle
