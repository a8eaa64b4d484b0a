# The check of a refused write must find a file changed in place: a replay
# changes one byte of a noted file while the refusal waits, its size kept and
# its bytes read before; the run must fail with the check's message.
#   cmake -DMONKEY=... -DREPLAY=... -DDIR=... -P plant_in_place.cmake
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${MONKEY}" --replay "${REPLAY}" --step-limit 60 --keep "${DIR}"
                RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
string(REGEX MATCH "monkey: planted: ([^\n]*) changed in place" piantato "${errori}")
if(piantato STREQUAL "")
  message(FATAL_ERROR "no file was changed in place (exit ${esito}):\n${uscita}\n${errori}")
endif()
set(file "${CMAKE_MATCH_1}")
string(FIND "${uscita}" "${file} was changed in place" trovato)
if(esito EQUAL 0 OR trovato EQUAL -1)
  message(FATAL_ERROR "the run did not fail on ${file} changed in place (exit ${esito}):\n${uscita}\n${errori}")
endif()
message(STATUS "the file changed in place failed the run")
file(REMOVE_RECURSE "${DIR}")
