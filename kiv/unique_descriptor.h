#pragma once

#include <utility>

#include <unistd.h>

namespace kiv {

// A descriptor of the system's that this holder alone closes, when it goes or takes another; -1
// holds none.
class unique_descriptor {
public:
  explicit unique_descriptor(int descriptor_A = -1) noexcept : descriptor_M(descriptor_A) {}
  unique_descriptor(unique_descriptor&& other_A) noexcept
      : descriptor_M(std::exchange(other_A.descriptor_M, -1)) {}
  unique_descriptor& operator=(unique_descriptor&& other_A) noexcept {
    std::swap(descriptor_M, other_A.descriptor_M);
    return *this;
  }
  unique_descriptor(const unique_descriptor&) = delete;
  unique_descriptor& operator=(const unique_descriptor&) = delete;
  ~unique_descriptor() {
    if (descriptor_M >= 0)
      ::close(descriptor_M);
  }
  int get() const noexcept { return descriptor_M; }

private:
  int descriptor_M;
};

} // namespace kiv
