add_library(fake_system STATIC ${CMAKE_CURRENT_LIST_DIR}/fake_system.cpp)
target_link_libraries(fake_system PUBLIC fake_log PRIVATE demo_core demo_warnings)
