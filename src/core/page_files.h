// The page file's name, contents and URL, and the removal of old page files. A running copy of the
// launcher keeps its page file open so that another copy's clean-up tells a live page from a stale
// one: a lock on POSIX systems, a handle that refuses deletion on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/bytes.h"
#include "platform/result.h"

namespace brimle {

// An open file: a descriptor on POSIX systems, a HANDLE on Windows; -1 when there is none.
using NativeFile = std::intptr_t;
inline constexpr NativeFile kNoFile = -1;
// Closes `file` unless it is kNoFile.
void close_native_file(NativeFile file);

// The written page file, held open for as long as this handle lives. Dropping the handle keeps the
// file (after a failed start it waits for the next start's clean-up); remove_with_folder() deletes it.
class PageFile {
 public:
  PageFile(std::filesystem::path path, NativeFile held) : path_(std::move(path)), file_(held) {}
  PageFile(PageFile&& other) noexcept;
  PageFile& operator=(PageFile&& other) noexcept;
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;
  ~PageFile();

  const std::filesystem::path& path() const { return path_; }
  // Exit clean-up: deletes the page file, then its folder if empty; failures are passed over.
  void remove_with_folder();

 private:
  std::filesystem::path path_;
  NativeFile file_ = kNoFile;
};

// Deletes entries named "app_*.html" (case-sensitive, valid Unicode) that no running copy holds.
// Only files and links go: a folder of that name stays. Every failure here is passed over.
void remove_stale_pages(const std::filesystem::path& folder);

// True for a name the stale-page clean-up deletes.
bool is_stale_page_name(const std::string& name);

std::string page_file_name(unsigned long process_id);

// Writes `bytes` under a temporary name beside `file`, then renames it to `file` (replacing an old
// file, never writing through a link), so the name never leads to a page written in part. The file
// stays held open. A failed write leaves nothing behind; `out_of_room`, when given, tells whether
// the disk was full (a full disk or a write that stored less than asked).
Result<PageFile> write_page_file(const std::filesystem::path& file, ByteView bytes, bool* out_of_room = nullptr);

// A page placed in its folder, or why not: `folder_failed` when no folder could be had at all,
// otherwise the page could not be written in any of them.
struct PlacedPage {
  std::optional<PageFile> file;
  bool folder_failed = false;
  std::string error;
};

// The page folder (see choose_page_folder) with its stale pages removed and the page written in
// it as `name`. A folder whose disk has no room for the page is passed over like a refused one, for
// the runtime folder and then a fresh private folder; each fallback is said on `notes`.
PlacedPage place_page_file(const std::filesystem::path& temp_dir,
                           const std::optional<std::filesystem::path>& runtime_dir, const std::string& name,
                           ByteView bytes, std::ostream& notes);

// "file:///" + the path as text with forward slashes. See page_files.cpp for the characters that
// are escaped.
std::string page_url(const std::filesystem::path& file);

// Text of a file-system path; what is not valid Unicode becomes U+FFFD.
std::string path_text(const std::string& native);
// A path as UTF-8 text (on Windows from its UTF-16 name), as path_text() makes it.
std::string path_utf8(const std::filesystem::path& path);
bool is_valid_utf8(const std::string& text);

// How many bytes a page write may store in `folder` before its disk is full; none means no limit of
// ours. Tests set it to act out a full disk; nothing else does.
using PageRoomForTests = std::function<std::optional<std::size_t>(const std::filesystem::path& folder)>;
void set_page_room_for_tests(PageRoomForTests room);
// The limit the write loops obey: the test's limit, or no limit.
std::size_t page_room(const std::filesystem::path& folder);

}  // namespace brimle
