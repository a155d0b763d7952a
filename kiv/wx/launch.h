#pragma once

#include <wx/string.h>

// Opening documents and web addresses with the programs the desktop has for them. Opening is
// left to xdg-open, run with an argument vector and never through a shell; no program is ever
// run because of a file's extension.
namespace kiv {

// Hands a document or web address to xdg-open. True when xdg-open took it: it succeeded, or it
// was still at work after a short wait (some desktops keep it waiting for the viewer); false
// when it could not be started or reported a failure.
bool shell_open(const wxString& target_A);

// Splits a Windows-style command line after the first of the marks ".exe ", ".com ", ".bat ",
// ".cmd " that it holds, double quotes removed; without a mark the program part is the whole
// command line and there are no arguments. Always true.
bool split_command_line(const wxString& command_line_A, wxString& program_A, wxString& arguments_A);

// Opens a document or web address by its type. Web addresses and HTML pages go straight to
// xdg-open. A document whose extension the desktop does not know, or knows no command for, is
// not opened: a "Run command" box tells the user, with hint_A (or a general hint) below. Program
// files (no extension, or .exe, .com, .cmd, .bat) are never run. True when it was opened.
bool run_by_file_type(const wxString& command_line_A, const wxString& hint_A);

bool run_sound_document(const wxString& command_line_A);
bool run_pdf_document(const wxString& command_line_A);

} // namespace kiv
