# differing_files(RESULT FIRST SECOND NAMES...): the NAMES whose files in the
# folders FIRST and SECOND are not byte for byte the same (or missing from one).
# Included by the scripts that check regenerated assets against committed ones.
function(differing_files result first second)
  set(differing "")
  foreach(name IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first}/${name} ${second}/${name} RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND differing ${name})
    endif()
  endforeach()
  set(${result} ${differing} PARENT_SCOPE)
endfunction()
