# Helpers that make the project's targets alike.

# add_windows_gtest(NAME LABEL label [LABELS more...] SOURCES ... [LIBS ...] [DESKTOP]
#                   [RESOURCE_LOCKS lock...] [PROPERTIES name value...])
# A GoogleTest executable for the Windows target whose cases ctest runs under Wine.
# Test names are listed by running the executable at test time, so the build never needs Wine.
# The labels and RESOURCE_LOCKS may be lists; a value given in PROPERTIES may not.
# DESKTOP: the suite's windows live in a virtual desktop of their own (see wine-app-desktop.sh),
# set up by a fixture test before the suite's cases run.
function(add_windows_gtest name)
  cmake_parse_arguments(ARG "DESKTOP" "LABEL" "LABELS;SOURCES;LIBS;RESOURCE_LOCKS;PROPERTIES"
    ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS})
  if(ARG_DESKTOP)
    add_test(NAME ${name}.desktop
      COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-app-desktop.sh ${name}.exe ${name})
    set_tests_properties(${name}.desktop PROPERTIES
      FIXTURES_SETUP ${name}_desktop LABELS "${ARG_LABEL};${ARG_LABELS}")
    list(APPEND ARG_PROPERTIES FIXTURES_REQUIRED ${name}_desktop)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${ARG_PROPERTIES})
  # gtest_discover_tests hands its properties on as one flat list, which splits a list value;
  # the lists are set on the discovered tests by a script that ctest reads after them.
  set(labels ${ARG_LABEL} ${ARG_LABELS})
  set(list_values "LABELS [==[${labels}]==]")
  if(ARG_RESOURCE_LOCKS)
    string(APPEND list_values " RESOURCE_LOCK [==[${ARG_RESOURCE_LOCKS}]==]")
  endif()
  set(list_properties ${CMAKE_CURRENT_BINARY_DIR}/${name}_list_properties.cmake)
  file(WRITE ${list_properties}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ${list_values})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${list_properties})
endfunction()
