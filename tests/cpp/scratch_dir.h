// A fresh folder per test under the build's temporary directory, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brimle::testing {

class ScratchDir {
 public:
  ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void write_text(const std::filesystem::path& file, const std::string& text);
std::string read_text(const std::filesystem::path& file);
// Names in `folder`, sorted.
std::vector<std::string> list_names(const std::filesystem::path& folder);

}  // namespace brimle::testing
