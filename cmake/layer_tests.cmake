# obleg_layer_tests(<program> [LAYER <library>...] [LIBRARIES <library>...] SOURCES <file>...)
#
# A layer's unit tests in a program of their own, labelled `unit`. Each LAYER
# library is linked whole, every object in it and not only those a test
# calls; besides it the program links only what that library links itself and
# the test-only LIBRARIES (the report generator, test support). So a call from
# the layer into a layer above it finds no definition and the program fails
# to link, which fails the build.
function(obleg_layer_tests program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LAYER;LIBRARIES;SOURCES")
  add_executable(${program} ${arg_SOURCES})
  foreach(library IN LISTS arg_LAYER)
    target_link_libraries(${program} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endforeach()
  target_link_libraries(${program} PRIVATE ${arg_LIBRARIES} GTest::gtest_main GTest::gmock)
  target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${program} PRIVATE
    OBLEG_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    OBLEG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
