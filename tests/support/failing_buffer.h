#pragma once

#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>

namespace lvtest {

// A stream buffer that hands out its text and then fails as a failing disk does, instead of
// ending: a reader must tell that from the end of its input.
class FailingBuffer : public std::streambuf {
public:
  explicit FailingBuffer(std::string text_A) : text_M(std::move(text_A)) {
    setg(text_M.data(), text_M.data(), text_M.data() + text_M.size());
  }

protected:
  int_type underflow() override { throw std::runtime_error("read error"); }

private:
  std::string text_M;
};

} // namespace lvtest
