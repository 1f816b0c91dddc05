add_library(fake_screen STATIC ${CMAKE_CURRENT_LIST_DIR}/fake_screen.cpp)
target_link_libraries(fake_screen PUBLIC fake_log PRIVATE fake_window demo_core demo_warnings)
