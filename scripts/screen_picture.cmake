# The screen at the end of a key script, as a picture.
#
#   cmake -DSMITHCALC=path/to/smithcalc -DKEYS=script.keys -DOUT=picture.png
#         [-DREFERENCE=committed.png] -P screen_picture.cmake
#
# OUT should lie in a build directory: the run's snapshots and screen log
# are kept beside it when something fails.
#
# Runs the headless program with the key script. The script stops at the
# moment to be shown: the program is left waiting for a key that does not
# come, so the run ends with status 3 and its last snapshot is that screen.
# With REFERENCE, the picture must equal the committed one byte for byte.
# A file beside the script with the ending .args holds more options, one a
# line (--load and a measurement, with paths seen from the script's
# directory); guide_run.sh runs the script in a directory of its own, where
# the files it writes (--report) land.
include(${CMAKE_CURRENT_LIST_DIR}/picture_checks.cmake)

get_filename_component(name ${OUT} NAME_WE)
get_filename_component(out_dir ${OUT} DIRECTORY)
set(work ${out_dir}/${name}.screens)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/guide_run.sh ${KEYS} ${work}/run ${SMITHCALC}
          --snapshot-dir ${work} --screen-log ${work}/screen.log --printer ${work}/printer.txt
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
check_run_status("${status}" "${errors}")
file(GLOB screens ${work}/screen-*.png)
list(SORT screens)
list(POP_BACK screens last)
if(NOT last)
  message(FATAL_ERROR "${KEYS}: no snapshot was written")
endif()
file(COPY_FILE ${last} ${OUT})

compare_with_reference(screen "screen log ${work}/screen.log")
file(REMOVE_RECURSE ${work})
