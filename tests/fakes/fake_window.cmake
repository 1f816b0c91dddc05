add_library(fake_window STATIC ${CMAKE_CURRENT_LIST_DIR}/fake_window.cpp)
target_link_libraries(fake_window PUBLIC fake_log PRIVATE demo_core demo_warnings)
