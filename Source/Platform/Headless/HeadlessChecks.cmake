# Runs rollover-headless with command lines a user with bad luck would type, and checks that each
# is refused saying why, before anything runs.
# cmake -DHEADLESS=path/to/rollover-headless -DSOURCE=repository -DSCRATCH=dir -P HeadlessChecks.cmake

set(TOOL ${HEADLESS})
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/CommandChecks.cmake)

foreach(frames 1e3 -1 12x 99999999999999999999)
    run("--frames ${frames}" EXIT 2 ERR "--frames needs a whole number of 0 or more"
        ARGS --frames ${frames})
endforeach()
foreach(seed -1 2^40 1099511627776 4294967296 0x10)
    run("--seed ${seed}" EXIT 2 ERR "--seed needs a whole number from 0 to 4294967295"
        ARGS --seed ${seed})
endforeach()
foreach(seconds inf nan 1e-30 0 -0.016 5 1e999)
    run("--frame-time ${seconds}" EXIT 2 ERR "--frame-time needs seconds from 0.0001 to 1"
        ARGS --frame-time ${seconds})
    run("--autoplay --frame-time ${seconds}" EXIT 2 ERR "--frame-time needs seconds"
        ARGS --autoplay --frame-time ${seconds})
endforeach()

foreach(size 1e3x100 100x 100x100px 99999999999x1 -5x3 10x10 8193x100)
    run("--size ${size}" EXIT 2 ERR "--size needs WIDTHxHEIGHT in whole pixels, each from 64 to 8192"
        ARGS --size ${size})
endforeach()
# The renderer's pictures follow the same rule; -5x3 once wrote 1 x 3 pictures.
if(DEFINED RENDER)
    set(TOOL ${RENDER})
    foreach(command screens worlds bench)
        run("rollover-render ${command} --size -5x3" EXIT 2
            ERR "--size needs WIDTHxHEIGHT in whole pixels, each from 64 to 8192, not '-5x3'"
            ARGS ${command} --size -5x3 --out ${SCRATCH}/never)
    endforeach()
    run("rollover-render --frames 0" EXIT 2 ERR "--frames needs a whole number above 0"
        ARGS bench --frames 0)
    run("rollover-render without a command" EXIT 2 ERR "missing command\nusage:" ARGS)
    set(TOOL ${HEADLESS})
endif()
foreach(actions 0 -5 1e3)
    run("--screens ${actions}" EXIT 2 ERR "--screens needs a whole number of actions above 0"
        ARGS --screens ${actions})
endforeach()
run("--screens with --autoplay" EXIT 2 ERR "--screens plays the content's scenes by itself"
    ARGS --screens 10 --autoplay)
# Codes are exact: a language the content has no texts for is refused before anything runs.
foreach(locale xx EN "en ")
    run("--locale '${locale}'" EXIT 2
        ERR "--locale needs one of the content's languages \\(en, de, fr, es\\), not '${locale}'"
        ARGS --locale "${locale}" --frames 1)
endforeach()
run("--render-at 1e3" EXIT 2 ERR "--render-at needs a frame number" ARGS --render-at 1e3)
run("--render-at past the last frame" EXIT 2 ERR "--render-at 5 is past the last frame \\(--frames 2\\)"
    ARGS --render ${SCRATCH}/never.png --render-at 5 --frames 2)
run("--render-at past the default 600 frames" EXIT 2 ERR "--render-at 601 is past the last frame"
    ARGS --render ${SCRATCH}/never.png --render-at 601)
run("--render-at without --render" EXIT 2 ERR "--render-at goes with --render"
    ARGS --render-at 1 --frames 2)

run("--input a directory" EXIT 2 ERR "it is a directory" ARGS --input ${SOURCE}/Content)
run("--input an endless device" EXIT 2 ERR "it is a device" ARGS --input /dev/zero)
# A named pipe would keep the reader waiting for a writer that never comes.
file(REMOVE ${SCRATCH}/pipe)
execute_process(COMMAND mkfifo ${SCRATCH}/pipe RESULT_VARIABLE made)
if(made EQUAL 0)
    run("--input a named pipe" EXIT 2 TIMEOUT 20 ERR "it is a named pipe" ARGS --input ${SCRATCH}/pipe)
    run("--worlds a named pipe" EXIT 1 TIMEOUT 20 ERR "it is a named pipe"
        ARGS --autoplay --worlds ${SCRATCH}/pipe)
else()
    message(SEVERE_WARNING "mkfifo failed: the named pipe checks did not run")
    math(EXPR failures "${failures} + 1")
endif()
file(WRITE ${SCRATCH}/touches.input "0 touches 2147483647\n")
run("--input with a touch count no screen has" EXIT 2 ERR "touches needs a count from 0 to 20"
    ARGS --input ${SCRATCH}/touches.input --frames 1)
run("--worlds a directory" EXIT 1 ERR "it is a directory"
    ARGS --autoplay --worlds ${SOURCE}/Content/Cubes)
run("--worlds an endless device" EXIT 1 ERR "it is a device"
    ARGS --autoplay --worlds /dev/zero)

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} headless command-line checks failed")
endif()
