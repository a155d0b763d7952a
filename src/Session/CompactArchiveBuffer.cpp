/*
 * Filters the archive library's output as it streams through a 4096-byte put area. When that area
 * fills or the stream is flushed, its characters run through a small state machine, which appends
 * them to the kept text or holds them back until later characters settle whether they are layout.
 * The state lives in members, so a tag or a run of tabs may be split between two fillings. The
 * first fault sticks and turns away what follows; finish() must come after the last write, because
 * it takes in what still waits in the put area.
 */
#include "src/Session/CompactArchiveBuffer.h"

#include "src/Exception/BaseException.h"
#include "src/Session/ArchiveScanner.h"

#include <algorithm>
#include <string>

namespace LVSession::Detail {

CompactArchiveBuffer::CompactArchiveBuffer(std::size_t max_size_A) : max_size_M(max_size_A) {
  setp(written_M, written_M + sizeof written_M);
}

void CompactArchiveBuffer::finish() {
  take_written();
  switch (fault_M) {
  case Fault::none: return;
  case Fault::too_large:
    throw LVException::RuntimeError("a session larger than " +
                                    std::to_string(max_size_M / (1024 * 1024)) +
                                    " MiB, which could not be opened again");
  case Fault::too_deep:
    throw LVException::RuntimeError("elements nested too deeply to be opened again");
  }
}

bool CompactArchiveBuffer::take_written() {
  const char* const end = pptr();
  for (const char* next = pbase(); next != end && fault_M == Fault::none;) {
    // Most of the text needs no look: the rest of a tag once its kind is known, and text between
    // tags up to a line end. It is kept in pieces.
    const char* plain = next;
    // The second character settles a tag's kind and depth in keep(), so skipping ahead starts only
    // after it. The '>' itself still goes through put(), which closes the tag.
    if (state_M == State::text && in_tag_M && tag_length_M >= 2)
      plain = std::find(next, end, '>');
    else if (state_M == State::text && !in_tag_M)
      plain = std::find_if(
          next, end, [](char character_A) { return character_A == '<' || character_A == '\n'; });
    if (plain == next) {
      put(*next++);
      continue;
    }
    const auto count = static_cast<std::size_t>(plain - next);
    if (!has_room(count))
      break;
    text_M.append(next, count);
    // Outside a tag this count has no meaning; keep() sets it back to 1 at the next '<'.
    tag_length_M += count;
    next = plain;
  }
  setp(written_M, written_M + sizeof written_M);
  return fault_M == Fault::none;
}

CompactArchiveBuffer::int_type CompactArchiveBuffer::overflow(int_type character_A) {
  if (!take_written())
    return traits_type::eof();
  if (traits_type::eq_int_type(character_A, traits_type::eof()))
    return traits_type::not_eof(character_A);
  *pptr() = traits_type::to_char_type(character_A);
  pbump(1);
  return character_A;
}

int CompactArchiveBuffer::sync() {
  return take_written() ? 0 : -1;
}

bool CompactArchiveBuffer::put(char character_A) {
  if (fault_M != Fault::none)
    return false;
  switch (state_M) {
  case State::line_start:
    if (character_A == '\t') {
      ++held_tabs_M;
      return true;
    }
    state_M = State::text;
    if (character_A == '<' && held_tabs_M > 0 && after_start_tag_M) {
      // After a start tag the library indents a child's start tag, never the element's own end
      // tag: tabs before that end the element's text.
      state_M = State::tag_after_tabs;
      return true;
    }
    if (character_A != '<' && !keep_held_tabs())
      return false;
    held_tabs_M = 0;
    break;
  // The '<' was held back and is kept only now, after its tabs. With one tab held, a following '/'
  // puts the tab back as text, while a following 'b' drops it as the indent of a child.
  case State::tag_after_tabs:
    state_M = State::text;
    if (character_A == '/' && !keep_held_tabs())
      return false;
    held_tabs_M = 0;
    if (!keep('<'))
      return false;
    break;
  case State::text: break;
  }
  return keep(character_A);
}

bool CompactArchiveBuffer::has_room(std::size_t count_A) {
  // The kept text never outgrows the maximum, so this unsigned subtraction cannot wrap.
  if (max_size_M - text_M.size() >= count_A)
    return true;
  fault_M = Fault::too_large;
  return false;
}

bool CompactArchiveBuffer::keep_held_tabs() {
  if (!has_room(held_tabs_M))
    return false;
  text_M.append(held_tabs_M, '\t');
  return true;
}

bool CompactArchiveBuffer::keep(char character_A) {
  if (!has_room(1))
    return false;
  text_M += character_A;

  if (!in_tag_M) {
    if (character_A == '<') {
      in_tag_M = true;
      tag_length_M = 1;
    } else if (character_A == '\n') {
      state_M = State::line_start;
    }
    return true;
  }
  if (++tag_length_M == 2) {
    end_tag_M = character_A == '/';
    // The declaration and the document type are no elements.
    if (character_A == '?' || character_A == '!')
      in_tag_M = false;
    else if (!end_tag_M && ++depth_M > ArchiveScanner::max_depth) {
      // With 512 elements open, the next start tag makes the depth 513 and fails at the first
      // character of its name.
      fault_M = Fault::too_deep;
      return false;
    }
    return true;
  }
  if (character_A == '>') {
    in_tag_M = false;
    after_start_tag_M = !end_tag_M;
    if (end_tag_M)
      --depth_M;
  }
  return true;
}

} // namespace LVSession::Detail
