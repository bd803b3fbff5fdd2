// UTF-8 text (the launcher's) to and from UTF-16 text (the Windows API's).
#pragma once

#include <string>

namespace brimle {

std::wstring widen(const std::string& utf8);
// What is not valid UTF-16 becomes U+FFFD.
std::string narrow(const std::wstring& utf16);
std::string narrow(const wchar_t* utf16);

}  // namespace brimle
