# One CTest test a GoogleTest suite: a test process starts in about a tenth of a second under the
# sanitizers, which over a thousand cases of a few milliseconds each costs more than the cases.
# A failing suite's output names its failing cases ("[  FAILED  ] Suite.Case").
#
# Included from a CMakeLists.txt it defines rollover_gtest_suites(TARGET [SLOW suite...]): after
# each link the target's suites are listed, and CTest reads them from the file written then. The
# SLOW suites start first, so that none of them is left running alone at the end of a parallel
# run. Run as a script it writes that file:
#   cmake -DTEST_EXECUTABLE=path -DWORKING_DIRECTORY=dir -DCTEST_FILE=file -P GTestSuites.cmake

if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(ROLLOVER_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

    function(rollover_gtest_suites target)
        cmake_parse_arguments(ARG "" "" "SLOW" ${ARGN})
        set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
        set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -DTEST_EXECUTABLE=$<TARGET_FILE:${target}>
                    -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -DCTEST_FILE=${ctest_file}
                    -P ${ROLLOVER_GTEST_SUITES_SCRIPT}
            BYPRODUCTS ${ctest_file}
            VERBATIM)
        file(WRITE ${include_file}
             "if(EXISTS [==[${ctest_file}]==])\n"
             "    include([==[${ctest_file}]==])\n"
             "else()\n"
             "    add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
             "endif()\n")
        foreach(suite IN LISTS ARG_SLOW)
            file(APPEND ${include_file}
                 "if(EXISTS [==[${ctest_file}]==])\n"
                 "    set_tests_properties([==[${suite}]==] PROPERTIES COST 1000)\n"
                 "endif()\n")
        endforeach()
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
    endfunction()
    return()
endif()

execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                WORKING_DIRECTORY ${WORKING_DIRECTORY} TIMEOUT 60
                RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${errors}")
endif()

# The listing names each suite on a line of its own ("Suite." or "Prefix/Suite.", perhaps with
# a comment), its cases indented below it.
string(REPLACE "\n" ";" lines "${listed}")
set(suites "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
        list(APPEND suites ${CMAKE_MATCH_1})
    endif()
endforeach()
list(REMOVE_DUPLICATES suites)
if(NOT suites)
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite:\n${listed}")
endif()

# A suite whose every case was skipped (no offscreen context, no audio device) is reported as
# skipped; a case that fails beside skipped ones prints its own list after them and fails it.
set(all_skipped
    "\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)*$")
set(text "")
foreach(suite IN LISTS suites)
    string(APPEND text
           "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY "
           "[==[${WORKING_DIRECTORY}]==] SKIP_REGULAR_EXPRESSION [==[${all_skipped}]==])\n")
endforeach()
file(WRITE ${CTEST_FILE} "${text}")
