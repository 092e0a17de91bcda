# Run by cmake --install: writes the desktop entry with the installed program's path in its Exec
# line and installs it in <prefix>/share/applications.
set(QUARN_PROGRAM "${CMAKE_INSTALL_PREFIX}/${QUARN_INSTALL_BIN_DIR}/WINQUARN2015")
# An argument of Exec is quoted; inside the quotes ", `, $ and \ take a backslash, and the
# entry's string escapes double every backslash once more; % is doubled, not to be read as a
# field code.
set(QUARN_PROGRAM_ARGUMENT "${QUARN_PROGRAM}")
string(REPLACE "\\" "\\\\\\\\" QUARN_PROGRAM_ARGUMENT "${QUARN_PROGRAM_ARGUMENT}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\\\${special}" QUARN_PROGRAM_ARGUMENT "${QUARN_PROGRAM_ARGUMENT}")
endforeach()
string(REPLACE "%" "%%" QUARN_PROGRAM_ARGUMENT "${QUARN_PROGRAM_ARGUMENT}")
# Written first in a folder of the prefix's own, so installs to two prefixes at once do not meet.
string(MD5 prefixKey "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(stage "${QUARN_DESKTOP_STAGE_DIR}/${prefixKey}/quarn2015.desktop")
configure_file("${QUARN_DESKTOP_TEMPLATE}" "${stage}" @ONLY)
file(INSTALL "${stage}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
file(REMOVE_RECURSE "${QUARN_DESKTOP_STAGE_DIR}/${prefixKey}")
