# Finds libzint (its header zint.h and the library) and defines the imported target Zint::Zint.
# liborvane checks GS1 element strings with it, so its installed CMake package finds it the same way.
#
#   find_package(Zint REQUIRED)
#   target_link_libraries(app PRIVATE Zint::Zint)
#
# Sets Zint_FOUND, Zint_INCLUDE_DIR and Zint_LIBRARY.
find_path(Zint_INCLUDE_DIR zint.h)
find_library(Zint_LIBRARY zint)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Zint REQUIRED_VARS Zint_LIBRARY Zint_INCLUDE_DIR)
mark_as_advanced(Zint_INCLUDE_DIR Zint_LIBRARY)

if(Zint_FOUND AND NOT TARGET Zint::Zint)
    add_library(Zint::Zint UNKNOWN IMPORTED)
    set_target_properties(Zint::Zint PROPERTIES IMPORTED_LOCATION "${Zint_LIBRARY}"
                                                INTERFACE_INCLUDE_DIRECTORIES "${Zint_INCLUDE_DIR}")
endif()
