#pragma once

#include <memory>
#include <typeinfo>

namespace kiv {

// Thrown when an envelope's letter is not of the class a caller asked for.
class bad_envelope_cast : public std::bad_cast {
public:
  const char* what() const noexcept override;
};

// A typed view of the letter (the shared, immutable body) of an envelope handle. The envelope
// hands out its letter through letter(), a shared pointer to the letter's base; the view keeps
// the letter alive, so it stays valid even when the envelope later swaps in another letter.
template <class T>
class envelope_of {
public:
  template <class Envelope>
  explicit envelope_of(const Envelope& envelope_A)
      : letter_M(std::dynamic_pointer_cast<const T>(envelope_A.letter())) {
    if (!letter_M)
      throw bad_envelope_cast();
  }

  const T& operator*() const noexcept { return *letter_M; }
  const T* operator->() const noexcept { return letter_M.get(); }

private:
  std::shared_ptr<const T> letter_M;
};

} // namespace kiv
