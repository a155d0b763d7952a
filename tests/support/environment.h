#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace lvtest {

// Sets environment variables for one test and puts the old values back afterwards, so that what
// the program reads from the environment (its folder, the user's settings folder) points into the
// test's own folders and never at the developer's.
class Environment {
public:
  Environment() = default;
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  ~Environment() {
    for (const auto& [name, value] : saved_M) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

  // A null value unsets the variable.
  void set(const std::string& name_A, const char* value_A) {
    if (!saved_M.count(name_A)) {
      const char* old = std::getenv(name_A.c_str());
      saved_M[name_A] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value_A)
      setenv(name_A.c_str(), value_A, 1);
    else
      unsetenv(name_A.c_str());
  }

private:
  std::map<std::string, std::optional<std::string>> saved_M;
};

} // namespace lvtest
