#include "app/LorvaneAppWx.h"

#include "src/UserWx/LorvaneAppControlWx.h"
// Links the program's own HTML tags, which the pages of the windows use.
#include "src/UserWx/ProgramHtmlTags.h"

#include <wx/config.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A program started with standard input, output or error closed (as some launchers start it)
// would hand the lowest free descriptor to the first file it opens, which may be the display's
// connection: a library's warning "to standard error" would then go into it and leave the
// program waiting for ever for the display's answer. Each of the three that is closed is opened
// on /dev/null, so that nothing the program opens takes its place. Nothing here may allocate or
// report: it runs before the C++ runtime is set up, and perhaps before the sanitizers.
void open_closed_standard_streams() noexcept {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(stream, F_GETFD) != -1)
      continue;
    // open gives the lowest free descriptor, which is this one; anything else is not kept.
    const int opened = ::open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != -1 && opened != stream)
      ::close(opened);
  }
}

// The libraries' own initialisers run before main and may open files (or the display) already:
// the executable's pre-initialisers run before those of every library it loads.
[[gnu::section(".preinit_array"),
  gnu::used]] void (*open_closed_streams_first)() = &open_closed_standard_streams;

} // namespace

wxIMPLEMENT_CLASS(LorvaneAppWx, wxApp);
wxIMPLEMENT_APP_NO_MAIN(LorvaneAppWx);

// The toolkit's own entry, but for keeping the command line as given: the toolkit drops a word
// that it cannot decode, and start-up tells the user which.
int main(int argc, char** argv) {
  wxDISABLE_DEBUG_SUPPORT();
  LVUserWx::keep_process_arguments(std::vector<std::string>(argv, argv + argc));
  return wxEntry(argc, argv);
}

LorvaneAppWx::LorvaneAppWx() : control_M(std::make_shared<LVUserWx::LorvaneAppControlWx>(this)) {
  // The toolkit starts after the application object is made.
  LVUserWx::leave_out_gl_probe();
}

LorvaneAppWx::~LorvaneAppWx() = default;

bool LorvaneAppWx::OnInit() {
  return control_M->start_up();
}

int LorvaneAppWx::OnExit() {
  delete wxConfigBase::Set(nullptr);
  return 0;
}

void LorvaneAppWx::set_control(const std::shared_ptr<LVUserWx::LorvaneAppControlWx>& control_A) {
  control_M = control_A;
}
