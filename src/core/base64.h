// Base64 (RFC 4648, standard alphabet, padded) as the page sends binary files: a picture to save
// comes over the page channel, which carries text only.
#pragma once

#include <optional>
#include <string>

namespace brimle {

// The bytes `text` encodes, or nothing when it is not padded standard base64 (a wrong length, a
// character outside the alphabet, padding anywhere but at the end).
std::optional<std::string> decode_base64(const std::string& text);

}  // namespace brimle
