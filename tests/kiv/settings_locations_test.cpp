#include "kiv/shell_folders.h"
#include "src/Exception/BaseException.h"
#include "src/General/ProgramIdentity.h"
#include "src/General/SettingsLocations.h"
#include "tests/support/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

using lvtest::Environment;

TEST(ShellFolders, FollowTheXdgVariablesThenHome) {
  Environment environment;
  environment.set("HOME", "/home/ana");
  environment.set("XDG_CONFIG_HOME", nullptr);
  environment.set("XDG_DATA_HOME", nullptr);
  environment.set("XDG_CONFIG_DIRS", nullptr);
  EXPECT_EQ(kiv::shell_folders::roaming_app_data(), "/home/ana/.config");
  EXPECT_EQ(kiv::shell_folders::local_app_data(), "/home/ana/.local/share");
  EXPECT_EQ(kiv::shell_folders::common_app_data(), "/etc/xdg");

  environment.set("XDG_CONFIG_HOME", "/cfg");
  environment.set("XDG_DATA_HOME", "/data/");
  environment.set("XDG_CONFIG_DIRS", "relative/dir::/opt/xdg:/etc/xdg");
  EXPECT_EQ(kiv::shell_folders::get_shell_folder(2), "/cfg");
  EXPECT_EQ(kiv::shell_folders::get_shell_folder(1), "/data/");
  EXPECT_EQ(kiv::shell_folders::get_shell_folder(0), "/opt/xdg");

  // A relative path in an XDG variable is not a folder to use.
  environment.set("HOME", "/home/ana/");
  environment.set("XDG_CONFIG_HOME", "relative");
  environment.set("XDG_DATA_HOME", "");
  EXPECT_EQ(kiv::shell_folders::roaming_app_data(), "/home/ana/.config");
  EXPECT_EQ(kiv::shell_folders::local_app_data(), "/home/ana/.local/share");
  EXPECT_THROW(kiv::shell_folders::get_shell_folder(3), std::logic_error);
}

TEST(ShellFolders, NoFolderWithoutHomeOrVariable) {
  Environment environment;
  environment.set("HOME", nullptr);
  environment.set("XDG_CONFIG_HOME", nullptr);
  environment.set("XDG_DATA_HOME", "");
  try {
    kiv::shell_folders::roaming_app_data();
    ADD_FAILURE() << "found a roaming folder";
  } catch (const kiv::shell_folders::failed_shell_folder& error) {
    EXPECT_STREQ(error.what(), "error finding roaming app data shell folder");
  }
  try {
    kiv::shell_folders::local_app_data();
    ADD_FAILURE() << "found a local folder";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "error finding local app data shell folder");
  }
  EXPECT_STREQ(kiv::shell_folders::failed_shell_folder(0).what(),
               "error finding common app data shell folder");

  // The settings folder reports the failure in its own words.
  try {
    user_settings_folder();
    ADD_FAILURE() << "found a user settings folder";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), "Unable to find folder user settings.");
  }
  environment.set("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(user_settings_folder(), "/cfg/Lorvane");
}

TEST(SettingsLocations, JoinNamesAndFolders) {
  Environment environment;
  environment.set("XDG_CONFIG_DIRS", "/etc/xdg");
  EXPECT_EQ(program_settings_folder(), "/etc/xdg/Lorvane");

  EXPECT_EQ(join_path("", "a.xml"), "a.xml");
  EXPECT_EQ(join_path("/x", "a.xml"), "/x/a.xml");
  EXPECT_EQ(user_configuration_pathname("/cfg/Lorvane/"), "/cfg/Lorvane/lv_user_configuration.xml");
  EXPECT_EQ(user_configuration_pathname("/cfg/Lorvane"), "/cfg/Lorvane/lv_user_configuration.xml");
  EXPECT_EQ(program_configuration_pathname("/opt/lorvane/bin"),
            "/opt/lorvane/bin/lv_program_configuration.xml");

  EXPECT_EQ(product_name(), "Lorvane");
  EXPECT_EQ(version_text(), "1.1.0");
  EXPECT_EQ(version_numbers(), std::make_pair(1, 1));
}

} // namespace
