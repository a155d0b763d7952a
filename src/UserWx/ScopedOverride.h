#pragma once

#include <utility>

namespace LVUserWx {

// Puts a value in place of a variable for its own lifetime, then brings the previous value back:
// the seam through which tests answer the toolkit's boxes, choosers and drag loop themselves, and
// give the displays a work area of their own.
template <class T>
class ScopedOverride {
public:
  ScopedOverride(T& variable_A, T value_A)
      : variable_M(variable_A), previous_M(std::exchange(variable_A, std::move(value_A))) {}
  ~ScopedOverride() { variable_M = std::move(previous_M); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
  T& variable_M;
  T previous_M;
};

} // namespace LVUserWx
