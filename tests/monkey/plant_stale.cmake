# The result check must fail a run: a stale result is planted (an input of a
# done family changed in the model, its flag left set), and the run must fail
# with the check's message and a replay file that fails the same way. The
# job start's replay file starts from the run's start (a kept archive opens
# in launch mode 0, not as the job start runs); the archive start's from the
# job kept before its last actions (an archive beside it) when the run stood
# there as its start left it (random steps may never come back there: then
# from the run's start). A kept job carries its elements' loads as a save
# writes them.
#   cmake -DMONKEY=... -DDIR=... -P plant_stale.cmake
file(REMOVE_RECURSE "${DIR}")
set(atteso "is flagged done, but differs from its calculation on the job as it stands")

# start, seed, the step of the plant, the checks' interval
foreach(caso "archive;4;75;250" "job;7;60;50")
  list(GET caso 0 partenza)
  list(GET caso 1 seme)
  list(GET caso 2 pianta)
  list(GET caso 3 ogni)
  set(run "${DIR}/${partenza}")
  execute_process(COMMAND "${MONKEY}" --start ${partenza} --seed ${seme} --steps 120 --plant-stale ${pianta}
                          --check-every ${ogni} --step-limit 60 --keep "${run}/run"
                  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
  if(esito EQUAL 0)
    message(FATAL_ERROR "${partenza}: the run with a planted stale result passed:\n${uscita}")
  endif()
  string(FIND "${errori}" "monkey: planted:" piantato)
  string(FIND "${uscita}" "${atteso}" trovato)
  if(piantato EQUAL -1 OR trovato EQUAL -1)
    message(FATAL_ERROR "${partenza}: the run did not fail on the planted result (exit ${esito}):\n${uscita}\n${errori}")
  endif()
  if(NOT EXISTS "${run}/run/replay.txt")
    message(FATAL_ERROR "${partenza}: no replay file after the failure:\n${uscita}")
  endif()
  file(STRINGS "${run}/run/replay.txt" righe)
  list(GET righe 0 inizio)
  set(tenuto FALSE)
  if(partenza STREQUAL "job" OR inizio STREQUAL "# start: archive")
    if(NOT inizio STREQUAL "# start: ${partenza}" OR EXISTS "${run}/run/replay-start")
      message(FATAL_ERROR "${partenza}: the replay file does not start from the run's start: ${inizio}")
    endif()
    if(NOT uscita MATCHES "\\(from the run's start, the ${partenza} start\\)")
      message(FATAL_ERROR "${partenza}: the last lines do not say the replay starts from the run's start:\n${uscita}")
    endif()
  else()
    set(tenuto TRUE)
    if(NOT inizio MATCHES "^# start: archive replay-start/lavoro\\.vtr (lavoro|archivi)/[^ ]+\\.vtr$"
       OR NOT EXISTS "${run}/run/replay-start/lavoro.vtr" OR NOT EXISTS "${run}/run/replay-start/config")
      message(FATAL_ERROR "${partenza}: the replay file does not start from the job kept before its actions: ${inizio}")
    endif()
    if(NOT uscita MATCHES "\\(from the job kept after step [0-9]+, in [^)]*/run/replay-start\\)")
      message(FATAL_ERROR "${partenza}: the last lines do not name the kept job the replay starts from:\n${uscita}")
    endif()
  endif()
  # It carries the run's interval of the checks.
  list(FIND righe "# check-every: ${ogni}" riga)
  if(riga EQUAL -1)
    message(FATAL_ERROR "${partenza}: the replay file does not carry --check-every ${ogni}:\n${righe}")
  endif()
  if(tenuto)
    # The kept job carries the loads of its elements: as many combination
    # columns as the archive the headless program saved from the example.
    set(colonne)
    foreach(archivio "${run}/run/replay-start/lavoro.vtr" "${run}/run/archivi/Esempio.vtr")
      file(READ "${archivio}" testo)
      set(marca "SALVATAGGIO DATI ELEMENTI Inizio")
      string(FIND "${testo}" "${marca}" k)
      set(riga "none")
      if(NOT k EQUAL -1)
        string(LENGTH "${marca}" n)
        math(EXPR k "${k} + ${n}")
        string(SUBSTRING "${testo}" ${k} 40 riga)
        string(REGEX REPLACE "^[\r\n]+" "" riga "${riga}")
        string(REGEX REPLACE "[\r\n].*" "" riga "${riga}")
        string(STRIP "${riga}" riga)
      endif()
      list(APPEND colonne "${riga}")
    endforeach()
    list(GET colonne 0 colonneTenute)
    list(GET colonne 1 salvato)
    set(colonne)
    if(NOT colonneTenute MATCHES "^[0-9]+ +[1-9][0-9]*$" OR NOT colonneTenute STREQUAL salvato)
      message(FATAL_ERROR "${partenza}: the kept job has the elements and combinations '${colonneTenute}', "
                          "the example saved '${salvato}'")
    endif()
  endif()
  list(FILTER righe EXCLUDE REGEX "^#")
  list(LENGTH righe azioni)
  list(FIND righe "plant-stale" riga)
  if(NOT tenuto)
    set(azioni 30)  # the whole sequence
  endif()
  if(riga EQUAL -1 OR azioni LESS 30 OR azioni GREATER 70)
    message(FATAL_ERROR "${partenza}: the replay file does not hold the planted action among the last 30 to 70 "
                        "actions (${azioni}):\n${righe}")
  endif()

  # Replayed elsewhere: the kept job travels with its replay file.
  file(COPY "${run}/run/replay.txt" DESTINATION "${run}/copia")
  if(tenuto)
    file(COPY "${run}/run/replay-start" DESTINATION "${run}/copia")
  endif()
  execute_process(COMMAND "${MONKEY}" --replay "${run}/copia/replay.txt" --step-limit 60 --keep "${run}/replay"
                  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
  string(FIND "${uscita}" "${atteso}" trovato)
  if(esito EQUAL 0 OR trovato EQUAL -1)
    message(FATAL_ERROR "${partenza}: the replay did not fail the same way (exit ${esito}):\n${uscita}\n${errori}")
  endif()
endforeach()
message(STATUS "the planted stale result failed the run and its replay from the kept job, from either start")

# A plant that cannot test the check does not pass. Options under which no
# check can find it, or the plant cannot come, are bad usage (exit 2, with
# why): no result checks, a step past the run's end, a plant asked of a
# replay, the replay of a planted run with the checks turned off.
set(planted "${DIR}/job/copia/replay.txt")
foreach(caso "--start,archive,--seed,4,--steps,60,--plant-stale,5,--check-every,0|--check-every 0"
             "--start,job,--steps,60,--plant-stale,61|after the run's last step"
             "--replay,${planted},--plant-stale,5|does not go with --replay"
             "--replay,${planted},--check-every,0|--check-every 0")
  string(REPLACE "|" ";" caso "${caso}")
  list(GET caso 1 motivo)
  list(GET caso 0 argomenti)
  string(REPLACE "," ";" argomenti "${argomenti}")
  execute_process(COMMAND "${MONKEY}" ${argomenti} --keep "${DIR}/rifiutata"
                  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
  string(FIND "${errori}" "${motivo}" detto)
  if(NOT esito EQUAL 2 OR detto EQUAL -1 OR NOT errori MATCHES "usage: vantora-monkey" OR uscita MATCHES "passed")
    message(FATAL_ERROR "${argomenti}: a plant the checks cannot find was not refused as bad usage saying "
                        "'${motivo}' (exit ${esito}):\n${uscita}\n${errori}")
  endif()
endforeach()
# A plant that finds nothing to plant by the run's end fails the run, and
# its replays: replay_files.cmake.
message(STATUS "a plant the checks could not find was refused or failed the run")
file(REMOVE_RECURSE "${DIR}")
