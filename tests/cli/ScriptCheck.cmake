# The script mode as a reviewer uses it: dump prints the tree as JSON, screenshot writes a PNG,
# and a failing line exits non-zero naming its line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/good.txt "frames 5\ndump\nscreenshot ${WORK}/shot.png\nexpect Logo/Logo exists=true\n")
execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/data --script ${WORK}/good.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "good script failed (${rc}): ${err}")
endif()
string(JSON root_name ERROR_VARIABLE json_error GET "${out}" name)
if(json_error OR NOT root_name STREQUAL "Root")
  message(FATAL_ERROR "dump did not print the node tree as JSON: ${json_error}\n${out}")
endif()
if(NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "screenshot wrote no file")
endif()
file(WRITE ${WORK}/bad.txt "frames 1\n\nexpect Logo/Nothing exists=true\n")
execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/data --script ${WORK}/bad.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "line 3")
  message(FATAL_ERROR "a failing expect must exit non-zero naming line 3; got ${rc}: ${err}")
endif()
# A script that holds no command, or a folder given as the script, fails at once with a message
# (before, the game ran on by itself and never exited; the timeout catches that).
file(WRITE ${WORK}/empty.txt "")
file(WRITE ${WORK}/comments.txt "# only a comment\n\n   \n")
file(MAKE_DIRECTORY ${WORK}/folder)
foreach(case empty.txt comments.txt folder)
  execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/data --script ${WORK}/${case}
                  TIMEOUT 60 RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "${case}")
    message(FATAL_ERROR "the script ${case} must exit 1 at once naming itself; got ${rc}: ${err}")
  endif()
endforeach()
