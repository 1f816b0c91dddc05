# Checks that every C++ file of the tree is formatted as .clang-format says.
#   -DFORMATTER=clang-format -DSOURCE=<tree>
file(GLOB_RECURSE files ${SOURCE}/src/*.cpp ${SOURCE}/src/*.h ${SOURCE}/tests/*.cpp ${SOURCE}/tests/*.h
     ${SOURCE}/tools/*.cpp ${SOURCE}/tools/*.h ${SOURCE}/bench/*.cpp ${SOURCE}/bench/*.h ${SOURCE}/web/*.cpp)
execute_process(COMMAND ${FORMATTER} --dry-run --Werror ${files} RESULT_VARIABLE result ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${complaints}\nSome files are not formatted; run: clang-format -i <file>")
endif()
