# Runs the font tool and compares what it makes with the committed sheet.
execute_process(COMMAND ${TOOL} ${FONT} ${ORDER} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the font tool failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${OUTPUT} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} differs from what the font tool makes; run the regenerate-font-sheet target")
endif()
