# Helpers that make the project's targets alike.

# add_windows_gtest(NAME LABEL label [LABELS more...] SOURCES ... [LIBS ...])
# A GoogleTest executable for the Windows target whose cases ctest runs under Wine.
# Test names are listed by running the executable at test time, so the build never needs Wine.
function(add_windows_gtest name)
  cmake_parse_arguments(ARG "" "LABEL" "LABELS;SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABEL};${ARG_LABELS}" ${ARG_PROPERTIES})
endfunction()
