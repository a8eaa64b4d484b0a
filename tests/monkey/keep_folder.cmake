# --keep DIR empties only a folder that is a run of its own: a folder of the
# user's files (named, or given as ".") is refused with exit 2 and its
# reason, every file left as it was and no abort; a folder that is not there
# is made; one that holds an earlier run is emptied and used again, unless
# it holds anything the run did not leave there as it is (a file written
# again since, whatever its size and modification time say).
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

# A folder that is not there is made; a run's folder is emptied and used
# again, but only of what its run left there: a file the user put in it
# (beside the run's files, in its work folder, a copy of a result) or a
# file of the run changed since is named and the folder refused, every file
# left as it was.
set(corsa "${DIR}/nuova/corsa")
function(corri esito_atteso)
  execute_process(COMMAND "${MONKEY}" --start job --steps 2 --check-every 0 --step-limit 60 --keep "${corsa}"
                  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
  set(esito "${esito}" PARENT_SCOPE)
  set(errori "${errori}" PARENT_SCOPE)
  if(NOT esito EQUAL esito_atteso)
    message(FATAL_ERROR "a run kept in ${corsa} exited ${esito}, not ${esito_atteso}:\n${uscita}\n${errori}")
  endif()
endfunction()
corri(0)
if(NOT EXISTS "${corsa}/.vantora-monkey-run" OR NOT EXISTS "${corsa}/monkey-actions.txt")
  message(FATAL_ERROR "the run kept in ${corsa} left no mark or no sequence")
endif()
file(READ "${corsa}/monkey-actions.txt" sequenza)
foreach(caso "extra.txt:mine" "lavoro/mio.vtr:a job of mine" "lavoro/Esempio_data/geo/copia.geo:a copy"
             "monkey-actions.txt:changed")
  string(REPLACE ":" ";" caso "${caso}")
  list(GET caso 0 nome)
  list(GET caso 1 testo)
  if(nome STREQUAL "monkey-actions.txt")
    file(APPEND "${corsa}/${nome}" "# my note\n")
  else()
    file(WRITE "${corsa}/${nome}" "${testo}\n")
  endif()
  file(GLOB_RECURSE prima LIST_DIRECTORIES true RELATIVE "${corsa}" "${corsa}/*")
  corri(2)
  if(NOT errori MATCHES "vantora-monkey: --keep [^\n]*: it holds ${nome}, which "
     OR errori MATCHES "filesystem error|terminate")
    message(FATAL_ERROR "--keep on a run's folder holding ${nome}: the refusal does not name it:\n${errori}")
  endif()
  file(GLOB_RECURSE dopo LIST_DIRECTORIES true RELATIVE "${corsa}" "${corsa}/*")
  if(NOT dopo STREQUAL prima)
    message(FATAL_ERROR "--keep on a run's folder holding ${nome} touched it")
  endif()
  if(nome STREQUAL "monkey-actions.txt")
    file(WRITE "${corsa}/${nome}" "${sequenza}")
    file(TOUCH_NOCREATE "${corsa}/${nome}")
    # Put back, with another time: still not as the run left it.
    corri(2)
    file(REMOVE "${corsa}/${nome}")
  else()
    file(REMOVE "${corsa}/${nome}")
  endif()
endforeach()
# Without the files the user put there (and with one of the run's removed),
# the folder is the run's: emptied and used again.
corri(0)

# A file of the run written again since, its size kept and its modification
# time put back (touch -d): its bytes changed in place, or the same bytes
# in a new file renamed over it. Either is named and the folder refused.
foreach(caso content node)
  corri(0)
  set(file "${corsa}/monkey-actions.txt")
  execute_process(COMMAND stat -c "%s %y" "${file}" OUTPUT_VARIABLE prima OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE "^[0-9]+ " "" tempo "${prima}")
  file(READ "${file}" testo)
  if(caso STREQUAL "content")
    string(REPLACE "# start: job" "# start: jbo" testo "${testo}")
    file(WRITE "${file}" "${testo}")
  else()
    file(WRITE "${corsa}/nuovo.tmp" "${testo}")
    file(RENAME "${corsa}/nuovo.tmp" "${file}")
  endif()
  execute_process(COMMAND touch -d "${tempo}" "${file}")
  execute_process(COMMAND stat -c "%s %y" "${file}" OUTPUT_VARIABLE dopo OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT dopo STREQUAL prima)
    message(FATAL_ERROR "${caso}: the size and time were not put back: '${prima}' became '${dopo}'")
  endif()
  file(GLOB_RECURSE prima LIST_DIRECTORIES true RELATIVE "${corsa}" "${corsa}/*")
  corri(2)
  if(NOT errori MATCHES "vantora-monkey: --keep [^\n]*: it holds monkey-actions.txt, which ")
    message(FATAL_ERROR "--keep on a run's folder whose monkey-actions.txt was written again (${caso}), its size "
                        "and time put back: the refusal does not name it:\n${errori}")
  endif()
  file(GLOB_RECURSE dopo LIST_DIRECTORIES true RELATIVE "${corsa}" "${corsa}/*")
  file(READ "${file}" ora)
  if(NOT dopo STREQUAL prima OR NOT ora STREQUAL testo)
    message(FATAL_ERROR "--keep on a run's folder whose monkey-actions.txt was written again (${caso}) touched it")
  endif()
  file(REMOVE "${file}")
endforeach()

# A mark copied into a folder of the user's: it proves nothing.
file(WRITE "${DIR}/copiata/calc.xlsx" "a workbook\n")
file(COPY "${corsa}/.vantora-monkey-run" DESTINATION "${DIR}/copiata")
execute_process(COMMAND "${MONKEY}" --start job --steps 1 --keep "${DIR}/copiata"
                RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
if(NOT esito EQUAL 2 OR NOT errori MATCHES "it holds calc.xlsx, which " OR NOT EXISTS "${DIR}/copiata/calc.xlsx")
  message(FATAL_ERROR "--keep on a copied mark beside calc.xlsx exited ${esito}:\n${uscita}\n${errori}")
endif()
message(STATUS "--keep refused the user's folders and files and reused its own")
file(REMOVE_RECURSE "${DIR}")
