#pragma once

#include "kiv/user_message.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/log.h>

#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace lvtest {

// Answers the program's message boxes in place of the toolkit for its lifetime, with the answers
// given in order (then OK), and keeps each box as it was asked.
class RecordedBoxes {
public:
  struct Box {
    int kind;
    std::string caption;
    std::string text;
    int buttons;
    int default_button;
  };

  explicit RecordedBoxes(std::deque<int> answers_A = {}) : answers_M(std::move(answers_A)) {}

  std::vector<Box> boxes;

private:
  int answer(const kiv::user_message_default& message_A) {
    boxes.push_back({message_A.kind(), message_A.caption(), message_A.text(), message_A.buttons(),
                     message_A.default_button()});
    if (answers_M.empty())
      return kiv::user_message::ok;
    const int next = answers_M.front();
    answers_M.pop_front();
    return next;
  }

  std::deque<int> answers_M;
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

} // namespace lvtest
