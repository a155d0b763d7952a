#pragma once

#include <cstdlib>
#include <string>

namespace lvfuzz {

// A broken property is a finding: abort so that the fuzzer keeps the input.
inline void require(bool condition_A) {
  if (!condition_A)
    std::abort();
}

// The messages with which the quick-piece notation refuses a text.
inline bool is_quick_piece_error(const std::string& message_A) {
  return message_A == "Bad format for quick_piece()" ||
         (message_A.starts_with("Bad format \"") &&
          message_A.ends_with("\" for quick_piece_character()"));
}

// The messages with which the quick-word-sum notation refuses a text.
inline bool is_quick_word_sum_error(const std::string& message_A) {
  return message_A == "Bad format for quick_word_sum() - no result" ||
         message_A == "Bad format for quick_word_sum() - extra text" ||
         is_quick_piece_error(message_A);
}

} // namespace lvfuzz
