#pragma once

#include "kiv/file_identity.h"
#include "kiv/replace_file.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"
#include "src/Session/ArchiveScanner.h"
#include "src/Session/ArchiveText.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace LVSession {

class SessionState;

// A session file ("*.xlv") keeps one whole investigation: an XML archive of the serialization
// library whose one element "session" holds the state and everything its handles reach, each
// object written once and named again wherever it is shared, so that reading gives back the same
// sharing of elements.

// The most boxes that a word matrix may hold one beyond another on a way outward from its pivot,
// so that every matrix a learner can build saves and opens again. A session file is read no
// deeper than Detail::ArchiveScanner::max_depth, and nests a matrix's boxes so: above the first
// box stand the archive's root, "session", "word_matrix", its pointer, "body" and the side; each
// box takes three more (the sequence of trees at its level, its pair, and the half of the pair
// that holds its cells or the next level); a cell written out whole takes four more (the cell,
// its pointer, "piece" and "lemma_form").
namespace Detail {
inline constexpr int elements_above_matrix_boxes = 6;
inline constexpr int elements_per_matrix_box = 3;
inline constexpr int elements_of_a_matrix_cell = 4;
} // namespace Detail
inline constexpr std::size_t max_word_matrix_depth =
    (Detail::ArchiveScanner::max_depth - Detail::elements_above_matrix_boxes -
     Detail::elements_of_a_matrix_cell) /
    Detail::elements_per_matrix_box;
// A posted sum that does not hold the pivot puts all its terms in one chain of boxes.
static_assert(max_word_matrix_depth >= LVCore::max_word_sum_terms);

// The most cells that a word matrix spread out to one box per cell (its isolated form, which
// Expand makes and every simplification goes through) may hold: no session file could keep
// more, since every such box takes at least as much of the file as Detail::smallest_matrix_box.
// Boxes of several cells one beyond another give a cell for every way through them, 2 to the
// 20th for 20 boxes of two, so the commands that spread a matrix out are refused beyond it
// rather than made, saved or shown (LVUserLogic::BlockMatrix).
namespace Detail {
// A box whose one cell was written before, with the shortest references the saver writes.
inline constexpr std::string_view smallest_matrix_box =
    "<item>\n<first>\n<count>1</count>\n<item_version>1</item_version>\n<item>\n"
    "<px class_id_reference=\"2\" object_id_reference=\"_1\"></px>\n</item>\n</first>\n"
    "<second>\n<sub_tree>\n<count>0</count>\n<item_version>0</item_version>\n</sub_tree>\n"
    "</second>\n</item>\n";
} // namespace Detail
inline constexpr std::size_t max_isolated_word_matrix_cells =
    max_session_file_size / Detail::smallest_matrix_box.size();

// Writes the state's archive to the stream and flushes it. Any failure throws
// LVException::RuntimeError "Error writing session file due to <reason>.". A session that would
// not open again, larger than a session file is read or nested too deeply, is not written at all.
void save_session(std::ostream& out_A, const SessionState& state_A);

// The bytes that save_session writes for the state, or nothing when they would be more than
// most_A: the writing stops there, so that weighing a session costs no more than writing most_A
// bytes, and goes nowhere. A state that save_session would refuse for another reason throws its
// message.
std::optional<std::size_t> session_file_size(const SessionState& state_A,
                                             std::size_t most_A = max_session_file_size);

// Reads a session archive from the stream into state_A, which changes only once the whole archive
// has been read: a file that is damaged, hostile, too new or no session at all throws
// LVException::RuntimeError "Error reading session file due to <reason>.\n\nCheck you've chosen
// a valid input file." and leaves state_A as it was. Files of the earlier Windows version, with
// Windows-1252 texts and CR LF line ends, read as UTF-8; a file that mixes UTF-8 with bytes that
// are not is refused, naming the line and the bytes ("bytes that are not UTF-8 (F4 90 80 80) at
// line 5"), since no reading of it keeps every text as it was written.
void load_session(std::istream& in_A, SessionState& state_A);

// Writes the session file with kiv::replace_file, which says how it keeps the old text whole. A
// failure throws the writing message and leaves any old file as it was; where the file failed,
// the message names it and the system's reason: "Error writing session file "<path>": no space
// left on device.", and a file that cannot be made or named there (a folder or a device
// in its place among the reasons) throws it as kiv::file_access_error, which keeps the file and
// the system's reason apart. Answers the identity of the file written (kiv::replace_file), whose
// hooks hooks_A are; what they throw ends the save, nothing written, worded as a writing failure.
// SIGTERM, SIGHUP and SIGINT that arrive once it has begun, while the text is made as well as
// while it is written, take effect once the save is whole (kiv::signals_held).
std::optional<kiv::file_identity> save_session_file(const std::filesystem::path& path_A,
                                                    const SessionState& state_A,
                                                    const kiv::save_hooks& hooks_A = {});

// A session file that opens but holds no whole session, torn or spoilt: load_session_file's
// message, with the copies of the text it held before that saves of it which were cut short left
// (kiv::kept_copies), the newest first, so that the learner can be offered the newest.
class damaged_file_error : public LVException::RuntimeError {
public:
  damaged_file_error(const std::string& message_A, std::vector<kiv::kept_copy> copies_A)
      : LVException::RuntimeError(message_A), copies_M(std::move(copies_A)) {}

  const std::vector<kiv::kept_copy>& copies() const noexcept { return copies_M; }

private:
  std::vector<kiv::kept_copy> copies_M;
};

// The copies of a damaged file's old text that its message names; the rest it counts.
inline constexpr std::size_t named_kept_copies = 3;

// load_session on the file at path_A. A file that cannot be opened fails with the reading message
// as kiv::file_access_error, which keeps the file and the system's reason apart, a name that is
// no file (a folder, a named pipe) as kiv::not_a_file_error; opening never waits. Any other
// failure names the file and says what is wrong with it in a learner's words, with no inner names
// of the reader: "Error reading session file.\n\n"<path>" is not a Lorvane session file.", "...
// was written by a newer version of Lorvane.", "... is damaged: unexpected end of file at line
// 40." or "... can't be read: input/output error."; "\n\nCheck you've chosen a valid input file."
// follows where choosing another file is the remedy. A damaged file fails as damaged_file_error;
// where saves of it that were cut short left copies of its old text, the message names them in
// place of that advice, the newest first with the time each was written, the newest
// named_kept_copies of them and how many more: "\n\nA save of it was cut short; the text it held
// before is kept in "<copy>", written 17 December 2026 at 08:36:11." for one, "\n\nSaves of it
// were cut short; the texts it held before are kept in these copies, the newest first:\n"<copy>",
// written ...\n...\nand 7 more." for more. Only this user's saves' copies are named
// (kiv::kept_copies). Where the file is another user's and the newest copy lies in this user's own
// folder for copies (the file's folder took no new file from this user), which the file's owner
// cannot open, the message says what this user can do: "\n\nThe newest copy is in a folder of your
// own, which <owner>, whose file it is, cannot open: to give the file its text back, open the copy
// and save it as "<path>".". Answers the identity of the file read, as it was when its reading
// began.
kiv::file_identity load_session_file(const std::filesystem::path& path_A, SessionState& state_A);

} // namespace LVSession
