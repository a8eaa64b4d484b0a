# --keep DIR empties only a folder that is a run of its own: a folder of the
# user's files (named, or given as ".") is refused with exit 2 and its
# reason, every file left as it was and no abort; a folder that is not there
# is made; one that holds an earlier run is emptied and used again.
#   cmake -DMONKEY=... -DDIR=... -P keep_folder.cmake
file(REMOVE_RECURSE "${DIR}")

# The user's own files, in a folder named and in the current folder.
file(WRITE "${DIR}/mio/note.txt" "le note dell'utente\n")
file(WRITE "${DIR}/mio/progetti/ponte.vtr" "un lavoro\n")
file(GLOB_RECURSE prima RELATIVE "${DIR}/mio" "${DIR}/mio/*")
foreach(caso named dot)
  if(caso STREQUAL "named")
    set(cartella "${DIR}/mio")
  else()
    set(cartella ".")
  endif()
  execute_process(COMMAND "${MONKEY}" --start job --steps 1 --keep "${cartella}"
                  WORKING_DIRECTORY "${DIR}/mio"
                  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
  if(NOT esito EQUAL 2)
    message(FATAL_ERROR "--keep ${cartella} on a folder of the user's files exited ${esito}, not 2:\n${uscita}\n${errori}")
  endif()
  if(NOT errori MATCHES "vantora-monkey: --keep [^\n]*: it is not empty and holds no earlier run of vantora-monkey"
     OR errori MATCHES "filesystem error|terminate")
    message(FATAL_ERROR "--keep ${cartella}: the refusal does not say why:\n${errori}")
  endif()
  file(GLOB_RECURSE dopo RELATIVE "${DIR}/mio" "${DIR}/mio/*")
  file(READ "${DIR}/mio/note.txt" note)
  if(NOT dopo STREQUAL prima OR NOT note STREQUAL "le note dell'utente\n")
    message(FATAL_ERROR "--keep ${cartella} touched the user's files: ${prima} became ${dopo}")
  endif()
endforeach()

# A folder that is not there is made; a second run kept there empties the
# first (a file left in it goes too) and runs.
set(corsa "${DIR}/nuova/corsa")
foreach(volta 1 2)
  execute_process(COMMAND "${MONKEY}" --start job --steps 2 --check-every 0 --step-limit 60 --keep "${corsa}"
                  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
  if(NOT esito EQUAL 0 OR NOT EXISTS "${corsa}/.vantora-monkey-run" OR NOT EXISTS "${corsa}/monkey-actions.txt")
    message(FATAL_ERROR "run ${volta} kept in ${corsa} exited ${esito}:\n${uscita}\n${errori}")
  endif()
  if(volta EQUAL 1)
    file(WRITE "${corsa}/lavoro/rimasto.txt" "from the first run\n")
  elseif(EXISTS "${corsa}/lavoro/rimasto.txt")
    message(FATAL_ERROR "the earlier run in ${corsa} was not emptied")
  endif()
endforeach()
message(STATUS "--keep refused the user's folders and reused its own")
file(REMOVE_RECURSE "${DIR}")
