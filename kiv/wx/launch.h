#pragma once

#include "kiv/user_message.h"

#include <wx/string.h>

// Opening documents and web addresses with the programs the desktop has for them. Opening is
// left to xdg-open, run with an argument vector and never through a shell; no program is ever
// run because of a file's extension. Nothing here waits for another program: the event loop stays
// free while a viewer starts.
namespace kiv {

// Starts xdg-open on a document or web address and answers at once: true when it was started,
// false when no xdg-open can be found on the search path or it could not be started. A failure
// that xdg-open reports only later (it ends with a status other than 0) goes to the program's
// message log as a warning. Needs the toolkit's application object, whose event loop reports the
// end of xdg-open.
bool shell_open(const wxString& target_A);

// Splits a Windows-style command line after the first of the marks ".exe ", ".com ", ".bat ",
// ".cmd " that it holds, double quotes removed; without a mark the program part is the whole
// command line and there are no arguments. Always true.
bool split_command_line(const wxString& command_line_A, wxString& program_A, wxString& arguments_A);

// Opens a document or web address by its type. Web addresses and HTML pages go straight to
// shell_open. A document whose extension the desktop does not know, or knows no command for, is
// not opened: message_A tells the user (a "Run command" warning with an OK button), with hint_A
// (or a general hint) below. Program files (no extension, or .exe, .com, .cmd, .bat) are never
// run. True when xdg-open was started.
bool run_by_file_type(const wxString& command_line_A, const wxString& hint_A,
                      user_message_default& message_A);

bool run_sound_document(const wxString& command_line_A, user_message_default& message_A);
bool run_pdf_document(const wxString& command_line_A, user_message_default& message_A);

} // namespace kiv
