# cmake -DCONTENT=dir -DSTAGE=dir -DLATER_SOUNDS=a.ogg,b.ogg -P StageContent.cmake
# The content as the packed data file holds it: everything, except that the sounds fetched after
# the start are empty files there, so that the scenes naming them load; the page writes each
# one over its empty file when it arrives.
string(REPLACE "," ";" LATER_SOUNDS "${LATER_SOUNDS}")
file(REMOVE_RECURSE ${STAGE})
file(COPY ${CONTENT}/ DESTINATION ${STAGE})
foreach(sound IN LISTS LATER_SOUNDS)
    file(WRITE ${STAGE}/Sounds/${sound} "")
endforeach()
