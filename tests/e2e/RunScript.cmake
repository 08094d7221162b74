# Runs one automation script on the game from a fresh data folder; fails naming the failing line.
# Optional: EXPECT_SHOTS, the screenshots the script must write (its @SHOTS@ is the folder they go to).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/shots)
file(READ ${SCRIPT} text)
string(REPLACE "@SHOTS@" "${WORK}/shots" text "${text}")
get_filename_component(name ${SCRIPT} NAME)
file(WRITE ${WORK}/${name} "${text}")
# --online: the scripts never depend on the network of the machine they run on.
execute_process(COMMAND ${GAME} --headless --online --lang en --data-dir ${WORK}/data --clock ${CLOCK} --seed 7
                        --script ${WORK}/${name}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (${rc}):\n${err}")
endif()
foreach(shot ${EXPECT_SHOTS})
  if(NOT EXISTS ${WORK}/shots/${shot}.png)
    message(FATAL_ERROR "no screenshot ${shot}.png")
  endif()
endforeach()
