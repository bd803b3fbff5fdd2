// The launcher's copy of the player's data on POSIX file systems: its text form and its
// write-flush-rename replacement.
#include "core/data_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace brimle {
namespace fs = std::filesystem;

namespace {

constexpr char kHeader[] = "brimle-data-copy 1";
constexpr char kReasonEnd[] = " — ";

fs::path sibling(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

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
  return Status::failure(std::string(reason_of(error)) + kReasonEnd + where.string() + ": " +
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

std::optional<DataCopy> read_one(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse_data_copy(text);
}

}  // namespace

std::string data_copy_file_text(const DataCopy& copy) {
  std::ostringstream out;
  out << kHeader << "\ngeneration " << copy.generation << "\nlength " << copy.text.size() << "\n\n" << copy.text;
  return out.str();
}

std::optional<std::uint64_t> parse_generation(const std::string& text) {
  if (text.empty() || text.size() > 19) return std::nullopt;  // 19 digits always fit
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

std::optional<DataCopy> parse_data_copy(const std::string& file_text) {
  std::istringstream in(file_text);
  std::string header, generation_line, length_line, blank;
  if (!std::getline(in, header) || header != kHeader) return std::nullopt;
  if (!std::getline(in, generation_line) || generation_line.rfind("generation ", 0) != 0) return std::nullopt;
  if (!std::getline(in, length_line) || length_line.rfind("length ", 0) != 0) return std::nullopt;
  if (!std::getline(in, blank) || !blank.empty()) return std::nullopt;
  const auto generation = parse_generation(generation_line.substr(11));
  const auto length = parse_generation(length_line.substr(7));
  if (!generation || !length) return std::nullopt;
  const auto body_start = static_cast<std::size_t>(in.tellg());
  if (file_text.size() - body_start != *length) return std::nullopt;
  return DataCopy{*generation, file_text.substr(body_start)};
}

std::optional<DataCopy> read_data_copy(const fs::path& file) {
  auto current = read_one(file);
  auto previous = read_one(sibling(file, ".previous"));
  if (current && (!previous || current->generation >= previous->generation)) return current;
  return previous;
}

Status write_next_generation(const fs::path& file, const DataCopy& copy) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const fs::path next = sibling(file, ".new");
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
  const fs::path next = sibling(file, ".new");
  // The current copy stays readable under its own name until the new one is in place: it is linked
  // as the previous generation, and the rename then swaps the new one in at once.
  const fs::path previous = sibling(file, ".previous");
  const fs::path previous_next = sibling(file, ".previous.new");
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

Status write_data_copy(const fs::path& file, const DataCopy& copy) {
  if (Status written = write_next_generation(file, copy); !written) return written;
  return promote_next_generation(file);
}

bool replaces(const DataCopy& incoming, const std::optional<DataCopy>& held) {
  return !held || incoming.generation >= held->generation;
}

std::string player_reason(const std::string& description) {
  return description.substr(0, description.find(kReasonEnd));
}

}  // namespace brimle
