# Installs a build into a fresh folder, as `make install` would under its prefix:
#   cmake -DBUILD=<build folder> -DPREFIX=<folder> -P stage_install.cmake
# Anything already in PREFIX is removed first, so the tree holds this install only.
if(NOT BUILD OR NOT PREFIX)
  message(FATAL_ERROR "usage: cmake -DBUILD=<build folder> -DPREFIX=<folder> -P stage_install.cmake")
endif()
file(REMOVE_RECURSE ${PREFIX})
file(MAKE_DIRECTORY ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE installed
                OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${PREFIX} failed: ${installed}")
endif()
