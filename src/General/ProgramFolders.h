#pragma once

#include <filesystem>

// Where the program's own files lie, found once at start from the program folder and handed to
// every reader, so that every path the program opens is absolute and the working folder stays
// the user's. The run tree and an installation are laid out alike: bin/ (the program, its layout
// archive and program configuration) beside data/, help/ and the text files.
struct ProgramFolders {
  // bin/: the layout archive and the program configuration.
  std::filesystem::path program;
  // The lexical data and the reference tree.
  std::filesystem::path data;
  // The help pages, the welcome texts and the pictures that pages show.
  std::filesystem::path help;
  // The release notes and the licence.
  std::filesystem::path texts;
};

// The folders beside program_folder_A (bin/, an absolute path), with "." and ".." resolved.
ProgramFolders program_folders(const std::filesystem::path& program_folder_A);

// The archive of the windows' layouts and their pictures, in the program folder.
inline constexpr const char* layout_archive_name = "XRCandImages.zip";
std::filesystem::path layout_archive(const ProgramFolders& folders_A);
