// Page file, its lock and its URL on POSIX file systems.
#include "core/page_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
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

bool is_stale_page_name(const std::string& name) {
  return is_valid_utf8(name) && starts_with(name, "app_") && ends_with(name, ".html");
}

void remove_stale_pages(const fs::path& folder) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (!is_stale_page_name(name)) continue;
    const fs::path path = folder / name;
    // A running copy holds a lock on its page: that one stays. A link (which does not open here)
    // or an entry that cannot be read is removed as before; unlink() never removes a directory, so a
    // folder with a page file's name only fails here.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() >= 0 && flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    unlink(path.c_str());
  }
}

std::string page_file_name(unsigned long process_id) { return "app_" + std::to_string(process_id) + ".html"; }

Result<PageFile> write_page_file(const fs::path& file, ByteView bytes) {
  using R = Result<PageFile>;
  const auto fail = [&](const std::string& why) { return R::failure(file.string() + ": " + why); };
  // Another copy's clean-up may remove the file between its creation and the lock; the lock is only
  // good once it is known to be on the file the name still leads to.
  for (int attempt = 0;; ++attempt) {
    FileDescriptor fd(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.get() < 0) return fail(errno_text(errno));
    if (flock(fd.get(), LOCK_EX) != 0) return fail(errno_text(errno));
    struct stat opened {};
    struct stat named {};
    if (fstat(fd.get(), &opened) != 0) return fail(errno_text(errno));
    const bool same =
        lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    if (!same) {
      if (attempt < 3) continue;
      return fail("removed while it was being written");
    }
    std::size_t written = 0;
    while (written < bytes.size) {
      const ssize_t n = write(fd.get(), bytes.data + written, bytes.size - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return fail(n < 0 ? errno_text(errno) : "nothing written");
      written += static_cast<std::size_t>(n);
    }
    // The lock lives as long as the descriptor, so the file stays open for the whole run.
    return R(PageFile(file, fd.release()));
  }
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

PageFile::PageFile(PageFile&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_) { other.fd_ = -1; }

PageFile& PageFile::operator=(PageFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    path_ = std::move(other.path_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

PageFile::~PageFile() {
  if (fd_ >= 0) close(fd_);
}

void PageFile::remove_with_folder() {
  // Unlinked while still locked, so no other copy's clean-up sees a page without its owner.
  unlink(path_.c_str());
  rmdir(path_.parent_path().c_str());  // fails, as intended, while other files remain
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace brimle
