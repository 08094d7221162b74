# The table's options played as a player would, each script from a fresh data folder: the win check's
# answers, the no-win notice, and the four-colour, left-handed table in pictures under WORK/shots.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/shots)
foreach(script ${SCRIPT_NAMES})
  file(READ ${SCRIPTS}/${script}.txt text)
  string(REPLACE "@SHOTS@" "${WORK}/shots" text "${text}")
  string(REPLACE "@E2E@" "${SCRIPTS}" text "${text}")
  file(WRITE ${WORK}/${script}.txt "${text}")
  execute_process(COMMAND ${GAME} --headless --online --lang en --clock 2026-12-23T10:00:00 --seed 7
                          --data-dir ${WORK}/${script} --script ${WORK}/${script}.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${script}: ${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (${rc}): ${err}")
  endif()
endforeach()
foreach(shot ${SHOT_NAMES})
  if(NOT EXISTS ${WORK}/shots/${shot}.png)
    message(FATAL_ERROR "no screenshot ${shot}.png")
  endif()
endforeach()
