# Stage 1 played to the win on a fresh data folder, then a second launch that must see the win.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/shots)
foreach(script table_stage1 table_stage1_again)
  file(READ ${SCRIPTS}/${script}.txt text)
  string(REPLACE "@SHOTS@" "${WORK}/shots" text "${text}")
  file(WRITE ${WORK}/${script}.txt "${text}")
  execute_process(COMMAND ${GAME} --headless --lang en --clock 2026-01-05T09:00:00 --data-dir ${WORK}/data
                          --script ${WORK}/${script}.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (${rc}): ${err}")
  endif()
endforeach()
foreach(shot table_fresh table_midgame table_stageclear table_result)
  if(NOT EXISTS ${WORK}/shots/${shot}.png)
    message(FATAL_ERROR "no screenshot ${shot}.png")
  endif()
endforeach()
