# The video command of demo-capture: offline rendering of frames and sound.
add_library(capture_video STATIC
  ${CMAKE_CURRENT_LIST_DIR}/video_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/y4m_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unfinished_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_bar.cpp)
target_include_directories(capture_video PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(capture_video PUBLIC demo_core layer_sound_openmpt capture_pictures PRIVATE demo_warnings)
