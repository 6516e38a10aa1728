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
  -sEXPORTED_RUNTIME_METHODS=['ccall','FS'] -sEXPORTED_FUNCTIONS=['_main','_korvel_web_quit']
  -lidbfs.js -lopenal
  --preload-file ${CMAKE_SOURCE_DIR}/content@/content
  --preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts)

# The page shell, manifest, icon and offline worker sit beside the program.
file(GLOB WEB_SHELL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell/*)
foreach(f ${WEB_SHELL_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(TARGET korvel POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${CMAKE_BINARY_DIR}/${name})
endforeach()
