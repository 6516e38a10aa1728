# The browser build of the korvel program: korvel.js + korvel.wasm + korvel.data (the content
# and fonts, preloaded into the virtual file system) and the hand-written page shell from web/.
file(GLOB_RECURSE WEB_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/backend/web/*.cpp)
add_library(korvel_web STATIC ${WEB_BACKEND_SOURCES})
target_link_libraries(korvel_web PUBLIC korvel_engine)
target_compile_definitions(korvel_web PUBLIC KORVEL_HAS_WEB=1)
target_link_libraries(korvel PRIVATE korvel_web)

# The packaged HTML minifier fails, so the program links to .js and the page is our own.
set_target_properties(korvel PROPERTIES SUFFIX ".js")
target_link_options(korvel PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=['ccall','FS'] -sEXPORTED_FUNCTIONS=['_main','_korvel_web_quit','_korvel_web_keyboard_text','_korvel_control','_korvel_state']
  -lidbfs.js -lopenal
  # SHELL: keeps each flag with its value (CMake would merge the repeated --preload-file).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts")

# The page shell, manifest, icon and offline worker sit beside the program (copied again
# whenever one of them changes).
file(GLOB WEB_SHELL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell/*)
set(WEB_SHELL_OUTPUTS)
foreach(f ${WEB_SHELL_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${CMAKE_BINARY_DIR}/${name}
                     DEPENDS ${f} VERBATIM)
  list(APPEND WEB_SHELL_OUTPUTS ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(korvel_web_shell ALL DEPENDS ${WEB_SHELL_OUTPUTS})
