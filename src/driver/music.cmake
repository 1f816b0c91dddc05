# The music (program code) and the sound layer over SDL audio and libopenmpt.
target_sources(demo_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/music.cpp)

add_library(layer_sound_openmpt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sound_layer_openmpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_layer_gain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_layer_xm_check.cpp)
target_include_directories(layer_sound_openmpt PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(layer_sound_openmpt PUBLIC PkgConfig::SDL2 PkgConfig::OPENMPT
  PRIVATE platform_file_reader demo_warnings)
target_link_libraries(demo_real_layers INTERFACE layer_sound_openmpt)
