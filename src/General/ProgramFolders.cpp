/*
 * Derives the program's folders from the path text alone, without looking at the disk.
 */
#include "src/General/ProgramFolders.h"

ProgramFolders program_folders(const std::filesystem::path& program_folder_A) {
  std::filesystem::path program = program_folder_A.lexically_normal();
  // "bin/" names the folder "bin".
  if (!program.has_filename() && program.has_parent_path() && program != program.root_path())
    program = program.parent_path();
  // For "/opt/app/bin/", program is now "/opt/app/bin", so top is "/opt/app" and data
  // "/opt/app/data".
  const std::filesystem::path top = program.parent_path();
  return {program, top / "data", top / "help", top};
}

std::filesystem::path layout_archive(const ProgramFolders& folders_A) {
  return folders_A.program / layout_archive_name;
}
