# For check scripts run with cmake -P: run() runs ${TOOL} in ${CHECK_DIRECTORY} (the current
# directory when unset) and counts in `failures` each command that does not give what it must.

set(failures 0)

# run(NAME EXIT status [OUT regex] [ERR regex] [INPUT file] [TIMEOUT seconds] ARGS ...): one
# command and what it must give; standard input is empty unless INPUT names a file, and a command
# still running after TIMEOUT seconds (default 300) fails.
function(run name)
    cmake_parse_arguments(RUN "" "EXIT;OUT;ERR;INPUT;TIMEOUT" "ARGS" ${ARGN})
    if(NOT DEFINED RUN_INPUT)
        set(RUN_INPUT /dev/null)
    endif()
    if(NOT DEFINED RUN_TIMEOUT)
        set(RUN_TIMEOUT 300)
    endif()
    if(NOT DEFINED CHECK_DIRECTORY)
        set(CHECK_DIRECTORY .)
    endif()
    execute_process(COMMAND ${TOOL} ${RUN_ARGS} WORKING_DIRECTORY ${CHECK_DIRECTORY}
                    INPUT_FILE ${RUN_INPUT} TIMEOUT ${RUN_TIMEOUT}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(problems "")
    if(NOT status STREQUAL RUN_EXIT)
        string(APPEND problems " exit ${status}, expected ${RUN_EXIT};")
    endif()
    if(DEFINED RUN_OUT AND NOT out MATCHES "${RUN_OUT}")
        string(APPEND problems " standard output does not match '${RUN_OUT}';")
    endif()
    if(DEFINED RUN_ERR AND NOT err MATCHES "${RUN_ERR}")
        string(APPEND problems " standard error does not match '${RUN_ERR}';")
    endif()
    if(problems)
        message(SEVERE_WARNING "${name}:${problems}\n--- stdout\n${out}--- stderr\n${err}")
        math(EXPR count "${failures} + 1")
        set(failures ${count} PARENT_SCOPE)
    endif()
endfunction()
