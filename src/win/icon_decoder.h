// PNG images of the icon decoded by the Windows Imaging Component.
#pragma once

#include "platform/bytes.h"
#include "platform/platform.h"
#include "platform/result.h"

namespace brimle {

// 8-bit RGBA pixels of a PNG; COM must be initialised on this thread.
Result<RgbaImage> decode_png_with_wic(ByteView png);

}  // namespace brimle
