# What the picture scripts share: the start of every run, and the picture
# OUT held to the committed REFERENCE byte for byte.
#   include(picture_checks.cmake), then compare_with_reference(WHAT KEPT)
#   with WHAT the kind of picture and KEPT where the run is kept.

foreach(var SMITHCALC KEYS OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${CMAKE_SCRIPT_MODE_FILE}: ${var} is not set")
  endif()
endforeach()

function(check_run_status status errors)
  if(NOT status EQUAL 3)
    message(FATAL_ERROR "${KEYS}: the program ended with status ${status}, not 3 (the script "
                        "must stop while the program waits for a key)\n${errors}")
  endif()
endfunction()

function(compare_with_reference what kept)
  if(NOT DEFINED REFERENCE)
    return()
  endif()
  if(NOT EXISTS ${REFERENCE})
    message(FATAL_ERROR "No picture ${REFERENCE} yet. Look at the candidate ${OUT} and, "
                        "if it is right, run `make docs` to commit it.")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${REFERENCE} ${OUT}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${KEYS} no longer draws ${REFERENCE}: the new ${what} is ${OUT} "
                        "(${kept}). If the change is meant, run `make docs` and commit the "
                        "new picture.")
  endif()
endfunction()
