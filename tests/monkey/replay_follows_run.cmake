# A run's whole sequence, replayed from its start, does what the run did:
# the same result checks, exits, documents, refused writes, closes, confirms
# and reopened archives. Steps taken while a calculation ran are taken at the
# same point of the run, and no step goes where a modal window stands over.
#   cmake -DMONKEY=... -DDIR=... -P replay_follows_run.cmake
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${MONKEY}" --start archive --seed 6 --steps 1500 --step-limit 60 --keep "${DIR}/run"
                RESULT_VARIABLE esito OUTPUT_VARIABLE corsa ERROR_VARIABLE errori)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "the run failed (exit ${esito}):\n${corsa}\n${errori}")
endif()
file(STRINGS "${DIR}/run/monkey-actions.txt" passi REGEX "^in-run [0-9]+:[0-9]+:[0-9]+ ")
if(NOT passi)
  message(FATAL_ERROR "the run took no step while a calculation ran: the replay of such steps goes untried")
endif()
execute_process(COMMAND "${MONKEY}" --replay "${DIR}/run/monkey-actions.txt" --step-limit 60 --keep "${DIR}/replay"
                RESULT_VARIABLE esito OUTPUT_VARIABLE ripresa ERROR_VARIABLE errori)
string(REGEX MATCH "seed [0-9]+: ([^\n]*)" _ "${corsa}")
set(a "${CMAKE_MATCH_1}")
string(REGEX MATCH "seed [0-9]+: ([^\n]*)" _ "${ripresa}")
set(b "${CMAKE_MATCH_1}")
if(NOT esito EQUAL 0 OR a STREQUAL "" OR NOT a STREQUAL b)
  message(FATAL_ERROR "the replay did not do what the run did (exit ${esito}):\n  run:    ${a}\n  replay: ${b}\n${errori}")
endif()
# The replay names the seed of the run its file came from.
if(NOT ripresa MATCHES "monkey: start archive, seed 6: ")
  message(FATAL_ERROR "the replay does not name its file's seed (6):\n${ripresa}")
endif()
message(STATUS "the replay did what the run did: ${a}")
file(REMOVE_RECURSE "${DIR}")
