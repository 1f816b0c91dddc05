add_library(fake_sound STATIC ${CMAKE_CURRENT_LIST_DIR}/fake_sound.cpp)
target_link_libraries(fake_sound PUBLIC fake_log PRIVATE demo_core demo_warnings)
