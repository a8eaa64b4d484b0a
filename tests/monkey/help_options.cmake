# vantora-monkey --help names every option it takes, each with what it does.
#   cmake -DMONKEY=... -P help_options.cmake
execute_process(COMMAND "${MONKEY}" --help RESULT_VARIABLE esito OUTPUT_VARIABLE uscita)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "--help exited ${esito}:\n${uscita}")
endif()
foreach(opzione --start --seed --steps --replay --step-limit --memory-limit --keep --minutes --check-every
                --plant-stale --help)
  if(NOT uscita MATCHES "\n  (-h, )?${opzione} [^\n]*[a-z]")
    message(FATAL_ERROR "--help does not say what ${opzione} does:\n${uscita}")
  endif()
endforeach()
