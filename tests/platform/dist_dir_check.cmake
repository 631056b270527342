# Configures the checkout SOURCE into BINARY, a tree other than the ones
# ./build.sh makes, narrowed to one folder, and checks that its deliverables
# go into BINARY/dist: a second tree never replaces what the checkout's
# trees built into SOURCE/dist and their tests load.
file(REMOVE_RECURSE ${BINARY})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -DVLT_AREAS=dsp -DVLT_BUILD_TESTS=OFF
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(dist "")
if(EXISTS ${BINARY}/CMakeCache.txt)
  file(STRINGS ${BINARY}/CMakeCache.txt line REGEX "^VLT_DIST_DIR:")
  string(REGEX REPLACE "^[^=]*=" "" dist "${line}")
endif()
file(REMOVE_RECURSE ${BINARY})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure failed:\n${out}\n${err}")
endif()
if(NOT dist STREQUAL "${BINARY}/dist")
  message(FATAL_ERROR "the tree ${BINARY} puts its deliverables into '${dist}', not ${BINARY}/dist")
endif()
