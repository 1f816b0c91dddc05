# Paints every picture again into SCRATCH with TOOL and compares each file with
# the committed one in COMMITTED, byte for byte. The pictures are the background
# and one file per animation frame, as many as AnimFrameCount in ASSETS_HEADER
# says; the tool must paint those and nothing else.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${TOOL} write ${SCRATCH} RESULT_VARIABLE painted)
if(NOT painted EQUAL 0)
  message(FATAL_ERROR "paint-pictures failed: ${painted}")
endif()

file(STRINGS ${ASSETS_HEADER} count_line REGEX "^constexpr int AnimFrameCount = [0-9]+")
if(NOT count_line MATCHES "= ([0-9]+)")
  message(FATAL_ERROR "no AnimFrameCount in ${ASSETS_HEADER}")
endif()
set(frame_count ${CMAKE_MATCH_1})

set(names tausta.jpg)
foreach(n RANGE 1 ${frame_count})
  if(n LESS 10)
    list(APPEND names runk00${n}.jpg)
  elseif(n LESS 100)
    list(APPEND names runk0${n}.jpg)
  else()
    list(APPEND names runk${n}.jpg)
  endif()
endforeach()
list(LENGTH names picture_count)

include(${CMAKE_CURRENT_LIST_DIR}/../support/differing_files.cmake)
differing_files(differing ${COMMITTED} ${SCRATCH} ${names})

file(GLOB painted_files RELATIVE ${SCRATCH} ${SCRATCH}/*)
list(LENGTH painted_files painted_count)
if(NOT painted_count EQUAL picture_count)
  message(FATAL_ERROR "paint-pictures wrote ${painted_count} files, expected ${picture_count}")
endif()
if(differing)
  message(FATAL_ERROR "regenerated pictures differ from the committed ones: ${differing}")
endif()
message(STATUS "all ${picture_count} pictures reproduced byte for byte")
