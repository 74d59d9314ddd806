function(rollover_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(ROLLOVER_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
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
