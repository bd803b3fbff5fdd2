// The page file's name, URL and placement, the same on every system; page_files_posix.cpp and
// page_files_win.cpp write, hold and remove it.
#include "core/page_files.h"

#include <limits>

#include "core/page_folder.h"

namespace brimle {
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr bool kBackslashSeparates = true;  // C:\Users\… becomes C:/Users/…
#else
constexpr bool kBackslashSeparates = false;  // an ordinary file-name character
#endif

PageRoomForTests& room_for_tests() {
  static PageRoomForTests room;
  return room;
}

// Length of the UTF-8 sequence starting at `i`; `valid` false means the bytes consumed form one
// maximal ill-formed part (replaced by a single U+FFFD).
std::size_t utf8_sequence(const std::string& s, std::size_t i, bool& valid) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  valid = false;
  if (lead < 0x80) {
    valid = true;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;  // allowed range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;  // no UTF-16 surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k >= s.size()) return k;
    const unsigned char c = byte(i + k);
    const unsigned char lo = k == 1 ? low : 0x80;
    const unsigned char hi = k == 1 ? high : 0xbf;
    if (c < lo || c > hi) return k;
  }
  valid = true;
  return length;
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool is_valid_utf8(const std::string& text) {
  bool valid = true;
  for (std::size_t i = 0; i < text.size() && valid;) i += utf8_sequence(text, i, valid);
  return valid;
}

std::string path_text(const std::string& native) {
  std::string out;
  for (std::size_t i = 0; i < native.size();) {
    bool valid = false;
    const std::size_t n = utf8_sequence(native, i, valid);
    out += valid ? native.substr(i, n) : "\xef\xbf\xbd";
    i += n;
  }
  return out;
}

bool is_stale_page_name(const std::string& name) {
  return is_valid_utf8(name) && starts_with(name, "app_") && ends_with(name, ".html");
}

std::string page_file_name(unsigned long process_id) { return "app_" + std::to_string(process_id) + ".html"; }

std::string page_url(const fs::path& file) {
  const std::string text = path_utf8(file);
  std::string url = "file:///";
  // An absolute POSIX path already starts with the slash that "file:///" supplies.
  std::size_t i = text.rfind('/', 0) == 0 ? 1 : 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // A URL would read these as escape, fragment and query marks, or (a backslash, where it is an
    // ordinary file-name character) as a folder separator, and so name another file.
    // Spaces and non-ASCII letters stay as they are.
    switch (c) {
      case '%':
        url += "%25";
        break;
      case '#':
        url += "%23";
        break;
      case '?':
        url += "%3F";
        break;
      case '\\':
        url += kBackslashSeparates ? "/" : "%5C";
        break;
      default:
        url += c;
    }
  }
  return url;
}

PlacedPage place_page_file(const fs::path& temp_dir, const std::optional<fs::path>& runtime_dir,
                           const std::string& name, ByteView bytes, std::ostream& notes) {
  PlacedPage placed;
  const auto write_in = [&](const fs::path& folder) -> FolderTry {
    remove_stale_pages(folder);
    bool out_of_room = false;
    auto written = write_page_file(folder / name, bytes, &out_of_room);
    if (!written) return {out_of_room ? FolderUse::NoRoom : FolderUse::Failed, written.error()};
    placed.file = std::move(*written);
    return {FolderUse::Taken, {}};
  };
  auto folder = walk_page_folders(temp_dir, runtime_dir, notes, write_in, placed.folder_failed);
  if (!folder) placed.error = folder.error();
  return placed;
}

void set_page_room_for_tests(PageRoomForTests room) { room_for_tests() = std::move(room); }

std::size_t page_room(const fs::path& folder) {
  const std::optional<std::size_t> room = room_for_tests() ? room_for_tests()(folder) : std::nullopt;
  return room.value_or(std::numeric_limits<std::size_t>::max());
}

PageFile::PageFile(PageFile&& other) noexcept : path_(std::move(other.path_)), file_(other.file_) {
  other.file_ = kNoFile;
}

PageFile& PageFile::operator=(PageFile&& other) noexcept {
  if (this != &other) {
    close_native_file(file_);
    path_ = std::move(other.path_);
    file_ = other.file_;
    other.file_ = kNoFile;
  }
  return *this;
}

PageFile::~PageFile() { close_native_file(file_); }

}  // namespace brimle
