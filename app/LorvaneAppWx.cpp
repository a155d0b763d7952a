#include "app/LorvaneAppWx.h"

#include "src/UserWx/LorvaneAppControlWx.h"
// Links the program's own HTML tags, which the pages of the windows use.
#include "src/UserWx/ProgramHtmlTags.h"

#include <wx/config.h>

#include <string>
#include <vector>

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
