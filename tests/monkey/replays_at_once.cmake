# Several replays at once of one run's whole sequence, beside processes that
# keep the processors busy, end as the run did: the same final line and the
# same steps found not applicable. A replayed step waits for the state the
# run took it in (its window, its point of a calculation's run, the run's
# end), never for a time, so that however loaded the machine the replays
# take every step where the run took it.
#   cmake -DMONKEY=... -DDIR=... [-DREPLAYS=N] [-DBURNERS=N] -P replays_at_once.cmake
file(REMOVE_RECURSE "${DIR}")
if(NOT REPLAYS)
  set(REPLAYS 5)
endif()
if(NOT BURNERS)
  set(BURNERS 2)
endif()
execute_process(COMMAND "${MONKEY}" --start job --seed 11 --steps 150 --check-every 50 --step-limit 60
                        --keep "${DIR}/run"
                RESULT_VARIABLE esito OUTPUT_VARIABLE corsa ERROR_VARIABLE errori)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "the run failed (exit ${esito}):\n${corsa}\n${errori}")
endif()
file(STRINGS "${DIR}/run/monkey-actions.txt" passi REGEX "^in-run [0-9]+:[0-9]+ (close|key [^ ]+ Escape)")
if(NOT passi)
  message(FATAL_ERROR "the run closed no calculation window while its run went on: the replay of such steps goes untried")
endif()
string(REGEX MATCH "seed [0-9]+: ([^\n]*)" _ "${corsa}")
set(atteso "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "monkey: not applicable: [^\n]*" saltati "${errori}")

# The replays and the burners start together; a burner ends by itself, also
# when this script is stopped.
execute_process(COMMAND sh -c [[
  m=$1 f=$2 d=$3 n=$4 b=$5
  burners=
  i=0; while [ $i -lt $b ]; do timeout 300 sh -c 'while :; do :; done' & burners="$burners $!"; i=$((i + 1)); done
  pids=
  i=1; while [ $i -le $n ]; do
    "$m" --replay "$f" --step-limit 120 --keep "$d/replay-$i" > "$d/out-$i.txt" 2> "$d/err-$i.txt" &
    pids="$pids $!"; i=$((i + 1))
  done
  wait $pids
  kill $burners 2> /dev/null
  exit 0
]] sh "${MONKEY}" "${DIR}/run/monkey-actions.txt" "${DIR}" ${REPLAYS} ${BURNERS})

set(diversi "")
foreach(i RANGE 1 ${REPLAYS})
  file(READ "${DIR}/out-${i}.txt" ripresa)
  file(READ "${DIR}/err-${i}.txt" errori)
  string(REGEX MATCH "seed [0-9]+: ([^\n]*)" _ "${ripresa}")
  set(b "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "monkey: not applicable: [^\n]*" s "${errori}")
  if(NOT b STREQUAL atteso OR NOT s STREQUAL saltati)
    string(APPEND diversi "\n  replay ${i}: ${b}\n    skipped: ${s}\n${errori}")
  endif()
endforeach()
if(NOT diversi STREQUAL "")
  message(FATAL_ERROR "${REPLAYS} replays at once did not all do what the run did:\n  run: ${atteso}\n    skipped: "
                      "${saltati}${diversi}")
endif()
message(STATUS "${REPLAYS} replays at once beside ${BURNERS} busy processes did what the run did: ${atteso}")
file(REMOVE_RECURSE "${DIR}")
