# Runs the host program on one message-window script and compares what it prints.
#   cmake -DHOST=<tavrel-host> -DSCRIPT=<dir/NAME.lingo> -DWORK=<scratch dir> [-DOPTIONS=<options>]
#         -P RunSession.cmake
# dir/NAME.expected, when present, must equal the standard output. dir/NAME.stderr,
# when present, must equal the standard error and the program must exit with 2;
# otherwise it must print nothing there and exit with 0.
get_filename_component(directory ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${HOST} --dir ${WORK} ${OPTIONS} ${name}.lingo
  WORKING_DIRECTORY ${directory}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)

set(failures "")
if(EXISTS ${directory}/${name}.expected)
  file(READ ${directory}/${name}.expected expected)
  if(NOT output STREQUAL expected)
    file(WRITE ${WORK}/${name}.actual "${output}")
    execute_process(COMMAND diff -u ${directory}/${name}.expected ${WORK}/${name}.actual OUTPUT_VARIABLE difference)
    string(APPEND failures "standard output differs from ${name}.expected:\n${difference}\n")
  endif()
endif()
if(EXISTS ${directory}/${name}.stderr)
  file(READ ${directory}/${name}.stderr expectedErrors)
  if(NOT errors STREQUAL expectedErrors)
    string(APPEND failures "standard error differs from ${name}.stderr:\n${errors}\n")
  endif()
  set(expectedStatus 2)
else()
  if(NOT errors STREQUAL "")
    string(APPEND failures "unexpected standard error:\n${errors}\n")
  endif()
  set(expectedStatus 0)
endif()
if(NOT status EQUAL expectedStatus)
  string(APPEND failures "exit status ${status}, expected ${expectedStatus}\n")
endif()
if(failures)
  message(FATAL_ERROR "${name}: ${failures}")
endif()
