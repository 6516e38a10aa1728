# The web build (Emscripten) uses the same header-only Debian packages as the desktop build:
# their folders are linked into one include folder of the build, so the toolchain's sysroot
# stays in charge of the C and C++ library headers. Emscripten brings its own OpenAL and GLES headers.
add_library(korvel_deps INTERFACE)
set(KORVEL_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${KORVEL_WEB_INCLUDE})
foreach(pkg nlohmann glm stb)
  if(EXISTS /usr/include/${pkg} AND NOT EXISTS ${KORVEL_WEB_INCLUDE}/${pkg})
    file(CREATE_LINK /usr/include/${pkg} ${KORVEL_WEB_INCLUDE}/${pkg} SYMBOLIC)
  endif()
endforeach()
target_include_directories(korvel_deps SYSTEM INTERFACE ${KORVEL_WEB_INCLUDE} ${KORVEL_WEB_INCLUDE}/stb)
target_compile_definitions(korvel_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
