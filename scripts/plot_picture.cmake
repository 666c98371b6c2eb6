# The plot a guide script writes, as the guide's picture.
#
#   cmake -DSMITHCALC=path/to/smithcalc -DKEYS=script.keys -DOUT=picture.svg
#         [-DREFERENCE=committed.svg] -P plot_picture.cmake
#
# OUT should lie in a build directory: the run is kept beside it when
# something fails.
#
# The script's .args file names --plot FILE (and the measurement of
# --load); guide_run.sh runs the script there, and the script ends at a
# main menu, where the program writes the plot, waiting for a key that
# does not come (status 3). The plot says when it was written: the run is
# given SOURCE_DATE_EPOCH, so that it writes the same time every time, and
# OUT is the program's plot as it is. With REFERENCE, OUT must equal the
# committed picture byte for byte.
include(${CMAKE_CURRENT_LIST_DIR}/picture_checks.cmake)

get_filename_component(name ${OUT} NAME_WE)
get_filename_component(out_dir ${OUT} DIRECTORY)
set(run ${out_dir}/${name}.run)
string(REGEX REPLACE "\\.keys$" ".args" args_file ${KEYS})
set(plot "")
if(EXISTS ${args_file})
  file(STRINGS ${args_file} args)
  list(FIND args --plot at)
  if(at GREATER_EQUAL 0)
    math(EXPR at "${at} + 1")
    list(GET args ${at} plot)
  endif()
endif()
if(plot STREQUAL "")
  message(FATAL_ERROR "${KEYS}: its .args file names no --plot FILE")
endif()

# 2026-12-24 00:00:00 UTC.
set(source_date 1798070400)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${source_date}
          sh ${CMAKE_CURRENT_LIST_DIR}/guide_run.sh ${KEYS} ${run} ${SMITHCALC}
          --screen-log screen.log --printer printer.txt
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
check_run_status("${status}" "${errors}")
if(NOT EXISTS ${run}/${plot})
  message(FATAL_ERROR "${KEYS}: the run wrote no ${plot} (${run})\n${errors}")
endif()
file(COPY_FILE ${run}/${plot} ${OUT})

compare_with_reference(plot "the run in ${run}")
file(REMOVE_RECURSE ${run})
