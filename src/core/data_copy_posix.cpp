// Writing the launcher's copy on Linux: a new file flushed to the disk, then renamed into place with
// the current copy kept as the previous generation.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/data_copy.h"

namespace brimle {
namespace fs = std::filesystem;

namespace {

// What the player reads in the page's notice, by the system's error.
const char* reason_of(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "磁盘空间已满";
    case EACCES:
    case EPERM:
    case EROFS:
      return "没有写入权限";
    default:
      return "无法写入文件";
  }
}

Status failed(int error, const fs::path& where) {
  return Status::failure(std::string(reason_of(error)) + kDataCopyReasonEnd + where.string() + ": " +
                         std::generic_category().message(error));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closing can report a write the file system only now found it had no room for.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

int write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// The renames are only kept once the folder itself is on the disk.
void sync_folder(const fs::path& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

Status write_next_generation(const fs::path& file, const DataCopy& copy) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const fs::path next = data_copy_sibling(file, ".new");
  Descriptor fd(::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return failed(errno, next);
  int error = write_all(fd.get(), data_copy_file_text(copy));
  if (!error && ::fsync(fd.get()) != 0) error = errno;
  if (fd.close() != 0 && !error) error = errno;
  if (error) {
    // A cut file would only take room the next try needs.
    ::unlink(next.c_str());
    return failed(error, next);
  }
  return success();
}

Status promote_next_generation(const fs::path& file) {
  const fs::path next = data_copy_sibling(file, ".new");
  // The current copy stays readable under its own name until the new one is in place: it is linked
  // as the previous generation, and the rename then swaps the new one in at once.
  const fs::path previous = data_copy_sibling(file, ".previous");
  const fs::path previous_next = data_copy_sibling(file, ".previous.new");
  ::unlink(previous_next.c_str());
  if (::link(file.c_str(), previous_next.c_str()) == 0) {
    if (::rename(previous_next.c_str(), previous.c_str()) != 0) ::unlink(previous_next.c_str());
  }
  if (::rename(next.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(next.c_str());
    return failed(error, file);
  }
  sync_folder(file.parent_path());
  return success();
}

}  // namespace brimle
