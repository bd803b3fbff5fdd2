// Page folder, page file and page URL on POSIX file systems.
#include "core/page_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

namespace brimle {
namespace fs = std::filesystem;

namespace {

std::string errno_text(int error) { return std::generic_category().message(error); }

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

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  // Closes now so a failed close (a lost write) can be reported.
  int close_now() {
    const int result = close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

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

fs::path page_folder(const fs::path& temp_dir) { return temp_dir / kPageFolderName; }

Status ensure_private_folder(const fs::path& folder) {
  std::error_code ec;
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
  if (ec) return Status::failure(folder.parent_path().string() + ": " + ec.message());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return Status::failure(folder.string() + ": " + errno_text(errno));
  // Another local user may have planted a link or a folder of their own under this shared name.
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return Status::failure(folder.string() + ": " + errno_text(errno));
  if (S_ISLNK(info.st_mode)) return Status::failure(folder.string() + " is a symbolic link");
  if (!S_ISDIR(info.st_mode)) return Status::failure(folder.string() + " is not a directory");
  if (info.st_uid != geteuid()) return Status::failure(folder.string() + " belongs to another user");
  return success();
}

bool is_stale_page_name(const std::string& name) {
  return is_valid_utf8(name) && starts_with(name, "app_") && ends_with(name, ".html");
}

void remove_stale_pages(const fs::path& folder) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    // unlink() never removes a directory, so a folder with a page file's name only fails here.
    if (is_stale_page_name(name)) unlink((folder / name).c_str());
  }
}

std::string page_file_name(unsigned long process_id) { return "app_" + std::to_string(process_id) + ".html"; }

Status write_page_file(const fs::path& file, ByteView bytes) {
  FileDescriptor fd(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.get() < 0) return Status::failure(file.string() + ": " + errno_text(errno));
  std::size_t written = 0;
  while (written < bytes.size) {
    const ssize_t n = write(fd.get(), bytes.data + written, bytes.size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Status::failure(file.string() + ": " + (n < 0 ? errno_text(errno) : "nothing written"));
    written += static_cast<std::size_t>(n);
  }
  if (fd.close_now() != 0) return Status::failure(file.string() + ": " + errno_text(errno));
  return success();
}

std::string page_url(const fs::path& file) {
  const std::string text = path_text(file.string());
  std::string url = "file:///";
  // An absolute POSIX path already starts with the slash that "file:///" supplies.
  std::size_t i = text.rfind('/', 0) == 0 ? 1 : 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // A URL would read these as escape, fragment and query marks, or (a backslash, which is an
    // ordinary file-name character here) as a folder separator, and so name another file.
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
        url += "%5C";
        break;
      default:
        url += c;
    }
  }
  return url;
}

void remove_page_and_folder(const fs::path& file) {
  unlink(file.c_str());
  rmdir(file.parent_path().c_str());  // fails, as intended, while other files remain
}

}  // namespace brimle
