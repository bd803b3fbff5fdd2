// Accessors for the bytes that cmake/embedded-assets.S.in pulls in with .incbin.
#include "embedded_assets.h"

extern "C" {
extern const std::uint8_t brimle_page_start[];
extern const std::uint8_t brimle_page_end[];
extern const std::uint8_t brimle_icon_start[];
extern const std::uint8_t brimle_icon_end[];
}

namespace brimle {

ByteView embedded_page() { return {brimle_page_start, static_cast<std::size_t>(brimle_page_end - brimle_page_start)}; }

ByteView embedded_icon() { return {brimle_icon_start, static_cast<std::size_t>(brimle_icon_end - brimle_icon_start)}; }

}  // namespace brimle
