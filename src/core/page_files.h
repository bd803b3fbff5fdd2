// The page file's name, contents and URL, and the removal of old page files. A running copy of the
// launcher keeps a lock on its page file, so another copy's clean-up tells a live page from a
// stale one.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "platform/bytes.h"
#include "platform/result.h"

namespace brimle {

// The written page file, locked for as long as this handle lives. Dropping the handle keeps the
// file (after a failed start it waits for the next start's clean-up); remove() deletes it.
class PageFile {
 public:
  PageFile(std::filesystem::path path, int locked_fd) : path_(std::move(path)), fd_(locked_fd) {}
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
  int fd_ = -1;
};

// Deletes entries named "app_*.html" (case-sensitive, valid UTF-8) that no running copy holds.
// Only unlinks: a folder of that name stays. Every failure here is passed over.
void remove_stale_pages(const std::filesystem::path& folder);

// True for a name the stale-page clean-up deletes.
bool is_stale_page_name(const std::string& name);

std::string page_file_name(unsigned long process_id);

// Creates or truncates `file` without following a symbolic link, locks it and writes every byte.
Result<PageFile> write_page_file(const std::filesystem::path& file, ByteView bytes);

// "file:///" + the path as text. See page_files.cpp for the characters that are escaped.
std::string page_url(const std::filesystem::path& file);

// Text of a file-system path; bytes that are not valid UTF-8 become U+FFFD.
std::string path_text(const std::string& native);
bool is_valid_utf8(const std::string& text);

}  // namespace brimle
