# The result check must fail a run: a stale result is planted (an input of a
# done family changed in the model, its flag left set), and the run must fail
# with the check's message and a replay file of its last actions that starts
# from the job kept before them (an archive beside it, not the run's start);
# replayed from there, those actions must fail the same way.
#   cmake -DMONKEY=... -DDIR=... -P plant_stale.cmake
file(REMOVE_RECURSE "${DIR}")
set(atteso "is flagged done, but differs from its calculation on the job as it stands")

execute_process(COMMAND "${MONKEY}" --start archive --seed 4 --steps 120 --plant-stale 75 --step-limit 60
                        --keep "${DIR}/run"
                RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
if(esito EQUAL 0)
  message(FATAL_ERROR "the run with a planted stale result passed:\n${uscita}")
endif()
string(FIND "${errori}" "monkey: planted:" piantato)
string(FIND "${uscita}" "${atteso}" trovato)
if(piantato EQUAL -1 OR trovato EQUAL -1)
  message(FATAL_ERROR "the run did not fail on the planted result (exit ${esito}):\n${uscita}\n${errori}")
endif()
if(NOT EXISTS "${DIR}/run/replay.txt")
  message(FATAL_ERROR "no replay file after the failure:\n${uscita}")
endif()
file(STRINGS "${DIR}/run/replay.txt" righe)
list(GET righe 0 inizio)
if(NOT inizio MATCHES "^# start: archive replay-start/lavoro\\.vtr lavoro/[^ ]+\\.vtr$"
   OR NOT EXISTS "${DIR}/run/replay-start/lavoro.vtr" OR NOT EXISTS "${DIR}/run/replay-start/config")
  message(FATAL_ERROR "the replay file does not start from the job kept before its actions: ${inizio}")
endif()
if(NOT uscita MATCHES "\\(from the job kept after step [0-9]+, in [^)]*/run/replay-start\\)")
  message(FATAL_ERROR "the last lines do not name the kept job the replay starts from:\n${uscita}")
endif()
list(FILTER righe EXCLUDE REGEX "^#")
list(LENGTH righe azioni)
list(FIND righe "plant-stale" riga)
if(riga EQUAL -1 OR azioni LESS 30 OR azioni GREATER 70)
  message(FATAL_ERROR "the replay file does not hold the planted action among the last 30 to 70 actions "
                      "(${azioni}):\n${righe}")
endif()

# Replayed elsewhere: the kept job travels with its replay file.
file(COPY "${DIR}/run/replay.txt" "${DIR}/run/replay-start" DESTINATION "${DIR}/copia")
execute_process(COMMAND "${MONKEY}" --replay "${DIR}/copia/replay.txt" --step-limit 60 --keep "${DIR}/replay"
                RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
string(FIND "${uscita}" "${atteso}" trovato)
if(esito EQUAL 0 OR trovato EQUAL -1)
  message(FATAL_ERROR "the replay did not fail the same way (exit ${esito}):\n${uscita}\n${errori}")
endif()
message(STATUS "the planted stale result failed the run and its replay from the kept job")
file(REMOVE_RECURSE "${DIR}")
