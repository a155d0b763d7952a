#pragma once

#include <string>
#include <utility>

namespace LVCore {

// Where an element was found inside a word: the spelling before it and the spelling after it.
struct SpellingSplit {
  std::string head;
  std::string tail;

  SpellingSplit() = default;
  SpellingSplit(std::string head_A, std::string tail_A)
      : head(std::move(head_A)), tail(std::move(tail_A)) {}
  SpellingSplit(const SpellingSplit&) = default;
  SpellingSplit(SpellingSplit&&) noexcept = default;
  // Copy and swap: the target changes only once the copy exists.
  SpellingSplit& operator=(SpellingSplit other_A) noexcept {
    swap(other_A);
    return *this;
  }

  void swap(SpellingSplit& other_A) noexcept {
    head.swap(other_A.head);
    tail.swap(other_A.tail);
  }

  bool operator==(const SpellingSplit&) const = default;
};

// The tests the piece search applies to a place it found. An element may leave no stretch
// without a vowel in front of it ...
// True when rest_A (the word from the place on) is empty, or when head_A is not empty and holds
// no vowel.
bool split_head_is_vowelless(const std::string& head_A, const std::string& rest_A) noexcept;
// ... nor, behind it, a stretch without a vowel other than "s", "th" and "ths".
// True when tail_A is not empty and either front_A is empty or tail_A has no vowel and is not
// one of those spellings.
bool split_tail_is_bad(const std::string& front_A, const std::string& tail_A) noexcept;

} // namespace LVCore
