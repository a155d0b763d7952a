#pragma once

#include <memory>
#include <string>

namespace LVUserLogic {

// Lines for the program's message log, each of its own kind. A text is finished before it gets
// here: it is written as it stands, never read as a format.
class UserLog {
public:
  virtual ~UserLog() = default;
  // A failure that is reported and from which the program goes on.
  virtual void write_failure(const std::string& text_A) = 0;
  // An action that the user asked for.
  virtual void write_action(const std::string& text_A) = 0;
  // The third kind of line; the program writes none yet.
  virtual void write_query(const std::string& text_A) = 0;
};

// Marks each line with its kind: "! " for a failure, two blanks for an action, "? " for the
// third kind. A log shows the marked lines through write_line.
class UserLogDefault : public UserLog {
public:
  void write_failure(const std::string& text_A) override;
  void write_action(const std::string& text_A) override;
  void write_query(const std::string& text_A) override;

  // Shows one finished line, character for character.
  virtual void write_line(const std::string& line_A) = 0;
};

// Drops every line: what stands in until the toolkit installs its log.
class NullUserLog : public UserLog {
public:
  void write_failure(const std::string& text_A) override;
  void write_action(const std::string& text_A) override;
  void write_query(const std::string& text_A) override;
};

// Holds a user log that is never empty, so that writers never test it: a null log until one is
// installed, and again whenever an empty one is installed.
class HasUserLog {
public:
  HasUserLog();

  void set_user_log(const std::shared_ptr<UserLog>& user_log_A);
  const std::shared_ptr<UserLog>& user_log() const noexcept { return user_log_M; }

protected:
  ~HasUserLog() = default;

private:
  std::shared_ptr<UserLog> user_log_M;
};

} // namespace LVUserLogic
