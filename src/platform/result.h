// Outcome of a platform or file operation: a value, or the description of why there is none.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace brimle {

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit so `return value;` reads plainly

  static Result failure(std::string description) {
    Result r;
    r.error_ = std::move(description);
    return r;
  }

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Empty while the result holds a value.
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

struct Done {};
// An operation that yields nothing but may fail.
using Status = Result<Done>;

inline Status success() { return Done{}; }

}  // namespace brimle
