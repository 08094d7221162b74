# One hard loss solved within a budget of MEGABYTES: the solver's own count of what it held and the
# process's resident peak above its start must both stay within it, and must reach at least half of
# it, or the check would prove nothing.
execute_process(COMMAND ${DEALTOOL} bench --first 235 --deals 1 --draw 3 --threads 1 --seconds 0
                        --nodes 20000000 --megabytes ${MEGABYTES}
                OUTPUT_VARIABLE out RESULT_VARIABLE result)
message(STATUS "${out}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dealtool bench failed: ${result}")
endif()
math(EXPR half "${MEGABYTES} / 2")
foreach(what "counted" "resident")
  if(what STREQUAL "counted")
    set(pattern "memory median [0-9.]+ MiB p99 [0-9.]+ MiB max ([0-9.]+) MiB")
  else()
    set(pattern "peak ([0-9.]+) MiB above it")
  endif()
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "no ${what} memory figure in the bench's answer")
  endif()
  set(mebibytes ${CMAKE_MATCH_1})
  if(mebibytes GREATER ${MEGABYTES})
    message(FATAL_ERROR "the solver held ${mebibytes} MiB (${what}) within a budget of ${MEGABYTES} MiB")
  endif()
  if(mebibytes LESS ${half})
    message(FATAL_ERROR "the solver held only ${mebibytes} MiB (${what}): the budget was never reached")
  endif()
endforeach()
