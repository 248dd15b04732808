# Run at every build (cmake -P): writes the version header, and touches it only
# when its text changes, so that a new commit rebuilds main.cpp and nothing else.
#   -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... -DAPP_ID=...
set(commit "")
if(EXISTS "${SOURCE_DIR}/.git")
  find_program(GIT_EXECUTABLE git)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      set(commit "")
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT [[
// Written by cmake/build_version.cmake at every build; not in the sources.
#pragma once
#define PILESTAB_VERSION "@VERSION@"
#define PILESTAB_COMMIT "@commit@"
#define PILESTAB_APP_ID "@APP_ID@"
]])
