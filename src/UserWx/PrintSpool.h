#pragma once

#include <filesystem>
#include <string>

namespace LVUserWx {

// Where printing to a file writes first, so that the file the user chose stays as it was until the
// printed one is whole (GTK writes its file as it goes, and on a full disk leaves it empty): a
// hidden file beside the chosen one, or, where its folder takes no new file but the file may be
// written in place, one in the system's folder for temporary files. Removed as it goes; locked
// while it lives, so that the spools that a print cut short (a kill, a crash) left are told apart
// and removed by the next print there.
class PrintSpool {
public:
  explicit PrintSpool(const std::string& chosen_A);
  ~PrintSpool();
  PrintSpool(const PrintSpool&) = delete;
  PrintSpool& operator=(const PrintSpool&) = delete;

  // Empty where the spool could not be made; fault() then says why, as a failed write says it.
  const std::string& path() const noexcept { return path_M; }
  const std::string& fault() const noexcept { return fault_M; }

  // Puts what was printed in the chosen file's place, as every file of the program is replaced;
  // throws kiv::file_error, the chosen file as it was.
  void replace_chosen() const;

private:
  // The error number of the making of a file from template_A, 0 once made.
  int make_in(const std::filesystem::path& template_A);

  std::string chosen_M;
  int file_M = -1;
  std::string path_M;
  std::string fault_M;
};

} // namespace LVUserWx
