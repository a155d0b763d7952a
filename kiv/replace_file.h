#pragma once

#include "kiv/file_identity.h"
#include "src/Exception/BaseException.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kiv {

// A file could not be read or written. The message names the file (in the shown form,
// kiv::shown_text) and says why; the file and the reason are kept apart as well, so that a caller
// can say them in a sentence of its own.
class file_error : public LVException::RuntimeError {
public:
  file_error(const std::string& message_A, const std::filesystem::path& path_A,
             const std::string& reason_A)
      : LVException::RuntimeError(message_A), path_M(path_A), reason_M(reason_A) {}

  const std::filesystem::path& path() const noexcept { return path_M; }
  // The system's words as they stand within a sentence ("no space left on device"), or the
  // reader's own ("it is a folder").
  const std::string& reason() const noexcept { return reason_M; }

private:
  std::filesystem::path path_M;
  std::string reason_M;
};

// The file could not be created beside its target or could not take the target's name (a missing
// or read-only folder, no permission, a folder of that name, a name too long), as opposed to a
// failure while the text was being written. Callers tell the user to check the name or the
// location.
class file_access_error : public file_error {
public:
  file_access_error(const std::string& message_A, const std::filesystem::path& path_A,
                    const std::string& reason_A, int cause_A,
                    const std::filesystem::path& folder_A = {})
      : file_error(message_A, path_A, reason_A), cause_M(cause_A), folder_M(folder_A) {}
  // A failure told again in other words: neither the file nor the reason is kept apart.
  explicit file_access_error(const std::string& message_A, int cause_A = 0)
      : file_error(message_A, {}, {}), cause_M(cause_A) {}

  // The system's error number: ENAMETOOLONG, for one, is no matter of permission. EISDIR for a
  // folder in the file's place, ELOOP for symbolic links that lead round in a circle or more of
  // them than the system follows, 0 for a named pipe, a device or a socket there.
  int cause() const noexcept { return cause_M; }
  // The folder that would not take a new file (its permissions, a read-only file system), when it
  // was the folder, not the file, that refused; empty otherwise.
  const std::filesystem::path& folder() const noexcept { return folder_M; }

private:
  int cause_M;
  std::filesystem::path folder_M;
};

// What a caller of replace_file has a save do at two of its moments.
struct save_hooks {
  // Called about every tenth of a second while the save waits for another program that holds the
  // file's lock, so that the caller can show that it waits; an exception from it ends the save,
  // nothing written, and passes through.
  std::function<void()> waiting;
  // Called once, when the save holds the lock on the file that the name names (or knows that no
  // file stands there, or that it can hold none: a file system without locks), before anything is
  // written: where it holds the lock, what the caller checks here no other save of the file can
  // change until this one ends. An exception from it ends the save, nothing written, and passes
  // through.
  std::function<void()> locked;
};

// Writes contents_A as the file path_A and keeps what the file is: its owner, group and mode, its
// access list and its user's extended attributes (user.*), and every name it has. This is the one
// account of what a save does and guarantees; docs/architecture.md points here.
//
// The rename road. The text goes to a new file in the same folder, made private to the user; it
// takes the old file's owner and group, then its access list and user.* attributes (but never the
// save's own, user.lorvane.*, which earlier versions noted on their copies), and only then its
// mode: at no moment may anyone open it whom the old file's list and mode would not let read it (a
// folder's default access list included). It is flushed to disk and only then renamed over
// path_A; the folder is synced after. A kill, a crash, a signal or a full disk at any moment leaves
// the old file whole under its name, or the new one. The file afterwards is another file on disk
// (another inode). A file new to the folder is made as any other: its mode follows the user's
// mask, or the folder's default list.
//
// The in-place road, where a new file cannot be what the old one was: the file has other names
// (hard links); the system will not give a new file its owner, group, access list or attributes
// (another user's file, a group that the user is not in, a file system that refuses them); or the
// folder takes no new file although the user may write the file. The text is written into the
// file itself, which keeps all of that. Its old text is first copied to "<name> (old text
// <n>)<ending>" beside it ("a.xlv" gives "a (old text 1).xlv"), a name that a file chooser shows
// and that opens as the file did, the lowest number free up to 100, then numbers that nobody can
// foresee, so that names planted beforehand cannot stop a save; never over another file, also
// where the system will not rename without replacing (a network file system: the copy takes its
// name as a second one, and loses the first). Where the folder takes no new file, the copy goes to
// a folder of the user's own data folder instead ("<data>/lorvane/kept copies/<hash of the
// path>", <data> being $XDG_DATA_HOME, else $HOME/.local/share), reachable by the user alone;
// where that cannot be used (a link or another user's folder at its place, no room, no
// permission), the save is refused, naming it: "...: its folder takes no new file, and the folder
// "<folder>" can't keep a copy of its old text instead: <reason>", and nothing is changed through
// a link there. The copy has the file's group and mode (and access list), or, where the user may
// not give it the owner or the group, an access list that lets the file's owner, its group and the
// users and groups its list names read and write it as they may read and write the file, its mask
// applied: whoever could read or write the file can do as much with the copy, and nobody else (but
// the user who saves, whose copy it is; the user's own group is given nothing). Its list is set
// before its mode is widened, as on the rename road. It is synced, still under its temporary's
// name; the save records it, synced, in "<data>/lorvane/copy records/<device>-<inode of the file>"
// (the copy: its name, the very file on disk and its owner; the file it is a copy of: its path,
// the very file on disk and when the file was made; digests of the old text and of the new; and
// when), and only then gives it its name as a copy (the record named again for each name tried),
// and syncs its folder: no copy ever stands under its name unrecorded; then room for the new
// text is taken on the disk, without changing the file's length, so that a full disk is found
// while the old text still stands; only then is the old text overwritten and the file synced, and
// the copy and its record go. A write that fails after all puts the old text back from the copy;
// should that fail as well, the copy stays and the reason names it ("...: no space left on device;
// the text it held before is kept in "<copy>""). A kill or a crash while the file is written leaves
// the copy beside a torn file; kept_copies names it for the message that the file is damaged.
//
// The record is the copy's mark, which nobody else can plant: kept_copies names, and a later save
// removes, only recorded copies that still stand as they were made (a regular file, the very file
// on disk, the same owner) and hold exactly the old text that their save put there, and only for
// the very file whose save made them (a file that was given a thrown-away file's inode is
// another). A save and kept_copies read the records of their own file alone. A record holds its
// text twice, so that a spoilt byte leaves it whole; one that cannot be read is cleared by the
// next save of its file, with the copy it named where that holds just what the file holds. A
// record is dropped where its copy's folder can be reached and the copy is gone from it, never
// while that folder is out of reach (a drive unplugged, a network folder away). A name planted
// beforehand, a file the user saved under a copy's name, or a copy of an earlier version of the
// program, is never named nor removed. The next save of the file removes a copy whose lock nobody
// holds only while it holds exactly the old text its save put there and the file is whole again,
// holding that text or the new one: on any file system that takes locks, with user attributes or
// without (a USB stick's). A copy of a torn file stays. Where the file system takes no locks,
// nothing tells a copy that a save cut short left from one that another save is writing: it stays,
// and kept_copies goes on naming it, beside a whole file too. Where the record cannot be kept (the
// data folder cannot be used), the save goes on: its copy then stands beside the file, neither
// named nor removed.
//
// A classmate's save cut short. Where a classmate whose group may write a learner's file saves it,
// the save goes into the file itself (the new file could not be the learner's). Cut short, it
// leaves the learner's file torn and the copy of the old text the classmate's: beside the file,
// readable and writable by the learner as the file was, or, where the folder takes no new file, in
// the classmate's own data folder, beyond the learner's reach. It is the classmate's record that
// marks it: the classmate's kept_copies names it, the learner's does not.
//
// A second writer, and readers. SIGTERM, SIGHUP and SIGINT that arrive during a save take effect
// once it is whole (signals_held; a signal the program ignores stays ignored); a caller may hold
// them from earlier on, from where the making of the text begins. A save holds a write lock of the
// system's (fcntl F_OFD_SETLK, held by the open file) on the whole file for its whole write, on a
// descriptor open for writing, the superuser's as anyone's and on either road, and on each file it
// makes beside it: only someone who may write the file can take it, and a network file system
// keeps it too. Any lock of fcntl that another program holds on the file keeps it from being
// taken: a writer's, and a reader's read lock (F_SETLK or F_OFD_SETLK with F_RDLCK, which a
// descriptor open for reading alone can take; on a network file system a flock becomes one). The
// save then waits, ten seconds at most, while signals are let through (signals_let_through) and
// its caller hears that it waits (save_hooks::waiting); it is refused then, naming who holds it:
// "...: another program holds the file and has not let go of it", or, where only readers' locks
// stand, "...: another program is reading the file and has not let go of it". So two saves of one
// file never both write where the file system takes locks, whatever locks others hold: the later
// one's check (save_hooks::locked) sees what the earlier one left. A reader can hold a save off,
// and have it refused, but never have it write beside another; a reader's flock on a local disk
// is no lock of fcntl, and stops nothing. Another save that put a new file in the old one's place
// meanwhile is met as such: the lock is taken again on the file that the name names, whether it
// may be replaced is asked again of that file, and the save keeps what that file is. Only a file
// system that takes no locks (the lock refused with EINVAL or ENOLCK: a network file system
// without its lock service) lets a save go on without its lock, as does the road's making of its
// files; any other refusal of the lock ends the save with the system's reason, nothing written.
// Where the file system takes no locks, nothing holds a second save off: both may write, the later
// rename's text standing and the other's lost, or, into the file itself, their texts mixed there;
// each still removes its own copy and temporary once whole.
//
// The protocol, step by step. T is the file that the name names, N the rename road's new file, C
// the copy of T's old text on the road into the file itself, R C's record in the user's data
// folder; "lock" is the save's lock above. The steps in order (r the rename road, i the road into
// the file itself, which begins at 5i where T has other names, and where N cannot be made or
// cannot be what T is, N then removed), the locks held, what stands while each runs, and what a
// kill during it leaves ("cleared": the next save's step 4 removes it):
//
//   step                           locks held       what stands          a kill leaves
//   1  follow the name; open T     none             T                    T as it was
//      for writing (no T: on to 3
//      unlocked, and two such
//      saves both write)
//   2  lock T; while another's     T, once taken    T                    T as it was
//      lock stands, wait (10 s
//      at most)
//   3  T replaced meanwhile:       T                T                    T as it was
//      again from 1; may T be
//      replaced? save_hooks::locked
//   4  clear stale files: others'  T, each file     T                    T as it was
//      temporaries and recorded    while removed
//      copies
//   5r make N, hidden, private;    T, N             T, N                 T whole; N, cleared
//      give it T's owner, group,
//      list, attributes, mode;
//      write it, sync
//   6r rename N over T; sync the   T (unnamed), N   N under T's name     N whole under T's name
//      folder
//   5i make C, hidden; copy T's    T, C             T, C; R, then C      T whole; C unnamed,
//      text, sync; write R, synced,                 named "(old text     cleared; R whose name
//      naming the name that C is                    n)"                  C never took: cleared;
//      to take; only then name C                                         C named: recorded,
//      "(old text n)"                                                    cleared
//   6i make room; write T, sync    T, C             T (torn while        T torn (or whole), C
//                                                   written), C, R       and R: kept_copies
//                                                                        names C; a torn T's
//                                                                        C stays
//   7i remove C, then R            T                T, R until it goes   T whole; C and R or R
//                                                                        alone: cleared
//   end close: every lock goes     none             T, the new text
//
// Who can do what meanwhile. A second save (anyone who may write T) stops at its step 2 until
// this one ends, then finds at its step 3 the file this one left: on the rename road N, which it
// locks anew. A reader who takes a read lock of fcntl stops a save at its step 2 as a writer does;
// while a save holds its lock, a reader cannot take one, so that one who waits for it reads a
// whole text. A reader without a lock reads T's old text or, once renamed, N's whole, but during
// 6i a torn one. A link is followed at step 1 only (Links, below). A kill leaves what the last
// column says. A file system without locks takes none of the locks above, and its step 4 removes
// nothing.
//
// Files left beside the target. A hidden temporary ".<name>.<twelve random letters and
// digits>.tmp" (the name cut and followed by "~" and a hash of the whole name where it leaves no
// room within the folder's longest name; nobody can foresee it, and another is chosen while one is
// taken) whose lock nobody holds is removed by the next save of that file, as are the temporaries
// of earlier versions (".<name>.<number>.<number>.tmp"), where it is the user's own or the file
// owner's (a superuser's save gives the owner its files): another user's file under such a name,
// planted or of their own save, stays. Where the file system takes no locks, nothing tells a stale
// temporary from another save's, and it stays, as does a stale copy; a save removes its own. Should
// every name tried for a temporary or a copy be taken (only a fault of the system's comes so far),
// the save is refused, naming the last: "...: "<folder>/<name>" is in the way, as is every other
// name that it tried for a file beside it".
//
// Links. A symbolic link stays a link: it is written through, and one whose file is gone makes
// that file again, where its folder lets it; links that lead round in a circle are refused ("...:
// it is a symbolic link that leads round in a circle"), as are more of them in one name than the
// system would follow ("...: it leads through too many symbolic links (more than 40)"). In a folder
// that others may write (its group or everyone, whether or not only owners may empty it), a link
// that another user made (the folder's owner among them) is followed on no road, whether
// it names the file or a folder on the way, and whatever the system's own setting: "...: it leads
// through "<link>", another user's symbolic link in a folder that others may write, to "<the
// link's text>"". A file that the user may not write (or that nobody may, the superuser included)
// is not replaced, nor is a folder, a named pipe, a device or a socket (by name or through a link):
// "...: it is a folder", "...: it is not a file". The reason is the system's own, as it reads
// within a sentence ("read-only file system"); where it is a folder that will not take the new
// file (nor a copy of a file that is to be written in place) or let a name in it be looked up, the
// message names that folder: "couldn't write file "<path>" in the folder "<folder>": permission
// denied".
//
// Answers the identity of the file written as it stands once the save is done, asked of the very
// file written (after the rename, which changes its status-change time, or after the last write
// into the file itself), never of whatever the name stands for by then, with the digest of
// contents_A; empty in the unheard-of case that the system cannot tell it.
//
// A failure throws file_error, "couldn't write file "<path>": <reason>", leaves the old file as it
// was and removes the files made beside it; when the file could not be made or named at all, the
// error is a file_access_error.
std::optional<file_identity> replace_file(const std::filesystem::path& path_A,
                                          std::string_view contents_A,
                                          const save_hooks& hooks_A = {});

// Throws the file_access_error that replace_file would throw for what stands at path_A, without
// writing anything: a folder, a named pipe, a device or a socket there, links that lead round in a
// circle or too many of them, or another user's link on the way. Nothing for a file, for no file at
// all, or for a name that cannot be followed to its end (the writing says why).
void require_replaceable(const std::filesystem::path& path_A);

// While one lives, every question that replace_file puts to the system about writing (whether the
// file may be replaced, the making of the new file) is answered with the error error_A, as a
// read-only file system answers EROFS, or a full one ENOSPC to the making of a file: how tests meet
// refusals that they cannot set up.
class scoped_write_refusal {
public:
  explicit scoped_write_refusal(int error_A);
  ~scoped_write_refusal();
  scoped_write_refusal(const scoped_write_refusal&) = delete;
  scoped_write_refusal& operator=(const scoped_write_refusal&) = delete;

private:
  int previous_M;
};

// While one lives, a save that writes into the file itself (hard links, another user's file) ends
// the process with SIGKILL once the first half of the new text stands over the old, as a kill at
// that moment would: how tests see what such a kill leaves, which they cannot time.
class scoped_kill_mid_write {
public:
  scoped_kill_mid_write();
  ~scoped_kill_mid_write();
  scoped_kill_mid_write(const scoped_kill_mid_write&) = delete;
  scoped_kill_mid_write& operator=(const scoped_kill_mid_write&) = delete;

private:
  bool previous_M;
};

// A moment of the naming of the copy of a file's old text (kiv::replace_file).
enum class copy_naming {
  before, // its record written, the copy not yet under its name
  after,  // the copy under its name
};

// While one lives, a save that writes into the file itself ends the process with SIGKILL at the
// moment moment_A of the naming of its copy of the old text, as a kill then would: how tests see
// that a kill there leaves no copy under its name that no record names.
class scoped_kill_at_copy_naming {
public:
  explicit scoped_kill_at_copy_naming(copy_naming moment_A);
  ~scoped_kill_at_copy_naming();
  scoped_kill_at_copy_naming(const scoped_kill_at_copy_naming&) = delete;
  scoped_kill_at_copy_naming& operator=(const scoped_kill_at_copy_naming&) = delete;

private:
  std::optional<copy_naming> previous_M;
};

// What scoped_save_fault has a save meet.
enum class save_fault {
  kill,               // SIGKILL, before the chosen write
  terminate,          // SIGTERM, before the chosen write
  stop,               // SIGSTOP, before the chosen write: the save waits there until SIGCONT
  failing_write,      // the chosen write fails with the error given, as a failing disk's does
  refused_attributes, // the new file of the rename road takes no access list or attribute
};

// While one lives, the writes of a save (counted from 1, a piece of at most 1 MiB each: on the
// rename road the new file's text; on the road into the file itself the copy of the old text and
// the new text, and after them the removal of the copy, the file whole) meet fault_A at the write
// at_write_A; refused_attributes is met by the rename road's giving of attributes instead. How
// tests meet kills, signals, failing disks and a save held up half-way, which they cannot time or
// set up.
class scoped_save_fault {
public:
  explicit scoped_save_fault(save_fault fault_A, int at_write_A = 1, int error_A = EIO);
  ~scoped_save_fault();
  scoped_save_fault(const scoped_save_fault&) = delete;
  scoped_save_fault& operator=(const scoped_save_fault&) = delete;
};

// What scoped_refusal has the system refuse.
enum class refused_call {
  // The save's lock, with EINVAL or ENOLCK as a file system without locks answers, or any other
  // error, which ends the save; with EBADF only where the descriptor is open for reading alone, as
  // a network file system answers a write lock there.
  lock,
  // A rename that may not replace another file (renameat2 RENAME_NOREPLACE), with EINVAL or
  // ENOSYS, as a network file system answers.
  rename_without_replacing,
};

// While one lives, the system call call_A of every save is answered with error_A: how tests meet
// the refusals of a network file system, where no server is at hand.
class scoped_refusal {
public:
  scoped_refusal(refused_call call_A, int error_A);
  ~scoped_refusal();
  scoped_refusal(const scoped_refusal&) = delete;
  scoped_refusal& operator=(const scoped_refusal&) = delete;

private:
  refused_call call_M;
  int previous_M;
};

// While one lives, each_A is called after each change that a save makes to the owner, the
// attributes (the access list among them) or the mode of a file that it makes (the rename road's
// new file, the copy of the old text), each system call of them: how tests look at such a file at
// each moment that a reader could open it.
class scoped_access_steps {
public:
  explicit scoped_access_steps(std::function<void()> each_A);
  ~scoped_access_steps();
  scoped_access_steps(const scoped_access_steps&) = delete;
  scoped_access_steps& operator=(const scoped_access_steps&) = delete;

private:
  std::function<void()> previous_M;
};

// While one lives, a save waits no longer than patience_A for another program that holds the lock
// of its file.
class scoped_lock_patience {
public:
  explicit scoped_lock_patience(std::chrono::milliseconds patience_A);
  ~scoped_lock_patience();
  scoped_lock_patience(const scoped_lock_patience&) = delete;
  scoped_lock_patience& operator=(const scoped_lock_patience&) = delete;

private:
  std::chrono::milliseconds previous_M;
};

// A copy of a file's old text that an interrupted save left, and when the save made it.
struct kept_copy {
  std::filesystem::path path;
  std::filesystem::file_time_type written;
};

// The copies of the old text of the file path_A (the file that the name leads to, by any of its
// names) that interrupted saves of this user left (replace_file), beside it or in the user's own
// folder for them: only those that the user's data folder records, each a regular file that stands
// as its save made it and holds the text that it kept; the newest first, with when the save made
// it. None when it has none.
std::vector<kept_copy> kept_copies(const std::filesystem::path& path_A);

// Whether replace_file may make files in the folder folder_A: the system is asked for write and
// search permission as the user the process runs as (groups, access lists and a read-only file
// system included). No error when it may; else the system's reason.
std::error_code folder_write_access(const std::filesystem::path& folder_A);

} // namespace kiv
