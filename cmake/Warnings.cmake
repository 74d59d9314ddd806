function(rollover_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(ROLLOVER_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # A source's private types are in an anonymous namespace; in a unity build its file is
    # included, and GCC takes a class of the header that holds one for a header's own fault.
    # The builds of one file a unit still warn of it.
    if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

if(ROLLOVER_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                        -fno-sanitize-recover=undefined,float-cast-overflow
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
    # A position-independent test binary of this size spends most of a short test's time on
    # start-up relocations; linked at a fixed address, a test process starts in about half.
    add_link_options(-no-pie)
endif()

# The harnesses link libFuzzer's main; everything they call is instrumented for its coverage.
if(ROLLOVER_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
