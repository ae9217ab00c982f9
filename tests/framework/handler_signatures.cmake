# Compiles handler_signatures.cpp once per case: case 0 must build, every other case must fail
# at one of the library's checks (its message says what the handler or base "must be").
# usage: cmake -DCXX=compiler [-DCXX_ARGUMENTS=arg|arg...] -DDEFINITIONS=A|B... -DINCLUDES=dir|dir...
#              -DSOURCE=file -P handler_signatures.cmake
# CXX_ARGUMENTS are the compiler's own (Clang's target and sysroot); the definitions and include
# folders are those of the build's targets; each list is joined with "|".
string(REPLACE "|" ";" arguments "${CXX_ARGUMENTS}")
string(REPLACE "|" ";" definitions "${DEFINITIONS}")
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM definitions PREPEND -D)
list(TRANSFORM includes PREPEND -I)
set(flags ${arguments} -std=c++17 -fsyntax-only ${definitions} ${includes})
foreach(case RANGE 0 10)
  execute_process(
    COMMAND ${CXX} ${flags} -DCASE=${case} ${SOURCE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(case EQUAL 0)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "the right handlers did not build:\n${output}")
    endif()
  elseif(result EQUAL 0)
    message(FATAL_ERROR "case ${case}: a wrong handler built")
  elseif(NOT output MATCHES "must be")
    message(FATAL_ERROR "case ${case} failed, but not at the signature check:\n${output}")
  else()
    message(STATUS "case ${case} rejected")
  endif()
endforeach()
