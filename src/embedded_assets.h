// The page document and the window icon, embedded into the executable at build time.
#pragma once

#include "platform/bytes.h"

namespace brimle {

ByteView embedded_page();  // UTF-8 with byte-order mark, CR LF line ends
ByteView embedded_icon();  // ICO container

}  // namespace brimle
