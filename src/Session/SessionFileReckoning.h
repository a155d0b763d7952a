#pragma once

#include <cstddef>
#include <string_view>

namespace LVCore {
class LexicalPiece;
class WordSum;
} // namespace LVCore

namespace LVSession {

class SessionState;

// What the session file of an investigation takes, reckoned from the investigation without
// writing it: every part of the archive's text counted from its form (the forms that
// src/Session/WordModelArchive.h gives the library to write), every object id at the most digits
// that the file's objects need. Weighing a session (session_file_size) writes its whole text,
// about 20 ms a megabyte; reckoning walks the investigation once, a small part of that.

// At least session_file_size(state_A) says, whatever the state holds. Larger only by the digits
// that the smaller object ids do not use, what the allowance for class information below leaves
// over and a class number that takes one digit where two are allowed: a few percent of a large
// session.
std::size_t reckoned_session_file_size(const SessionState& state_A);

// What reckoned_session_file_size allows, the same for every session, for the information that
// the file gives the first object of each class in place of a class reference: the class's
// number, how its objects are tracked and its version, at most most_class_information, for at
// most most_session_file_classes classes (a session file names about twenty).
inline constexpr std::string_view most_class_information =
    " class_id=\"99\" tracking_level=\"9\" version=\"99\"";
inline constexpr std::size_t most_session_file_classes = 32;
inline constexpr std::size_t class_information_allowance =
    most_session_file_classes * most_class_information.size();

// The most bytes that the text of a word sum, an element or a name takes wherever a session file
// writes it, every element written whole: the most that putting it in the investigation adds.
std::size_t reckoned_word_sum_bytes(const LVCore::WordSum& sum_A);
std::size_t reckoned_element_bytes(const LVCore::LexicalPiece& element_A);
std::size_t reckoned_text_bytes(std::string_view text_A);

// The most bytes that the session file takes after a command that adds at most added_A bytes of
// text (the reckonings above) to an investigation whose file took at most before_A. The command
// may also change where an object is first written or put objects before others, so that the
// objects after them are numbered again and every object id written can take more digits, and
// it may write a class's information in another place: both are allowed for from before_A.
std::size_t most_file_size_after(std::size_t before_A, std::size_t added_A);

} // namespace LVSession
