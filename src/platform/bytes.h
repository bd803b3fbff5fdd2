// A read-only view of bytes owned elsewhere (embedded assets, decoded buffers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brimle {

struct ByteView {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;

  ByteView() = default;
  ByteView(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}
  explicit ByteView(const std::vector<std::uint8_t>& bytes) : data(bytes.data()), size(bytes.size()) {}
  explicit ByteView(const std::string& bytes)
      : data(reinterpret_cast<const std::uint8_t*>(bytes.data())), size(bytes.size()) {}

  // The `count` bytes from `offset`; callers check the range first.
  ByteView sub(std::size_t offset, std::size_t count) const { return {data + offset, count}; }
};

}  // namespace brimle
