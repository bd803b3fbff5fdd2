// Writing the launcher's copy on Windows: a new file flushed to the disk, then moved over the
// current one with the current copy kept as the previous generation.
#include <windows.h>

#include <algorithm>
#include <string>

#include "core/data_copy.h"

namespace brimle {
namespace fs = std::filesystem;

namespace {

// What the player reads in the page's notice, by the system's error.
const char* reason_of(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "磁盘空间已满";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return "没有写入权限";
    default:
      return "无法写入文件";
  }
}

Status failed(DWORD error, const fs::path& where) {
  return Status::failure(std::string(reason_of(error)) + kDataCopyReasonEnd + where.string() + ": error " +
                         std::to_string(error));
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { close(); }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool close() {
    if (!valid()) return true;
    const BOOL closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed != FALSE;
  }

 private:
  HANDLE handle_;
};

DWORD write_all(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_DISK_FULL;
    done += written;
  }
  return ERROR_SUCCESS;
}

}  // namespace

Status write_next_generation(const fs::path& file, const DataCopy& copy) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const fs::path next = data_copy_sibling(file, ".new");
  FileHandle out(CreateFileW(next.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out.valid()) return failed(GetLastError(), next);
  DWORD error = write_all(out.get(), data_copy_file_text(copy));
  if (error == ERROR_SUCCESS && !FlushFileBuffers(out.get())) error = GetLastError();
  if (!out.close() && error == ERROR_SUCCESS) error = GetLastError();
  if (error != ERROR_SUCCESS) {
    // A cut file would only take room the next try needs.
    DeleteFileW(next.c_str());
    return failed(error, next);
  }
  return success();
}

Status promote_next_generation(const fs::path& file) {
  const fs::path next = data_copy_sibling(file, ".new");
  const fs::path previous = data_copy_sibling(file, ".previous");
  // The current copy is kept as the previous generation before the new one replaces it.
  CopyFileW(file.c_str(), previous.c_str(), FALSE);
  if (!MoveFileExW(next.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(next.c_str());
    return failed(error, file);
  }
  return success();
}

}  // namespace brimle
