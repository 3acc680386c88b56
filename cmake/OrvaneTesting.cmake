# Test helpers shared by every folder with tests; included by the top level when BUILD_TESTING is on,
# before any folder is added, so that CTest sees tests wherever they are declared.
find_package(GTest REQUIRED)
include(GoogleTest)

# gtest_discover_tests with LABELS that may hold several labels: its own PROPERTIES pass a list on
# unquoted, so "unit;encoders" would set LABELS to unit alone. The labels are set afterwards from the
# discovered test list instead. ENVIRONMENT and TEST_PREFIX go through unchanged.
function(orvane_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TEST_PREFIX;ENVIRONMENT" "LABELS")
    # The tests' own code is compiled at -O1 in an optimised build: the code they test keeps the build's
    # optimisation, and the test binaries, half of what the build compiles, take a third less time.
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)
    set(extra)
    if(ARG_TEST_PREFIX)
        list(APPEND extra TEST_PREFIX "${ARG_TEST_PREFIX}")
    endif()
    set(properties)
    if(ARG_ENVIRONMENT)
        set(properties PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${target} ${extra} TEST_LIST ${target}_TESTS ${properties} DISCOVERY_TIMEOUT 60)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake")
    file(WRITE "${script}" "set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
