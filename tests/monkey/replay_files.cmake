# A replay file is the run it came from, or it is refused before its first
# step. A run whose plant could not be made fails ("nothing planted"), and so
# does every replay of its files; a replay whose plant-stale step is not
# applicable fails saying so. A step found not applicable is named by its
# own number, in the run and in the replay, also when the steps it waited
# on inside a window it opened have moved the count on. A file that does not
# fit itself (cut short, a step or its seed changed since), its start or its
# kept job, and a numeric option out of its bounds, are refused (exit 2)
# naming why, with nothing replayed and no run's folder made.
#   cmake -DMONKEY=... -DPLANTED=... -DDIR=... -P replay_files.cmake
cmake_policy(SET CMP0007 NEW)
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${DIR}")

macro(corri)
  execute_process(COMMAND "${MONKEY}" ${ARGN} RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
endmacro()

# The lines of a text (CR LF or LF), ';' read as ','.
function(righe testo risultato)
  string(REPLACE ";" "," testo "${testo}")
  string(REPLACE "\r" "" testo "${testo}")
  string(REPLACE "\n" ";" testo "${testo}")
  set(${risultato} "${testo}" PARENT_SCOPE)
endfunction()

# The failure lines of a run's output.
function(fallimenti uscita risultato)
  righe("${uscita}" r)
  list(FILTER r INCLUDE REGEX "^monkey: failure: ")
  set(${risultato} "${r}" PARENT_SCOPE)
endfunction()

# Each step a run found not applicable is the step of that number in the
# sequence it took (`file`, whose steps are numbered from `primo` + 1).
function(numerati errori file primo cosa)
  file(READ "${file}" testo)
  righe("${testo}" passi)
  list(FILTER passi EXCLUDE REGEX "^#")
  list(FILTER passi EXCLUDE REGEX "^$")
  righe("${errori}" r)
  list(FILTER r INCLUDE REGEX "^monkey: not applicable")
  if(NOT r)
    message(FATAL_ERROR "${cosa}: no step was found not applicable: the numbering goes untried")
  endif()
  foreach(riga IN LISTS r)
    if(NOT riga MATCHES "^monkey: not applicable at step ([0-9]+): (.*)$")
      message(FATAL_ERROR "${cosa}: a step not applicable without its number: ${riga}")
    endif()
    set(azione "${CMAKE_MATCH_2}")
    math(EXPR k "${CMAKE_MATCH_1} - ${primo} - 1")
    string(REGEX REPLACE " \\(the dialog stays open\\)$" "" azione "${azione}")
    list(GET passi ${k} passo)
    if(NOT passo STREQUAL azione)
      message(FATAL_ERROR "${cosa}: \"${riga}\" names another step: step ${CMAKE_MATCH_1} is \"${passo}\"")
    endif()
  endforeach()
endfunction()

# ----- numeric options: whole numbers within their bounds, or bad usage
foreach(caso "--plant-stale,0" "--plant-stale,-3" "--steps,-1" "--steps,12x" "--seed,-1" "--seed,x"
             "--check-every,1.5" "--check-every,-30" "--step-limit,0" "--memory-limit,0" "--minutes,-2")
  string(REPLACE "," ";" argomenti "${caso}")
  list(GET argomenti 0 opzione)
  list(GET argomenti 1 valore)
  corri(--start archive ${argomenti} --keep "${DIR}/rifiutata")
  if(NOT esito EQUAL 2 OR NOT errori MATCHES "^${opzione} \"${valore}\": give [^\n]+\nusage: vantora-monkey"
     OR EXISTS "${DIR}/rifiutata")
    message(FATAL_ERROR "${opzione} ${valore} was not refused as bad usage naming it (exit ${esito}):\n${uscita}\n${errori}")
  endif()
endforeach()
message(STATUS "numeric options out of their bounds were refused as bad usage")

# ----- plants that could not be made, and their replays
# The job start with no result done by its only step: nothing planted. Its
# replay file (from the run's start) fails the same way.
corri(--start job --seed 2122 --steps 1 --plant-stale 1 --keep "${DIR}/uno")
fallimenti("${uscita}" a)
if(NOT esito EQUAL 1 OR NOT a MATCHES "^monkey: failure: nothing planted: from step 1 on ")
  message(FATAL_ERROR "the job start planting at its only step did not fail, nothing planted (exit ${esito}):\n${uscita}\n${errori}")
endif()
corri(--replay "${DIR}/uno/replay.txt" --keep "${DIR}/uno-replay")
fallimenti("${uscita}" b)
if(NOT esito EQUAL 1 OR NOT a STREQUAL b)
  message(FATAL_ERROR "the replay of a run that planted nothing did not fail as the run did (exit ${esito}):\n"
                      "run: ${a}\nreplay: ${b}\n${uscita}\n${errori}")
endif()

# An archive start asked to plant from step 100: no step at rest with a
# result done came then (or, if one did, the checks must find it). Its
# replay file, from a kept job, and its whole sequence fail as the run did.
set(P "${DIR}/nulla")
corri(--start archive --seed 9 --steps 150 --plant-stale 100 --check-every 30 --step-limit 60 --keep "${P}")
fallimenti("${uscita}" a)
string(FIND "${errori}" "monkey: planted:" piantato)
if(NOT esito EQUAL 1 OR NOT a OR uscita MATCHES "passed\n"
   OR (piantato EQUAL -1 AND NOT (a MATCHES "failure: nothing planted: from step 100 on "
                                  AND errori MATCHES "monkey: nothing planted: "))
   OR (NOT piantato EQUAL -1 AND NOT uscita MATCHES "is flagged done, but differs from its calculation"))
  message(FATAL_ERROR "a run asked to plant from step 100 (exit ${esito}) passed, or did not say it planted "
                      "nothing:\n${uscita}\n${errori}")
endif()
numerati("${errori}" "${P}/monkey-actions.txt" 0 "the run")
# Its replay file starts from a job the run kept: the cases of a kept job
# below need one.
file(STRINGS "${P}/replay.txt" r REGEX "^# from step: [1-9][0-9]*")
if(NOT r OR NOT EXISTS "${P}/replay-start/nome.txt")
  message(FATAL_ERROR "the run's replay file does not start from a kept job: the kept job's cases go untried")
endif()
string(REGEX REPLACE "^# from step: ([0-9]+).*" "\\1" da "${r}")
foreach(caso "replay.txt;${da}" "monkey-actions.txt;0")
  list(GET caso 0 nome)
  list(GET caso 1 primo)
  corri(--replay "${P}/${nome}" --step-limit 60 --keep "${DIR}/replay-${nome}")
  fallimenti("${uscita}" b)
  if(NOT esito EQUAL 1 OR NOT a STREQUAL b)
    message(FATAL_ERROR "the replay of ${nome} did not fail as the run did (exit ${esito}):\n"
                        "run: ${a}\nreplay: ${b}\n${uscita}\n${errori}")
  endif()
  numerati("${errori}" "${P}/${nome}" ${primo} "the replay of ${nome}")
endforeach()
message(STATUS "the replays of runs that planted nothing failed as their runs")

# A replay whose plant-stale step is not applicable (under a question)
# fails saying so; each step not applicable is named by its own number.
corri(--replay "${PLANTED}/plant_step_not_applicable_under_a_question.txt" --step-limit 60 --keep "${DIR}/domanda")
if(NOT esito EQUAL 1
   OR NOT uscita MATCHES "failure: nothing planted: the replay's plant-stale step \\(step 2\\) was not applicable"
   OR NOT errori MATCHES "not applicable at step 2: plant-stale\n"
   OR NOT errori MATCHES "not applicable at step 4: file [^\n]*/archivio.str \\(the dialog stays open\\)\n")
  message(FATAL_ERROR "the replay of a plant left not applicable did not fail naming it, or named its steps "
                      "otherwise (exit ${esito}):\n${uscita}\n${errori}")
endif()
numerati("${errori}" "${PLANTED}/plant_step_not_applicable_under_a_question.txt" 0 "the replay under a question")
message(STATUS "a plant-stale step left not applicable failed its replay")

# ----- files that do not fit: refused before the first step
# Files taken from the run above (replay.txt from its kept job and the whole
# sequence, read here with LF), each changed one way.
set(R "${DIR}/file")
file(READ "${P}/replay.txt" replay)
file(READ "${P}/monkey-actions.txt" intera)
file(READ "${DIR}/replay-replay.txt/monkey-actions.txt" dalTenuto)
string(LENGTH "${intera}" n)
math(EXPR n "${n} / 2")
string(SUBSTRING "${intera}" 0 ${n} meta)
string(REGEX REPLACE "\n[^\n]*$" "\n" meta "${meta}")
string(REPLACE "# seed: 9\n" "# seed: 10\n" altroSeme "${replay}")
string(REGEX MATCH "\nribbon [0-9]+\n" uno "${intera}")
string(FIND "${intera}" "${uno}" k)
string(LENGTH "${uno}" n)
math(EXPR dopo "${k} + ${n} - 1")
string(SUBSTRING "${intera}" 0 ${k} prima)
string(SUBSTRING "${intera}" ${dopo} -1 dopo)
set(unoMeno "${prima}${dopo}")
string(REGEX REPLACE "# check-every: 30\n" "# check-every: -30\n" opzione "${intera}")
set(dopoFine "${intera}ribbon 100\n")
string(REGEX REPLACE "# start: archive\n" "# start: jbo\n" partenza "${intera}")
set(senzaArchivio "# start: archive\r\n# archive: tests/monkey/archivi/non_ce.vtr\r\nribbon 100\r\n")
# name | content | the kept job beside it (a change) | what the refusal says
set(casi
  "cut in half|meta||without the end line its head promises"
  "another seed|altroSeme||do not give the end line's check"
  "a step taken out|unoMeno||steps, the file holds "
  "a bad option|opzione||is no value of check-every"
  "a step after the end line|dopoFine||a step after the file's end line"
  "an unknown start|partenza||the start is job or archive, not \"jbo\""
  "an archive not there|senzaArchivio||non_ce.vtr, is not there"
  "a kept job's own sequence|dalTenuto||names no kept job to start from"
  "another run's kept job|replay|nome|is lavoro/salvato-2.vtr: another run's kept job"
  "a kept job changed|replay|lavoro|is not the one the file was written with")
foreach(caso IN LISTS casi)
  string(REPLACE "|" ";" caso "${caso}")
  list(GET caso 0 nome)
  list(GET caso 1 variabile)
  list(GET caso 2 tenuto)
  list(GET caso 3 motivo)
  file(REMOVE_RECURSE "${R}")
  file(WRITE "${R}/replay.txt" "${${variabile}}")
  file(COPY "${P}/replay-start" DESTINATION "${R}")
  if(tenuto STREQUAL "nome")
    file(WRITE "${R}/replay-start/nome.txt" "lavoro/salvato-2.vtr")
  elseif(tenuto STREQUAL "lavoro")
    file(APPEND "${R}/replay-start/lavoro.vtr" " ")
  endif()
  corri(--replay "${R}/replay.txt" --step-limit 60 --keep "${R}/run")
  string(FIND "${errori}" "${motivo}" detto)
  if(NOT esito EQUAL 2 OR detto EQUAL -1 OR NOT errori MATCHES "the replay file [^\n]*replay.txt, line [0-9]+: |the replay file [^\n]*replay.txt, it ends at line"
     OR EXISTS "${R}/run" OR uscita MATCHES "steps done")
    message(FATAL_ERROR "${nome}: the replay file was not refused before its first step saying '${motivo}' "
                        "(exit ${esito}):\n${uscita}\n${errori}")
  endif()
endforeach()
message(STATUS "replay files that do not fit themselves, their start or their kept job were refused")

# Free comments and LF for CR LF change nothing the file says: replayed as
# it is, it fails as the run did (file(READ) gives the lines with LF).
string(REGEX REPLACE "\n(# from step: )" "\n# a note of mine\n\\1" lf "${replay}")
file(REMOVE_RECURSE "${R}")
file(WRITE "${R}/replay.txt" "${lf}# after the end\n")
file(COPY "${P}/replay-start" DESTINATION "${R}")
corri(--replay "${R}/replay.txt" --step-limit 60 --keep "${R}/run")
fallimenti("${uscita}" b)
if(NOT esito EQUAL 1 OR NOT a STREQUAL b)
  message(FATAL_ERROR "the replay file with a note, in LF, did not replay as the run (exit ${esito}):\n${uscita}\n${errori}")
endif()
message(STATUS "a replay file with notes, in LF, replayed as its run")
file(REMOVE_RECURSE "${DIR}")
