// Page file writing, its lock and the stale-page clean-up on POSIX file systems.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include "core/page_files.h"

namespace brimle {
namespace fs = std::filesystem;

namespace {

std::string errno_text(int error) { return std::generic_category().message(error); }

// A full disk, a full quota, or a file the system will not let grow.
bool is_out_of_room(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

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

// Every byte, in as many writes as it takes; 0 when all are written, else the error (ENOSPC for
// a write that stores nothing, as a full disk does).
int write_all(int fd, ByteView bytes, std::size_t room) {
  std::size_t written = 0;
  while (written < bytes.size) {
    if (written >= room) return ENOSPC;
    const std::size_t ask = std::min(bytes.size - written, room - written);
    const ssize_t n = write(fd, bytes.data + written, ask);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

void close_native_file(NativeFile file) {
  if (file != kNoFile) close(static_cast<int>(file));
}

std::string path_utf8(const fs::path& path) { return path_text(path.string()); }

void remove_stale_pages(const fs::path& folder) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (!is_stale_page_name(name)) continue;
    const fs::path path = folder / name;
    // A running copy holds a lock on its page (and on a page it is still writing): that one stays.
    // A link (which does not open here) or an entry that cannot be read is removed as before;
    // unlink() never removes a directory, so a folder with a page file's name only fails here.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() >= 0 && flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    unlink(path.c_str());
  }
}

Result<PageFile> write_page_file(const fs::path& file, ByteView bytes, bool* out_of_room) {
  using R = Result<PageFile>;
  if (out_of_room) *out_of_room = false;
  const auto fail = [&](const std::string& why) { return R::failure(file.string() + ": " + why); };
  // The part's name is a page name too, so a part left by a crash goes with the next clean-up; the
  // lock keeps a running copy's clean-up from taking it while it is written.
  const fs::path part = file.parent_path() / (file.stem().string() + ".part.html");
  // Another copy's clean-up may remove the part between its creation and the lock; the lock is only
  // good once it is known to be on the file the name still leads to.
  for (int attempt = 0;; ++attempt) {
    unlink(part.c_str());
    FileDescriptor fd(open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.get() < 0) return fail(errno_text(errno));
    if (flock(fd.get(), LOCK_EX) != 0) return fail(errno_text(errno));
    struct stat opened {};
    struct stat named {};
    if (fstat(fd.get(), &opened) != 0) return fail(errno_text(errno));
    const bool same =
        lstat(part.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    if (!same) {
      if (attempt < 3) continue;
      return fail("removed while it was being written");
    }
    const auto drop_part = [&] { unlink(part.c_str()); };
    if (const int error = write_all(fd.get(), bytes, page_room(file.parent_path())); error != 0) {
      drop_part();
      if (out_of_room) *out_of_room = is_out_of_room(error);
      return fail(errno_text(error));
    }
    // A link under the page's name is refused, as writing through it would be; rename() itself
    // would only replace the link.
    struct stat target {};
    if (lstat(file.c_str(), &target) == 0 && S_ISLNK(target.st_mode)) {
      drop_part();
      return fail("is a symbolic link");
    }
    if (rename(part.c_str(), file.c_str()) != 0) {
      const int error = errno;
      drop_part();
      return fail(errno_text(error));
    }
    // The lock lives as long as the descriptor, so the file stays open for the whole run.
    return R(PageFile(file, fd.release()));
  }
}

void PageFile::remove_with_folder() {
  // Unlinked while still locked, so no other copy's clean-up sees a page without its owner.
  unlink(path_.c_str());
  rmdir(path_.parent_path().c_str());  // fails, as intended, while other files remain
  close_native_file(file_);
  file_ = kNoFile;
}

}  // namespace brimle
