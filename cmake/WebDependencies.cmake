# The web page's libraries (an emcmake build from scripts/web). SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, Bullet
# and GLU's tessellator were built by scripts/web from Debian's source packages into TOWLINE_WEB_PREFIX; the header-only
# libraries come from the machine's own Debian packages (scripts/setup installs them).
set(TOWLINE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries it built for the web")
if(NOT IS_DIRECTORY "${TOWLINE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "TOWLINE_WEB_PREFIX does not name scripts/web's library folder; build with scripts/web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${TOWLINE_WEB_PREFIX})

# Emscripten's own SDL2 package file stands for a port that downloads; name ours explicitly.
find_package(SDL2 CONFIG REQUIRED PATHS ${TOWLINE_WEB_PREFIX}/lib/cmake/SDL2 NO_DEFAULT_PATH)
find_package(SDL2_ttf CONFIG REQUIRED PATHS ${TOWLINE_WEB_PREFIX}/lib/cmake/SDL2_ttf NO_DEFAULT_PATH)
# SDL2_image reads PNG with the stb_image inside it, yet its package file asks for libpng unless a PNG::PNG
# target exists: an empty one stands in.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED PATHS ${TOWLINE_WEB_PREFIX}/lib/cmake/SDL2_image NO_DEFAULT_PATH)
find_package(SDL2_mixer CONFIG REQUIRED PATHS ${TOWLINE_WEB_PREFIX}/lib/cmake/SDL2_mixer NO_DEFAULT_PATH)
# The libraries are static only; the game links them by their usual names.
foreach(library SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${library})
    add_library(${library} INTERFACE IMPORTED)
    target_link_libraries(${library} INTERFACE ${library}-static)
  endif()
endforeach()
# SDL's web audio calls two of emscripten's JavaScript helpers that only its own port would bring in: one
# resumes the browser's audio at the first touch, click or key (browsers start it muted), one calls back into
# the program. Their names begin with $, so they are read from a file, out of the shell's way.
add_link_options(-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web/sdl_library_functions.json)

# Host headers must not be seen whole (/usr/include holds the machine's C library), so the header-only
# libraries are linked one folder each into the build folder.
set(towline_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder glm nlohmann stb)
  file(MAKE_DIRECTORY ${towline_host_headers})
  file(CREATE_LINK /usr/include/${folder} ${towline_host_headers}/${folder} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${towline_host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${towline_host_headers})
# No threads on the page: background work runs on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(towline_bullet INTERFACE)
target_include_directories(towline_bullet SYSTEM INTERFACE ${TOWLINE_WEB_PREFIX}/include/bullet)
target_link_libraries(towline_bullet INTERFACE
  ${TOWLINE_WEB_PREFIX}/lib/libBulletDynamics.a ${TOWLINE_WEB_PREFIX}/lib/libBulletCollision.a
  ${TOWLINE_WEB_PREFIX}/lib/libLinearMath.a)

# WebGL 2 through emscripten's OpenGL ES 3.0 headers.
add_library(towline_gl INTERFACE)
target_link_options(towline_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(towline_glu INTERFACE)
target_include_directories(towline_glu SYSTEM INTERFACE ${TOWLINE_WEB_PREFIX}/include)
target_link_libraries(towline_glu INTERFACE ${TOWLINE_WEB_PREFIX}/lib/libGLU.a)

# Debian's libstb.so holds stb's implementations on the desktop; here they are compiled in.
add_library(towline_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/web/stb.c)
target_include_directories(towline_stb SYSTEM PUBLIC ${towline_host_headers}/stb)

# The game catches the failures of reading a save file and of parsing data, so C++ exceptions must work.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 takes coroutines from <experimental/coroutine> (see platform/core/coroutine.h) and warns that
# a later clang will not.
add_compile_options(-Wno-deprecated-experimental-coroutine)
