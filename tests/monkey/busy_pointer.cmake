# Actions are a user's: none runs while the program shows its busy pointer
# (it lets only its own events through). Replayed, the Apri that follows a
# Salva con Nome comes after the save: the archive saved from the job opened
# from the example archive is that archive, byte for byte.
#   cmake -DMONKEY=... -DREPLAY=... -DDIR=... -P busy_pointer.cmake
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${MONKEY}" --replay "${REPLAY}" --step-limit 60 --keep "${DIR}"
                RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "the replay failed (exit ${esito}):\n${uscita}\n${errori}")
endif()
set(salvato "${DIR}/lavoro/salvato-0.vtr")
set(aperto "${DIR}/archivi/Esempio.vtr")
if(NOT EXISTS "${salvato}")
  message(FATAL_ERROR "Salva con Nome wrote no archive:\n${uscita}\n${errori}")
endif()
file(SHA256 "${salvato}" a)
file(SHA256 "${aperto}" b)
file(SIZE "${salvato}" na)
file(SIZE "${aperto}" nb)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the saved archive (${na} bytes) is not the archive the job was opened from (${nb} bytes): "
                      "an action ran inside the save")
endif()
message(STATUS "the save ran whole before the next action")
file(REMOVE_RECURSE "${DIR}")
