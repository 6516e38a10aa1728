# Header-only and system dependencies, all from Debian packages (scripts/install-deps).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

add_library(korvel_deps INTERFACE)

find_package(glm CONFIG QUIET)
if(TARGET glm::glm)
  target_link_libraries(korvel_deps INTERFACE glm::glm)
endif()
target_compile_definitions(korvel_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

find_package(nlohmann_json CONFIG REQUIRED)
target_link_libraries(korvel_deps INTERFACE nlohmann_json::nlohmann_json)

target_include_directories(korvel_deps SYSTEM INTERFACE /usr/include/stb)

find_package(Threads REQUIRED)
target_link_libraries(korvel_deps INTERFACE Threads::Threads)

# OpenAL Soft plays the sound on desktop (the web build gets the same API from Emscripten).
find_package(OpenAL REQUIRED)
target_link_libraries(korvel_deps INTERFACE OpenAL::OpenAL)
