# The replay file of a failed run is the run: a run with a stale result
# planted (tests/monkey/planted/stale_*.txt) fails, and the replay of its replay.txt fails with the run's
# failures and only those, named at the run's steps (the same failure lines,
# the same "FAILED after N steps"), and finds no step not applicable that the
# run took. From the archive start the replay file starts from a job the run
# kept ("# from step: N"), where the program stood as a start on an archive
# leaves it; from the job start, which no kept archive brings back (launch
# mode 3: the exchange folder, its exit's hand-back, no Apri), from the
# run's start. Each case once failed so: the replay met steps not applicable
# and blamed the planted change on the exit's save, at other step numbers.
#   cmake -DMONKEY=... -DPLANTED=... -DDIR=... [-DCASES=START:NAME,...] -P replay_from_kept_job.cmake
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE "${DIR}")

# The failure lines of a run's output, without the folders they name.
function(fallimenti uscita cartella risultato)
  string(REPLACE ";" "," righe "${uscita}")
  string(REPLACE "\n" ";" righe "${righe}")
  list(FILTER righe INCLUDE REGEX "^monkey: failure: ")
  set(lista)
  foreach(r IN LISTS righe)
    string(REGEX REPLACE " \\(both in [^)]*\\)" "" r "${r}")
    string(REPLACE "${cartella}" "{run}" r "${r}")
    list(APPEND lista "${r}")
  endforeach()
  set(${risultato} "${lista}" PARENT_SCOPE)
endfunction()

# The steps found not applicable after the run's step `da`, by the run's
# number (a line without one counts).
function(non_applicabili errori da risultato)
  string(REPLACE ";" "," righe "${errori}")
  string(REPLACE "\n" ";" righe "${righe}")
  list(FILTER righe INCLUDE REGEX "^monkey: not applicable")
  set(lista)
  foreach(r IN LISTS righe)
    if(NOT r MATCHES "^monkey: not applicable at step ([0-9]+): " OR CMAKE_MATCH_1 GREATER da)
      list(APPEND lista "${r}")
    endif()
  endforeach()
  set(${risultato} "${lista}" PARENT_SCOPE)
endfunction()

# START:NAME of each planted run (a sequence replayed whole, so that it
# takes the same steps wherever it runs), comma-separated in -DCASES; by
# default one of each start.
if(NOT DEFINED CASES)
  set(CASES "archive:stale_at_step_101_of_an_archive_start,job:stale_at_step_90_of_a_job_start")
endif()
string(REPLACE "," ";" CASES "${CASES}")
foreach(c IN LISTS CASES)
  string(REPLACE ":" ";" caso "${c}")
  list(GET caso 0 partenza)
  list(GET caso 1 nome)
  set(run "${DIR}/${nome}")
  execute_process(COMMAND "${MONKEY}" --replay "${PLANTED}/${nome}.txt" --step-limit 60 --keep "${run}/run"
                  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
  string(FIND "${errori}" "monkey: planted:" piantato)
  if(esito EQUAL 0 OR piantato EQUAL -1 OR NOT EXISTS "${run}/run/replay.txt")
    message(FATAL_ERROR "${nome}: the run did not fail on its planted result (exit ${esito}):\n${uscita}\n${errori}")
  endif()
  file(STRINGS "${run}/run/replay.txt" righe)
  list(GET righe 0 inizio)
  set(da 0)
  if(partenza STREQUAL "archive")
    list(FILTER righe INCLUDE REGEX "^# from step: [1-9][0-9]*$")
    if(NOT inizio MATCHES "^# start: archive replay-start/lavoro\\.vtr (lavoro|archivi)/[^ ]+\\.vtr$" OR NOT righe)
      message(FATAL_ERROR "${nome}: the replay file does not start from a job the run kept: ${inizio}")
    endif()
    string(REGEX REPLACE "^# from step: " "" da "${righe}")
  elseif(NOT inizio STREQUAL "# start: job")
    message(FATAL_ERROR "${nome}: the replay file does not start from the run's start: ${inizio}")
  endif()

  execute_process(COMMAND "${MONKEY}" --replay "${run}/run/replay.txt" --step-limit 60 --keep "${run}/replay"
                  RESULT_VARIABLE esitoReplay OUTPUT_VARIABLE ripresa ERROR_VARIABLE erroriReplay)
  fallimenti("${uscita}" "${run}/run" a)
  fallimenti("${ripresa}" "${run}/replay" b)
  string(REGEX MATCH "FAILED after [0-9]+ steps" passoA "${errori}")
  string(REGEX MATCH "FAILED after [0-9]+ steps" passoB "${erroriReplay}")
  if(esitoReplay EQUAL 0 OR esitoReplay EQUAL 2 OR NOT a OR NOT a STREQUAL b OR NOT passoA STREQUAL passoB)
    string(REPLACE ";" "\n  " a "${a}")
    string(REPLACE ";" "\n  " b "${b}")
    message(FATAL_ERROR "${nome}: the replay (from step ${da}, exit ${esitoReplay}) did not fail as the run did:\n"
                        "run (${passoA}):\n  ${a}\nreplay (${passoB}):\n  ${b}\n${ripresa}\n${erroriReplay}")
  endif()
  non_applicabili("${errori}" ${da} a)
  non_applicabili("${erroriReplay}" ${da} b)
  if(NOT a STREQUAL b)
    string(REPLACE ";" "\n  " a "${a}")
    string(REPLACE ";" "\n  " b "${b}")
    message(FATAL_ERROR "${nome}: the replay found other steps not applicable than the run:\n"
                        "run:\n  ${a}\nreplay:\n  ${b}")
  endif()
endforeach()
message(STATUS "the replays of planted runs failed as their runs, from a kept job and from the run's start")
file(REMOVE_RECURSE "${DIR}")
