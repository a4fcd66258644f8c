# Runs a checker and fails unless it succeeds with nothing to say: every line it prints must match
# EXPECTED (a regular expression; none by default). With OUTPUT_IS_THE_RESULT its standard output
# is what it made, and only its standard error counts.
# cmake -D COMMAND=tool;arg... [-D EXPECTED=regex] [-D OUTPUT_IS_THE_RESULT=ON] -P check_silent.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(OUTPUT_IS_THE_RESULT)
  set(said "${err}")
else()
  set(said "${out}${err}")
endif()
string(REPLACE "\n" ";" lines "${said}")
set(unexpected)
foreach(line IN LISTS lines)
  if(NOT line STREQUAL "" AND (NOT DEFINED EXPECTED OR NOT line MATCHES "${EXPECTED}"))
    string(APPEND unexpected "\n  ${line}")
  endif()
endforeach()
if(NOT result EQUAL 0 OR unexpected)
  list(JOIN COMMAND " " command)
  message(FATAL_ERROR "${command} (exit ${result}):${unexpected}")
endif()
