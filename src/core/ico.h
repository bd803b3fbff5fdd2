// Reading the ICO container format: the directory of images and the bytes of one image.
// Every count, size and offset is checked against the container's length before use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bytes.h"
#include "platform/platform.h"
#include "platform/result.h"

namespace brimle {

struct IcoImage {
  IconEntry size;  // 0 in the directory read as 256
  int bits_per_pixel = 0;
  ByteView bytes;  // the embedded PNG or bitmap, inside the container
};

Result<std::vector<IcoImage>> parse_ico(ByteView ico);

bool is_png(ByteView image);

// Decodes a 32-bit BMP-style icon image (header, bottom-up BGRA rows, AND mask ignored).
Result<RgbaImage> decode_ico_bitmap(ByteView image);

}  // namespace brimle
