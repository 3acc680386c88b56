# Runs the font generator again into OUT, with another clock time but the same SOURCE_DATE_EPOCH, and
# compares every font with the one the build made.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH} ${PYTHON} ${SCRIPT} --glyphs ${GLYPHS}
                        --digits ${DIGITS} --version ${VERSION} --out ${OUT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the font generator failed: ${rc}")
endif()
list(LENGTH FAMILIES count)
if(count EQUAL 0)
    message(FATAL_ERROR "no font families given")
endif()
foreach(family IN LISTS FAMILIES)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILT}/${family}.ttf ${OUT}/${family}.ttf
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${family}.ttf differs between two runs of the generator, or is missing")
    endif()
endforeach()
message(STATUS "${count} fonts, byte for byte the same")
