#pragma once

#include <stdexcept>
#include <string>

namespace LVException {

// Root of the program's own exceptions. Handlers catch this to show message(); the standard base
// that each flavour also carries lets a plain std::exception handler show the same words.
class BaseException {
public:
  virtual ~BaseException() = default;
  virtual std::string message() const = 0;
};

// E is std::logic_error (a programming error) or std::runtime_error (a failure that ordinary use
// can meet).
template <class E>
class BaseExceptionOf : public BaseException, public E {
public:
  explicit BaseExceptionOf(const std::string& message_A) : E(message_A), message_M(message_A) {}

  std::string message() const override { return message_M; }

private:
  std::string message_M;
};

using LogicError = BaseExceptionOf<std::logic_error>;
using RuntimeError = BaseExceptionOf<std::runtime_error>;

extern template class BaseExceptionOf<std::logic_error>;
extern template class BaseExceptionOf<std::runtime_error>;

} // namespace LVException
