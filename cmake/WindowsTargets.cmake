# Helpers that make the project's targets alike.

# wide_entry(TARGET [INTERFACE]): the program starts at wmain or wWinMain, so it gets its command
# line as UTF-16. The UNICODE macros are set for every target in the top CMakeLists.txt; this
# is the linker's half, which picks the C run time's wide start-up. INTERFACE: for the
# programs that link TARGET (an entry object).
function(wide_entry target)
  set(scope PRIVATE)
  if(ARGV1 STREQUAL INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_options(${target} ${scope} -municode)
endfunction()

# expose_folders(TARGET FOLDER...): TARGET, an INTERFACE library, offers the headers of each
# FOLDER of the source tree as "FOLDER/NAME.h", and nothing else of the tree: its include path
# is a folder of the build tree that holds a link to each.
function(expose_folders target)
  set(links ${CMAKE_BINARY_DIR}/exposed/${target})
  file(MAKE_DIRECTORY ${links})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${links}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} INTERFACE ${links})
endfunction()

# add_other_tree_check(FIXTURE TREE FOLDER PROGRAM...): a test named FIXTURE that checks that
# another tree's programs are in FOLDER, and says which tree to build when they are not. The
# tests that need them name FIXTURE in FIXTURES_REQUIRED: without the other tree they do not
# run, and ctest names the failed check beside each.
function(add_other_tree_check fixture tree folder)
  add_test(NAME ${fixture}
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/other-tree-check.sh ${tree} ${folder} ${ARGN})
  set_tests_properties(${fixture} PROPERTIES FIXTURES_SETUP ${fixture} LABELS ${tree})
endfunction()

# add_windows_gtest(NAME LABEL label [LABELS more...] SOURCES ... [LIBS ...] [DESKTOP]
#                   [OWN_SESSION] [RESOURCE_LOCKS lock...] [FIXTURES fixture...]
#                   [PROPERTIES name value...])
# A GoogleTest executable for the Windows target whose cases ctest runs under Wine.
# Test names are listed by running the executable at test time, so the build never needs Wine.
# FIXTURES: the fixtures its cases require. The labels, RESOURCE_LOCKS and FIXTURES may be
# lists; a value given in PROPERTIES may not.
# DESKTOP: the suite's windows live in a virtual desktop of their own (see wine-app-desktop.sh),
# set up by a fixture test before the suite's cases run.
# OWN_SESSION: each run of the executable has a Wine session of its own (see own-session.sh),
# for a suite that could stall or end the server that the others share; its desktop is set up
# in that session.
function(add_windows_gtest name)
  cmake_parse_arguments(ARG "DESKTOP;OWN_SESSION" "LABEL"
    "LABELS;SOURCES;LIBS;RESOURCE_LOCKS;FIXTURES;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS})
  set(launch)
  if(ARG_OWN_SESSION)
    set(launch ${PROJECT_SOURCE_DIR}/cmake/own-session.sh)
    if(ARG_DESKTOP)
      list(APPEND launch --desktop ${name}.exe ${name})
    endif()
  elseif(ARG_DESKTOP)
    add_test(NAME ${name}.desktop
      COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-app-desktop.sh ${name}.exe ${name})
    set_tests_properties(${name}.desktop PROPERTIES
      FIXTURES_SETUP ${name}_desktop LABELS "${ARG_LABEL};${ARG_LABELS}")
    list(APPEND ARG_FIXTURES ${name}_desktop)
  endif()
  add_windows_gtest_cases(${name} LABEL ${ARG_LABEL} LABELS ${ARG_LABELS} LAUNCH ${launch}
    RESOURCE_LOCKS ${ARG_RESOURCE_LOCKS} FIXTURES ${ARG_FIXTURES} PROPERTIES ${ARG_PROPERTIES})
endfunction()

# add_windows_gtest_cases(TARGET [PREFIX prefix] LABEL label [LABELS more...] [LAUNCH command...]
#                         [RESOURCE_LOCKS lock...] [FIXTURES fixture...] [PROPERTIES name value...])
# The cases of a GoogleTest executable as ctest tests named <prefix><case>. A suite's cases may
# be listed again under another prefix, e.g. to run them with another environment.
# With IPC_SUITE_PER_PROCESS the executable runs all its cases as one test named <prefix><target>
# instead: in the emulated machine a process start alone takes 10 to 40 s.
# Either way the executable runs through gtest-run.sh, which says how a silent failure ended;
# LAUNCH is a command that runs gtest-run.sh in turn.
function(add_windows_gtest_cases target)
  cmake_parse_arguments(ARG "" "PREFIX;LABEL" "LABELS;LAUNCH;RESOURCE_LOCKS;FIXTURES;PROPERTIES"
    ${ARGN})
  set(runner ${ARG_LAUNCH} ${PROJECT_SOURCE_DIR}/cmake/gtest-run.sh)
  if(IPC_SUITE_PER_PROCESS)
    set(test ${ARG_PREFIX}${target})
    add_test(NAME ${test} COMMAND ${runner} $<TARGET_FILE:${target}>)
    # A program whose every case skipped counts as a skip, not a pass (gtest-run.sh says it).
    set_tests_properties(${test} PROPERTIES LABELS "${ARG_LABEL};${ARG_LABELS}"
      SKIP_REGULAR_EXPRESSION "skipped every case" ${ARG_PROPERTIES})
    if(ARG_RESOURCE_LOCKS)
      set_tests_properties(${test} PROPERTIES RESOURCE_LOCK "${ARG_RESOURCE_LOCKS}")
    endif()
    if(ARG_FIXTURES)
      set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
    endif()
    return()
  endif()
  set(list_name ${ARG_PREFIX}${target}_TESTS)
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${runner})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${ARG_PREFIX}"
    TEST_LIST ${list_name}
    PROPERTIES ${ARG_PROPERTIES})
  # The labels, locks and fixtures are set once the tests are listed: the discovery script
  # would split a list into separate properties, and every item after the first would be lost.
  set(labels ${ARG_LABEL} ${ARG_LABELS})
  set(list_properties "LABELS \"${labels}\"")
  if(ARG_RESOURCE_LOCKS)
    string(APPEND list_properties " RESOURCE_LOCK \"${ARG_RESOURCE_LOCKS}\"")
  endif()
  if(ARG_FIXTURES)
    string(APPEND list_properties " FIXTURES_REQUIRED \"${ARG_FIXTURES}\"")
  endif()
  # An executable that lists no case did not run on this machine: Wine's 64-bit loader ends
  # with status 0 and no output on a 32-bit file. The listing is kept until the executable
  # changes, so an empty one is removed, or a machine that runs the suite (the guest, over the
  # same tree) would find it and run nothing; and the suite fails here, so it never looks run.
  get_property(counter TARGET ${target} PROPERTY CTEST_DISCOVERED_TEST_COUNTER)
  set(listing "${CMAKE_CURRENT_BINARY_DIR}/${target}[${counter}]_tests.cmake")
  set(unlisted ${ARG_PREFIX}${target}.ListedNoCases)
  set(labels_script "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PREFIX}${target}_labels.cmake")
  file(WRITE "${labels_script}"
    "if(${list_name})\n"
    "  set_tests_properties(\${${list_name}} PROPERTIES ${list_properties})\n"
    "else()\n"
    "  file(REMOVE [==[${listing}]==])\n"
    "  add_test(${unlisted} /bin/sh -c [==[echo '${target}.exe listed no test: it does not run "
    "on this machine' >&2; exit 1]==])\n"
    "  set_tests_properties(${unlisted} PROPERTIES ${list_properties})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_script}")
endfunction()
