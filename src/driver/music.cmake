target_sources(demo_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/music.cpp)
