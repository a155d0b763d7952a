# Run when installing, with LV_DESKTOP_TEMPLATE and LV_DESKTOP_ENTRY set: writes the desktop entry
# for the launcher under the prefix being installed to, and installs it.
set(launcher "${CMAKE_INSTALL_PREFIX}/bin/lorvane")

# Exec takes the launcher as a quoted word, inside which '"', '`', '$' and '\' are escaped with a
# backslash; the entry's own string escaping then doubles every backslash. TryExec is a plain
# string. A '%' in Exec is doubled, as it would start a field code.
string(REPLACE "%" "%%" launcher_text "${launcher}")
set(word "${launcher_text}")
string(REPLACE "\\" "\\\\" word "${word}")
string(REPLACE "\"" "\\\"" word "${word}")
string(REPLACE "`" "\\`" word "${word}")
string(REPLACE "$" "\\$" word "${word}")
string(REPLACE "\\" "\\\\" word "${word}")
set(LV_DESKTOP_EXEC "\"${word}\"")
string(REPLACE "\\" "\\\\" LV_DESKTOP_TRY_EXEC "${launcher}")

configure_file("${LV_DESKTOP_TEMPLATE}" "${LV_DESKTOP_ENTRY}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${LV_DESKTOP_ENTRY}")
