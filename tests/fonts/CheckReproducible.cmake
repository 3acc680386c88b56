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
file(GLOB fonts ${BUILT}/*.ttf)
list(LENGTH fonts count)
if(NOT count EQUAL 13)
    message(FATAL_ERROR "expected 13 fonts in ${BUILT}, found ${count}")
endif()
foreach(font IN LISTS fonts)
    get_filename_component(name ${font} NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${font} ${OUT}/${name} RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${name} differs between two runs of the generator")
    endif()
endforeach()
message(STATUS "${count} fonts, byte for byte the same")
