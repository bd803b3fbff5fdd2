// Page file writing, its hold and the stale-page clean-up on Windows. The page is held by an open
// handle that shares reading but not deletion, so another copy's clean-up cannot delete it while
// this copy runs.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "core/page_files.h"

namespace brimle {
namespace fs = std::filesystem;

namespace {

std::string win32_text(DWORD error) { return std::system_category().message(static_cast<int>(error)); }

bool is_out_of_room(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

// UTF-8 of a UTF-16 name; `strict` fails on a lone surrogate instead of putting U+FFFD in its place.
bool utf8_of(const std::wstring& wide, bool strict, std::string& out) {
  out.clear();
  if (wide.empty()) return true;
  const DWORD flags = strict ? WC_ERR_INVALID_CHARS : 0;
  const int size =
      WideCharToMultiByte(CP_UTF8, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return false;
  out.resize(static_cast<std::size_t>(size));
  return WideCharToMultiByte(CP_UTF8, flags, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr,
                             nullptr) == size;
}

// Every byte, in as many writes as it takes; ERROR_SUCCESS when all are written.
DWORD write_all(HANDLE file, ByteView bytes, std::size_t room) {
  std::size_t written = 0;
  while (written < bytes.size) {
    if (written >= room) return ERROR_DISK_FULL;
    const std::size_t ask = std::min({bytes.size - written, room - written, std::size_t{1} << 30});
    DWORD n = 0;
    if (!WriteFile(file, bytes.data + written, static_cast<DWORD>(ask), &n, nullptr)) return GetLastError();
    if (n == 0) return ERROR_DISK_FULL;
    written += n;
  }
  return ERROR_SUCCESS;
}

}  // namespace

void close_native_file(NativeFile file) {
  if (file != kNoFile) CloseHandle(reinterpret_cast<HANDLE>(file));
}

std::string path_utf8(const fs::path& path) {
  std::string text;
  utf8_of(path.wstring(), false, text);
  return text;
}

void remove_stale_pages(const fs::path& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::string name;
    // A name that is not valid UTF-16 is never a page of ours.
    if (!utf8_of(found.cFileName, true, name) || !is_stale_page_name(name)) continue;
    const fs::path path = folder / found.cFileName;
    // A running copy's page refuses deletion, so it stays. A link goes, never what it leads to; a
    // real folder with a page's name only fails here.
    const bool is_link = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    const bool is_folder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    if (is_link && is_folder) {
      RemoveDirectoryW(path.c_str());
    } else if (!is_folder) {
      DeleteFileW(path.c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

Result<PageFile> write_page_file(const fs::path& file, ByteView bytes, bool* out_of_room) {
  using R = Result<PageFile>;
  if (out_of_room) *out_of_room = false;
  const auto fail = [&](const std::string& why) { return R::failure(path_utf8(file) + ": " + why); };
  // The part's name is a page name too, so a part left by a crash goes with the next clean-up.
  const fs::path part = file.parent_path() / (file.stem().wstring() + L".part.html");
  // Another copy's clean-up may remove the part or the page between one step and the next; the
  // page is only ours once the handle that holds it is open.
  for (int attempt = 0;; ++attempt) {
    const auto retry_or_fail = [&](const std::string& why) -> std::optional<R> {
      DeleteFileW(part.c_str());
      if (attempt < 3) return std::nullopt;
      return fail(why);
    };
    DeleteFileW(part.c_str());
    HANDLE writing = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writing == INVALID_HANDLE_VALUE) return fail(win32_text(GetLastError()));
    const DWORD error = write_all(writing, bytes, page_room(file.parent_path()));
    CloseHandle(writing);
    if (error != ERROR_SUCCESS) {
      DeleteFileW(part.c_str());
      if (out_of_room) *out_of_room = is_out_of_room(error);
      return fail(win32_text(error));
    }
    // A link under the page's name is refused, as writing through it would be.
    const DWORD target = GetFileAttributesW(file.c_str());
    if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_REPARSE_POINT)) {
      DeleteFileW(part.c_str());
      return fail("is a symbolic link");
    }
    if (!MoveFileExW(part.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      if (auto failed = retry_or_fail(win32_text(GetLastError()))) return std::move(*failed);
      continue;
    }
    // Read and shared for reading (the web view reads it), never shared for deletion: no other
    // copy's clean-up can remove it while this copy runs.
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
      if (auto failed = retry_or_fail(win32_text(GetLastError()))) return std::move(*failed);
      continue;
    }
    return R(PageFile(file, reinterpret_cast<NativeFile>(held)));
  }
}

void PageFile::remove_with_folder() {
  close_native_file(file_);
  file_ = kNoFile;
  DeleteFileW(path_.c_str());
  RemoveDirectoryW(path_.parent_path().c_str());  // fails, as intended, while other files remain
}

}  // namespace brimle
