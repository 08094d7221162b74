# Runs one automation script on the game from a fresh data folder; fails naming the failing line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# --online: the scripts never depend on the network of the machine they run on.
execute_process(COMMAND ${GAME} --headless --online --data-dir ${WORK}/data --clock ${CLOCK} --seed 7 --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (${rc}):\n${err}")
endif()
