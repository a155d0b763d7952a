#pragma once

#include "kiv/user_message.h"
#include "src/UserWx/DrawnBeforeWork.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <deque>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lvtest {

// Answers the program's message boxes in place of the toolkit for its lifetime, with the answers
// given in order (then OK), and keeps each box as it was asked.
class RecordedBoxes {
public:
  // How long a box shows: answered at once, or after a moment in which the event loop runs what
  // was queued, as it does inside the toolkit's modal box while the user reads it.
  enum class Showing { at_once, for_a_moment };

  struct Box {
    int kind;
    std::string caption;
    std::string text;
    int buttons;
    int default_button;
    // The words on the box's own button, where it has one.
    std::string label;
  };

  explicit RecordedBoxes(std::deque<int> answers_A = {}, Showing showing_A = Showing::at_once)
      : answers_M(std::move(answers_A)), showing_M(showing_A) {}

  std::vector<Box> boxes;

private:
  int answer(const kiv::user_message_default& message_A) {
    boxes.push_back({message_A.kind(), message_A.caption(), message_A.text(), message_A.buttons(),
                     message_A.default_button(), message_A.own_button_label()});
    if (showing_M == Showing::for_a_moment)
      show_for_a_moment(message_A.caption());
    if (answers_M.empty())
      return kiv::user_message::ok;
    const int next = answers_M.front();
    answers_M.pop_front();
    return next;
  }

  // A modal window of its own that takes the keyboard, as the toolkit's box, answered a moment
  // later. A DialogAnswers in place answers it at once instead.
  static void show_for_a_moment(const std::string& caption_A) {
    wxDialog box(wxTheApp->GetTopWindow(), wxID_ANY, wxString::FromUTF8(caption_A));
    auto* ok = new wxButton(&box, wxID_OK, "OK");
    ok->SetFocus();
    wxTimer answered;
    answered.Bind(wxEVT_TIMER, [&box](wxTimerEvent&) { box.EndModal(wxID_OK); });
    answered.StartOnce(300);
    box.ShowModal();
  }

  std::deque<int> answers_M;
  Showing showing_M;
  LVUserWx::ScopedMessageBoxShower shower_M{
      [this](const kiv::user_message_default& message_A) { return answer(message_A); }};
};

// Keeps the toolkit's log lines, with their levels, for its lifetime.
class RecordedLog : public wxLog {
public:
  struct Line {
    wxLogLevel level;
    std::string text;
    bool operator==(const Line&) const = default;
    friend std::ostream& operator<<(std::ostream& out_A, const Line& line_A) {
      return out_A << "level " << line_A.level << ": \"" << line_A.text << '"';
    }
  };

  RecordedLog() : previous_M(wxLog::SetActiveTarget(this)) {}
  ~RecordedLog() override { wxLog::SetActiveTarget(previous_M); }
  RecordedLog(const RecordedLog&) = delete;
  RecordedLog& operator=(const RecordedLog&) = delete;

  std::vector<Line> lines;

protected:
  void DoLogRecord(wxLogLevel level_A, const wxString& text_A, const wxLogRecordInfo&) override {
    lines.push_back({level_A, text_A.utf8_string()});
  }

private:
  wxLog* previous_M;
};

// What a window showed at each of its paints for its lifetime: shown_A() as each paint begins.
class RecordedPaints {
public:
  RecordedPaints(wxWindow& window_A, std::function<std::string()> shown_A)
      : window_M(window_A), shown_M(std::move(shown_A)) {
    window_M.Bind(wxEVT_PAINT, &RecordedPaints::on_paint, this);
  }
  ~RecordedPaints() { window_M.Unbind(wxEVT_PAINT, &RecordedPaints::on_paint, this); }
  RecordedPaints(const RecordedPaints&) = delete;
  RecordedPaints& operator=(const RecordedPaints&) = delete;

  std::vector<std::string> painted;

private:
  void on_paint(wxPaintEvent& event_A) {
    painted.push_back(shown_M());
    event_A.Skip();
  }

  wxWindow& window_M;
  std::function<std::string()> shown_M;
};

// Every progress within a window of the program, shown or left behind.
inline std::vector<LVUserWx::WorkProgressWx*> work_progresses() {
  std::vector<LVUserWx::WorkProgressWx*> found;
  std::function<void(wxWindow&)> look = [&](wxWindow& window_A) {
    if (auto* progress = dynamic_cast<LVUserWx::WorkProgressWx*>(&window_A))
      found.push_back(progress);
    for (wxWindow* child : window_A.GetChildren())
      look(*child);
  };
  for (wxWindow* window : wxTopLevelWindows)
    look(*window);
  return found;
}

// Which progresses have been painted, for as long as one lives: a progress that shows and is
// drawn only at the work's next step stands empty while the work holds the program.
class ProgressPaints : public wxEventFilter {
public:
  ProgressPaints() { wxEvtHandler::AddFilter(this); }
  ~ProgressPaints() override { wxEvtHandler::RemoveFilter(this); }
  ProgressPaints(const ProgressPaints&) = delete;
  ProgressPaints& operator=(const ProgressPaints&) = delete;

  int FilterEvent(wxEvent& event_A) override {
    if (event_A.GetEventType() == wxEVT_PAINT)
      for (auto* window = dynamic_cast<wxWindow*>(event_A.GetEventObject()); window;
           window = window->GetParent())
        if (auto* progress = dynamic_cast<LVUserWx::WorkProgressWx*>(window))
          painted.insert(progress);
    return Event_Skip;
  }
  // Whether a progress that shows has been painted.
  bool drawn() const {
    LVUserWx::WorkProgressWx* shown = LVUserWx::WorkProgressWx::shown();
    return shown && shown->IsShown() && painted.count(shown);
  }

  std::set<wxWindow*> painted;
};

} // namespace lvtest
