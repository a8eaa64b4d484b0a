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
# It failed before any job was kept: its replay file starts from the run's
# start, and the last lines say so, with the seed its file names.
string(REGEX MATCH "monkey: the replay file is [^\n]*" ultima "${uscita}")
if(NOT ultima MATCHES "\\(from the run's start, the job start\\)" OR ultima MATCHES "replay-start"
   OR EXISTS "${DIR}/replay-start")
  message(FATAL_ERROR "the last lines do not name the replay's true start:\n${uscita}")
endif()
if(NOT uscita MATCHES "monkey: start job, seed 161: ")
  message(FATAL_ERROR "the replay does not name its file's seed (161):\n${uscita}")
endif()
message(STATUS "the file changed in place failed the run")
file(REMOVE_RECURSE "${DIR}")
