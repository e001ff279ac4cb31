# The release zip holds the shipped .exe, byte for byte, with the README written for Windows users
# (doc/README-windows.md, as README.md), the project's licence and the licence notices, in one
# folder named after the release, and nothing else. Its README is the Windows one: it names the .exe
# and WebView2, carries none of the front door's Linux build, package and measurement notes, and
# lists the same options as the front door.
#
#   cmake -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DWORK=<dir> -DEXE=<tavrik_inspector.exe>
#         -DSOURCE=<source dir> -DNAME=<package file name> -P release_zip_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -B "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()
set(zip "${WORK}/${NAME}.zip")
if(NOT EXISTS "${zip}")
  message(FATAL_ERROR "no ${zip}:\n${out}")
endif()

file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${WORK}/unpacked")
file(GLOB_RECURSE entries RELATIVE "${WORK}/unpacked" "${WORK}/unpacked/*")
list(SORT entries)
set(expected "${NAME}/LICENSE;${NAME}/README.md;${NAME}/THIRD_PARTY_NOTICES.md;${NAME}/tavrik_inspector.exe")
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "the zip holds\n  ${entries}\ninstead of\n  ${expected}")
endif()
foreach(pair "tavrik_inspector.exe=${EXE}" "README.md=${SOURCE}/doc/README-windows.md"
             "LICENSE=${SOURCE}/LICENSE" "THIRD_PARTY_NOTICES.md=${SOURCE}/THIRD_PARTY_NOTICES.md")
  string(REGEX MATCH "^[^=]+" name "${pair}")
  string(REGEX REPLACE "^[^=]+=" "" original "${pair}")
  file(SHA256 "${WORK}/unpacked/${NAME}/${name}" packed)
  file(SHA256 "${original}" built)
  if(NOT packed STREQUAL built)
    message(FATAL_ERROR "${name} in the zip differs from ${original}")
  endif()
endforeach()

# What a Windows user reads first.
file(READ "${WORK}/unpacked/${NAME}/README.md" readme)
foreach(needed "tavrik_inspector.exe" "WebView2" "LICENSE" "THIRD_PARTY_NOTICES.md")
  string(FIND "${readme}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the zip's README.md never mentions ${needed}")
  endif()
endforeach()
foreach(linux_only "WebKitGTK" "apt install" "scripts/" "PSS" "lintian")
  string(FIND "${readme}" "${linux_only}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the zip's README.md carries Linux-only text (${linux_only})")
  endif()
endforeach()

# The same options as the front door's table, row by row in its form: | `--option` | ... |
function(option_rows text out)
  string(REGEX MATCHALL "\n\\| `--[a-z-]+(=[A-Z]+)?` \\|" rows "${text}")
  list(TRANSFORM rows REPLACE "^\n\\| `([^`]+)` \\|$" "\\1")
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()
file(READ "${SOURCE}/README.md" front_door)
option_rows("${front_door}" front_door_options)
option_rows("${readme}" windows_options)
if(NOT front_door_options)
  message(FATAL_ERROR "found no rows of options in ${SOURCE}/README.md")
endif()
if(NOT windows_options STREQUAL front_door_options)
  message(FATAL_ERROR "the zip's README.md lists the options\n  ${windows_options}\n"
                      "the front door lists\n  ${front_door_options}")
endif()
message(STATUS "${zip}: ${entries}")
