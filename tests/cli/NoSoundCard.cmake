# A window on a machine whose sound card is not there: the game runs silent and says so in one line,
# without the sound library's probe of every card it tried.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# ALSA's default device on a card that no machine has: its probe fails as where there is no card.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=alsa ALSA_CARD=31
                        ${GAME} --frames 5 --data-dir ${WORK}/data --renderer software
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game did not run without a sound card (${rc}): ${err}")
endif()
if(NOT err STREQUAL "cardhaven: no sound device found; playing without sound\n")
  message(FATAL_ERROR "expected the one line about the silence, got:\n${err}")
endif()
