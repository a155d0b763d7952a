#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace lvtest {

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
public:
  Environment() = default;
  ~Environment() {
    for (const auto& [name, value] : saved_M) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  // A null value removes the variable.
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
  void set(const std::string& name_A, const std::string& value_A) {
    set(name_A, value_A.c_str());
  }

private:
  std::map<std::string, std::optional<std::string>> saved_M;
};

} // namespace lvtest
