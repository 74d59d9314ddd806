# cmake -DCONTENT=dir -DSTAGE=dir -DLATER_SOUNDS=a.ogg,b.ogg -DPYFTSUBSET=tool -P StageContent.cmake
# The content as the packed data file holds it: everything the game reads, except that
#  - the sounds fetched after the start are empty files there, so that the scenes naming them
#    load; the page writes each one over its empty file when it arrives;
#  - the fonts keep only the glyphs of the characters the texts use (the string tables and the
#    dialogues, and ASCII for what the game writes itself: numbers, cube codes), about a third of
#    the glyphs and half the bytes.
string(REPLACE "," ";" LATER_SOUNDS "${LATER_SOUNDS}")
file(REMOVE_RECURSE ${STAGE})
file(COPY ${CONTENT}/ DESTINATION ${STAGE})
foreach(sound IN LISTS LATER_SOUNDS)
    file(WRITE ${STAGE}/Sounds/${sound} "")
endforeach()
# The list of the content rules' known failures is the cube tool's, not the game's.
file(REMOVE ${STAGE}/rule-exceptions.txt)

set(ascii "")
foreach(code RANGE 32 126)
    string(ASCII ${code} character)
    string(APPEND ascii "${character}")
endforeach()
set(characters ${STAGE}/../font-characters.txt)
file(WRITE ${characters} "${ascii}\n")
file(GLOB texts ${CONTENT}/Localization/*.csv ${CONTENT}/Dialogues/*.xml)
foreach(text IN LISTS texts)
    file(READ ${text} contents)
    file(APPEND ${characters} "${contents}")
endforeach()
file(GLOB fonts ${STAGE}/Fonts/*.ttf ${STAGE}/Fonts/*.otf)
foreach(font IN LISTS fonts)
    # Kerning stays (GPOS); hinting goes, since the distance fields never use it; the names
    # keep the copyright and the licence.
    execute_process(
        COMMAND ${PYFTSUBSET} ${font} --text-file=${characters} --output-file=${font}.subset
                --layout-features=kern --no-hinting --notdef-outline --name-IDs=*
                --name-languages=*
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "pyftsubset could not cut down ${font}")
    endif()
    file(RENAME ${font}.subset ${font})
endforeach()
