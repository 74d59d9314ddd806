# Runs rollover-cubes as a level designer would and checks exit statuses and output.
# cmake -DTOOL=path/to/rollover-cubes -DCUBES=Tests/Fixtures/Cubes -P CubeToolChecks.cmake

set(CHECK_DIRECTORY ${CUBES})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CommandChecks.cmake)

file(GLOB cubes RELATIVE ${CUBES} ${CUBES}/*.cube)
run("validate every fixture" EXIT 0 OUT "largest.cube: ok" ARGS validate ${cubes})
run("validate a bad file with the good ones" EXIT 1
    OUT "edge-roll.cube: ok"
    ERR "^Bad/several-errors.cube:5:8: modifier 'P' repeated[^\n]*\nBad/several-errors.cube:5:10: unknown tile 'Q'[^\n]*\nBad/several-errors.cube:6:7: row has 2 fields, expected 3\nBad/several-errors.cube:9:7: modifier 'm' not allowed on a hole[^\n]*\nBad/several-errors.cube:2:1: face 'back' missing\nBad/several-errors.cube:2:1: no finish tile[^\n]*\n$"
    ARGS validate edge-roll.cube Bad/several-errors.cube)
# Files that are not there or are no files: every command reports them where they are named. A
# named pipe would keep the reader waiting for a writer that never comes.
set(pipe ${CMAKE_CURRENT_BINARY_DIR}/cube-tool-pipe.cube)
file(REMOVE ${pipe})
execute_process(COMMAND mkfifo ${pipe} RESULT_VARIABLE made)
foreach(command validate show solve simulate analyze link)
    run("${command} a missing file" EXIT 1
        ERR "^missing.cube:1:1: cannot read the file: no such file\n$" ARGS ${command} missing.cube)
    run("${command} a directory" EXIT 1
        ERR "^Bad:1:1: cannot read the file: it is a directory\n$" ARGS ${command} Bad)
    if(made EQUAL 0)
        run("${command} a named pipe" EXIT 1 TIMEOUT 20
            ERR "^${pipe}:1:1: cannot read the file: it is a named pipe, not a regular file\n$"
            ARGS ${command} ${pipe})
    endif()
endforeach()
if(made EQUAL 0)
    run("simulate a named pipe as script" EXIT 1 TIMEOUT 20 OUT "^$"
        ERR "^${pipe}:1:1: cannot read the file: it is a named pipe" ARGS simulate edge-roll.cube ${pipe})
    file(REMOVE ${pipe})
else()
    message(SEVERE_WARNING "mkfifo failed: the named pipe checks did not run")
    math(EXPR failures "${failures} + 1")
endif()
run("validate goes on past a directory" EXIT 1 OUT "edge-roll.cube: ok"
    ERR "^Bad:1:1: cannot read the file: it is a directory\n$" ARGS validate Bad edge-roll.cube)
run("solve a malformed file" EXIT 1 OUT "^$" ERR "^Bad/several-errors.cube:5:8: modifier 'P'"
    ARGS solve Bad/several-errors.cube)
run("simulate a malformed file" EXIT 1 OUT "^$" ERR "^Bad/several-errors.cube:5:8: modifier 'P'"
    ARGS simulate Bad/several-errors.cube -)
run("show" EXIT 0
    OUT "top: normal \\(0, 1, 0\\), rotation \\(0, 0, 0\\)[^\n]*\n  O  O  O\n  O  ~  O\n  O  OP O\n.*row 2 column 1 at \\(0, 2, -1\\): solid tile, player\n.*bottom:.*arrow tile to \\(1, 0, 0\\).*back:.*row 1 column 1 at \\(0, 0, 2\\): finish tile\n"
    ARGS show format-example.cube)
run("show a bad file" EXIT 1 ERR "several-errors.cube:5:8:" ARGS show Bad/several-errors.cube)
run("solve" EXIT 0 OUT "^par 1\nroll 0 0 1\n$" ARGS solve edge-roll.cube)
run("solve with undo" EXIT 0 OUT "^par 2\nroll 1 0 0\nundo\n$" ARGS solve undo-win.cube)
run("solve --json" EXIT 0
    OUT "^{\"moves\":\\[\"roll 1 0 0\",\"undo\"\\],\"par\":2,\"states_explored\":[0-9]+}\n$"
    ARGS solve --json undo-win.cube)
run("solve with a drag" EXIT 0
    OUT "^par 6\nroll -1 0 0\nroll -1 0 0\ndrag -1 2 -1 -> 0 2 -1 -> 0 2 0\nroll 1 0 0\nroll 1 0 0\nroll 0 0 -1\n$"
    ARGS solve drag-vanished.cube)
run("solve --json with a drag" EXIT 0
    OUT "^{\"moves\":\\[\"drag -1 2 1 -> -1 2 0\",\"roll 0 0 1\",.*\\],\"par\":7,"
    ARGS solve --json drag-fragment.cube)
# script(NAME TEXT): a simulate script in the scratch folder; sets NAME to its path.
function(script name text)
    set(path ${CMAKE_CURRENT_BINARY_DIR}/cube-tool-${name}.script)
    file(WRITE ${path} "${text}")
    set(${name} ${path} PARENT_SCOPE)
endfunction()
script(under_fragment "drag -1 2 1 -> -1 2 0\nroll 0 0 1\n")
run("simulate a drag under a fragment" EXIT 0
    OUT "^{\"event\":\"tile_move\",\"from\":\\[-1,2,1\\],\"to\":\\[-1,2,0\\]}\n{\"event\":\"move_end\"}\n.*{\"event\":\"fragment\",\"position\":\\[-1,2,0\\],\"taken\":true}\n.*\"taken\":\\[\\[-1,2,0\\]\\],\"vanished\":\\[\\],\"floating\":\\[\\[-1,2,0\\]\\]}\n$"
    ARGS simulate drag-fragment.cube ${under_fragment})
script(in_place "drag 0 2 0\nundo\n")
run("simulate a drag released where it started, and its undo" EXIT 0
    OUT "^{\"event\":\"tile_move\",\"from\":\\[0,2,0\\],\"to\":\\[0,2,0\\]}\n{\"event\":\"move_end\"}\n{\"event\":\"move_end\"}\n{\"event\":\"state\",[^\n]*\"history\":0,[^\n]*\"floating\":\\[\\[0,2,0\\]\\]}\n$"
    ARGS simulate drag-in-place.cube ${in_place})
script(blocked "drag 0 2 0 -> 0 2 1\n")
run("simulate a drag the tile does not follow" EXIT 0
    OUT "{\"event\":\"error\",\"message\":\"line 1: drag: the tile did not follow the pointer onto 0 2 1\"}\n"
    ARGS simulate drag-in-place.cube ${blocked})
# Numbers a script may hold but no move can use are errors of their line, never a crash.
script(out_of_range "roll -2147483648 0 0\nroll 2147483647 2147483647 1\nwait 1e30\n")
run("simulate numbers out of range" EXIT 0
    OUT "line 1: roll: -2147483648 0 0 is not a step[^\n]*\n.*line 2: roll: 2147483647 2147483647 1 is not a step[^\n]*\n.*line 3: wait needs a number of seconds from 0 to 3600"
    ARGS simulate edge-roll.cube ${out_of_range})
run("simulate a directory as script" EXIT 1 OUT "^$"
    ERR "^Bad:1:1: cannot read the file: it is a directory\n$" ARGS simulate edge-roll.cube Bad)
# Standard input is read a line at a time, each line capped, so an endless one ends the script.
run("simulate an endless standard input" EXIT 0
    OUT "^{\"event\":\"error\",\"message\":\"line 1: longer than 65536 bytes; the script stops here\"}\n{\"event\":\"state\","
    INPUT /dev/zero ARGS simulate edge-roll.cube -)
run("simulate a line that is not UTF-8" EXIT 0
    OUT "jump.+xFF.*\"event\":\"win\".*\"event\":\"state\""
    ARGS simulate edge-roll.cube ../Scripts/not-utf8.sim)
foreach(frame 1e-30 0 -1 inf nan 2 0x1p-4 1e999)
    run("simulate refuses the frame time ${frame}" EXIT 2 ERR "--frame needs seconds from 0.0001 to 1"
        ARGS simulate edge-roll.cube --frame ${frame})
endforeach()
foreach(seed -1 4294967296 1099511627776 1e3)
    run("simulate refuses the seed ${seed}" EXIT 2 ERR "--seed needs a whole number"
        ARGS simulate edge-roll.cube --seed ${seed})
endforeach()
# The game hides the arrows, redo and restart while a move is under way, so the tool refuses
# them during a slide that never ends; undo takes the slide back and play goes on.
script(endless "roll 0 0 -1\nroll 1 0 0\nrestart\nundo\nroll 1 0 0\n")
run("simulate refuses a roll and a restart during an endless slide" EXIT 0
    OUT "{\"event\":\"error\",\"message\":\"line 1: roll: the move did not end\"}\n{\"event\":\"error\",\"message\":\"line 2: roll: a move is under way[^\n]*\n{\"event\":\"error\",\"message\":\"line 3: restart: a move is under way[^\n]*\n[^e]*(\"event\":\"(undo_step|animation_start|animation_end|move_end|step|sound)\"[^\n]*\n[^e]*)*\"event\":\"state\",\"player\":\\[1,0,0\\],[^\n]*\"history\":1,"
    ARGS simulate endless-slide.cube ${endless} --frame 0.05)
run("solve an unwinnable cube" EXIT 3 OUT "^$" ERR "cannot be won"
    ARGS solve unsolvable-hole-fragment.cube)
run("solve within too few states" EXIT 3 OUT "\"par\":null" ERR "no solution within 10 states"
    ARGS solve largest.cube --json --max-states 10)
run("analyze" EXIT 0 OUT "^cube +n +O[^\n]*\nedge-roll +5 [^\n]*\nundo-win +3 " ARGS analyze edge-roll.cube undo-win.cube)
run("analyze --json" EXIT 0
    OUT "\"cube\": \"undo-win\".*\"par\": 2,.*\"undo\": 1"
    ARGS analyze --json undo-win.cube)
run("analyze --check a cube that is not content" EXIT 1 ERR "^edge-roll.cube:1:1: not a content cube"
    ARGS analyze edge-roll.cube --check all)
# A code that names no cube given would check nothing.
set(content_cube ../../../Content/Cubes/1-1.cube)
foreach(codes 3-l "3-4 " "1-1,,1-2" 10-1 1-6 0-1 "all," 1-1.cube)
    run("analyze --check '${codes}'" EXIT 2
        ERR "--check needs 'all' or cube codes from 1-1 to 9-5, not '" ARGS analyze ${content_cube} --check "${codes}")
endforeach()
execute_process(COMMAND ${TOOL} analyze ${content_cube} --check "" WORKING_DIRECTORY ${CUBES}
                TIMEOUT 60 RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "--check needs 'all' or cube codes from 1-1 to 9-5, not ''")
    message(SEVERE_WARNING "analyze --check '': exit ${status}, expected 2\n${err}")
    math(EXPR failures "${failures} + 1")
endif()
run("analyze --check a cube not given" EXIT 2 ERR "--check names 3-4, but no file given is 3-4.cube"
    ARGS analyze ${content_cube} --check 1-1,3-4)
run("analyze --check a cube given" EXIT 0 OUT "^cube [^\n]*\n1-1 " ARGS analyze ${content_cube} --check 1-1)
# design reads its numbers and letters as strictly as the other commands.
set(designed ${CMAKE_CURRENT_BINARY_DIR}/cube-tool-designed.cube)
file(REMOVE ${designed})
set(design design 3-2 edge-roll.cube ${designed})
foreach(count abc -5 0 1e3 99999999999)
    run("design --iterations ${count}" EXIT 2
        ERR "--iterations needs a whole number above 0, not '${count}'" ARGS ${design} --iterations ${count})
endforeach()
foreach(count -1 x 2.5)
    run("design --fragments ${count}" EXIT 2
        ERR "--fragments needs a whole number of 0 or more, not '${count}'" ARGS ${design} --fragments ${count})
endforeach()
foreach(seed -1 4294967296 1e3)
    run("design --seed ${seed}" EXIT 2 ERR "--seed needs a whole number from 0 to 4294967295, not '${seed}'"
        ARGS ${design} --seed ${seed})
endforeach()
foreach(tiles Q OF "O. " "O>w")
    run("design --tiles '${tiles}'" EXIT 2 ERR "--tiles needs letters of tiles to lay, any of O\\.~x><\\^v, not '${tiles}'"
        ARGS ${design} --tiles "${tiles}")
endforeach()
foreach(modifiers P "*x" mm!P)
    run("design --modifiers '${modifiers}'" EXIT 2 ERR "--modifiers needs letters of items to add, any of \\*!m, not '"
        ARGS ${design} --modifiers "${modifiers}")
endforeach()
run("design a code that names no cube" EXIT 2 ERR "'3-l' is no cube code W-C" ARGS design 3-l edge-roll.cube ${designed})
if(EXISTS ${designed})
    message(SEVERE_WARNING "design wrote a cube although its command line was refused")
    math(EXPR failures "${failures} + 1")
endif()
# Each command's help is its own: its synopsis, its options and what it does.
foreach(command validate show solve simulate analyze soak design link unlink)
    run("${command} --help" EXIT 0 OUT "^usage: rollover-cubes ${command} [^\n]*\n.*Options:.*--help" ERR "^$"
        ARGS ${command} --help)
endforeach()
run("--help" EXIT 0 OUT "^usage: rollover-cubes validate [^\n]*\n.*rollover-cubes design .*COMMAND --help"
    ERR "^$" ARGS --help)
run("a refusal names its command and shows its usage" EXIT 2
    ERR "^rollover-cubes soak: --actions needs a whole number above 0, not '0'\nusage: rollover-cubes soak FILE"
    ARGS soak edge-roll.cube --actions 0)
run("analyze --check twice judges the cubes of both" EXIT 2 ERR "--check names 3-4, but no file given"
    ARGS analyze ${content_cube} --check 1-1 --check 3-4)
run("analyze without files" EXIT 2 ERR "analyze needs at least one file" ARGS analyze --json)
run("no command" EXIT 2 ERR "usage:" ARGS)
run("unknown command" EXIT 2 ERR "unknown command 'solv'" ARGS solv edge-roll.cube)
run("validate without files" EXIT 2 ERR "usage:" ARGS validate)
run("show two files" EXIT 2 ERR "usage:" ARGS show edge-roll.cube one-field.cube)
run("solve with a bad bound" EXIT 2 ERR "--max-states needs a whole number above 0, not 'many'"
    ARGS solve edge-roll.cube --max-states many)
run("solve with an unknown option" EXIT 2 ERR "unknown option '--fast'"
    ARGS solve edge-roll.cube --fast)

# A cube's link, and the cube back from it: the file the game would draw, as valid as the first.
run("link a cube" EXIT 0 OUT "^#cube=[A-Za-z0-9_-]+\n$" ERR "^$" ARGS link largest.cube)
execute_process(COMMAND ${TOOL} link largest.cube WORKING_DIRECTORY ${CUBES}
                OUTPUT_VARIABLE fragment OUTPUT_STRIP_TRAILING_WHITESPACE)
run("unlink a whole address" EXIT 0 OUT "^size 5\n\ntop\n" ERR "^$"
    ARGS unlink "https://example.org/rollover/${fragment}")
run("unlink a link with a character no link has" EXIT 1 OUT "^$"
    ERR "^link:1:9: unexpected character in the link" ARGS unlink "#cube=eJ%zz")
run("unlink a link cut short" EXIT 1 OUT "^$" ERR "^link:1:7: the link is damaged or truncated"
    ARGS unlink "#cube=eJwrzqxKVcgz5gIAC84CZQ")
run("link two files" EXIT 2 ERR "link takes exactly one FILE" ARGS link largest.cube edge-roll.cube)

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} cube tool checks failed")
endif()
