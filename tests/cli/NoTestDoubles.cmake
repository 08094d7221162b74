# The shipped game links no test double: no symbol of the harness (its scriptable services, the
# test application) in the binary. Run on a test program it must fail, which shows it can.
execute_process(COMMAND ${NM} --demangle --defined-only ${BINARY}
                RESULT_VARIABLE rc OUTPUT_VARIABLE symbols ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm could not read ${BINARY}: ${err}")
endif()
string(REGEX MATCHALL "[^\n]*(Fake[A-Z][A-Za-z]*|testing_support::)[^\n]*" doubles "${symbols}")
list(LENGTH doubles count)
if(count GREATER 0)
  list(SUBLIST doubles 0 5 shown)
  list(JOIN shown "\n  " shown)
  message(FATAL_ERROR "test-doubles=${count} in ${BINARY}, such as\n  ${shown}")
endif()
