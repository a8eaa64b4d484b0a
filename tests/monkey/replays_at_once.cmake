# Several replays at once of one run's whole sequence, from each start,
# beside processes that keep the processors busy, end as the run did: the
# same final line and the same steps found not applicable. A replayed step
# waits for the state the run took it in (its window, the report of a
# calculation's run it was taken at, the run's end), never for a time, so
# that however loaded the machine the replays take every step where the run
# took it.
#   cmake -DMONKEY=... -DDIR=... [-DREPLAYS=N] [-DBURNERS=N] -P replays_at_once.cmake
file(REMOVE_RECURSE "${DIR}")
if(NOT REPLAYS)
  set(REPLAYS 4)
endif()
if(NOT BURNERS)
  # one per processor
  cmake_host_system_information(RESULT BURNERS QUERY NUMBER_OF_LOGICAL_CORES)
endif()

# One run from each start, each closing a calculation window while its run
# goes on (its stop question asked), then its replays at once.
set(diversi "")
set(fatti "")
foreach(caso "job;11" "archive;12")
  list(GET caso 0 partenza)
  list(GET caso 1 seme)
  set(d "${DIR}/${partenza}")
  execute_process(COMMAND "${MONKEY}" --start ${partenza} --seed ${seme} --steps 150 --check-every 50 --step-limit 60
                          --keep "${d}/run"
                  RESULT_VARIABLE esito OUTPUT_VARIABLE corsa ERROR_VARIABLE errori)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "${partenza}: the run failed (exit ${esito}):\n${corsa}\n${errori}")
  endif()
  file(STRINGS "${d}/run/monkey-actions.txt" passi REGEX "^in-run [0-9]+:[0-9]+:[0-9]+ (close|key [^ ]+ Escape)")
  if(NOT passi)
    message(FATAL_ERROR "${partenza}: the run closed no calculation window while its run went on: the replay of such "
                        "steps goes untried")
  endif()
  string(REGEX MATCH "seed [0-9]+: ([^\n]*)" _ "${corsa}")
  set(atteso "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "monkey: not applicable[^\n]*" saltati "${errori}")

  # The replays and the burners start together; a burner ends by itself,
  # also when this script is stopped.
  execute_process(COMMAND sh -c [[
    m=$1 f=$2 d=$3 n=$4 b=$5
    burners=
    i=0; while [ $i -lt $b ]; do timeout 900 sh -c 'while :; do :; done' & burners="$burners $!"; i=$((i + 1)); done
    pids=
    i=1; while [ $i -le $n ]; do
      "$m" --replay "$f" --step-limit 120 --keep "$d/replay-$i" > "$d/out-$i.txt" 2> "$d/err-$i.txt" &
      pids="$pids $!"; i=$((i + 1))
    done
    wait $pids
    kill $burners 2> /dev/null
    exit 0
  ]] sh "${MONKEY}" "${d}/run/monkey-actions.txt" "${d}" ${REPLAYS} ${BURNERS})

  foreach(i RANGE 1 ${REPLAYS})
    file(READ "${d}/out-${i}.txt" ripresa)
    file(READ "${d}/err-${i}.txt" errori)
    string(REGEX MATCH "seed [0-9]+: ([^\n]*)" _ "${ripresa}")
    set(b "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "monkey: not applicable[^\n]*" s "${errori}")
    if(NOT b STREQUAL atteso OR NOT s STREQUAL saltati)
      string(APPEND diversi "\n  ${partenza} replay ${i}: ${b}\n    skipped: ${s}\n  the run: ${atteso}\n    skipped: "
                            "${saltati}\n${errori}")
    endif()
  endforeach()
  string(APPEND fatti "\n  ${partenza}: ${atteso}")
endforeach()
if(NOT diversi STREQUAL "")
  message(FATAL_ERROR "${REPLAYS} replays at once of a run did not all do what the run did:${diversi}")
endif()
message(STATUS "${REPLAYS} replays at once beside ${BURNERS} busy processes did what the run did:${fatti}")
file(REMOVE_RECURSE "${DIR}")
