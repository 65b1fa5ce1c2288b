# Every library comes from Debian's packages (scripts/setup installs them); nothing is downloaded. The web
# build (scripts/web, through emcmake) finds its own in WebDependencies.cmake.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
else()
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  find_package(glm CONFIG REQUIRED)
  find_package(fmt CONFIG REQUIRED)
  find_package(nlohmann_json CONFIG REQUIRED)
  find_package(CLI11 CONFIG REQUIRED)
  find_package(SDL2 CONFIG REQUIRED)
  find_package(SDL2_ttf CONFIG REQUIRED)
  find_package(SDL2_image CONFIG REQUIRED)
  find_package(SDL2_mixer CONFIG REQUIRED)
  # CMake's own module: Debian's config file gives relative include paths.
  find_package(Bullet MODULE REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  if(TOWLINE_TESTS)
    find_package(GTest CONFIG REQUIRED)
  endif()
  if(TOWLINE_BENCH)
    find_package(benchmark CONFIG REQUIRED)
  endif()

  add_library(towline_bullet INTERFACE)
  target_include_directories(towline_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(towline_bullet INTERFACE ${BULLET_LIBRARIES})
  # OpenGL through libepoxy, GLU's tessellator, and stb's image writer (its implementation is in libstb.so).
  add_library(towline_gl INTERFACE)
  target_link_libraries(towline_gl INTERFACE PkgConfig::EPOXY)
  add_library(towline_glu INTERFACE)
  target_link_libraries(towline_glu INTERFACE PkgConfig::GLU)
  add_library(towline_stb INTERFACE)
  target_link_libraries(towline_stb INTERFACE PkgConfig::STB)
endif()

# Adds a library of ours: towline_add_module(name SOURCES ... LIBS ...).
function(towline_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${TOWLINE_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE towline_warnings ${ARG_PRIVATE_LIBS})
endfunction()

# Adds a GoogleTest program registered with CTest: towline_add_test(name SOURCES ... LIBS ...).
function(towline_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} towline_test_environment towline_testing GTest::gtest GTest::gmock
    GTest::gtest_main towline_warnings)
  # Each parameterised case is named by its suite's name generator, not by a byte dump of its value.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# Adds a Google Benchmark program: towline_add_bench(name SOURCES ... LIBS ...).
function(towline_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main towline_warnings)
endfunction()

# Whether the folder at `path` (below src/, tests/ or bench/: "platform/core", "game/towing", "app") joins the
# build: TOWLINE_ONLY is empty, or names the path or a folder above it ("game" takes the whole game).
function(towline_wanted path out)
  set(wanted FALSE)
  if(TOWLINE_ONLY STREQUAL "")
    set(wanted TRUE)
  endif()
  foreach(only IN LISTS TOWLINE_ONLY)
    if(path STREQUAL only OR path MATCHES "^${only}/")
      set(wanted TRUE)
    endif()
  endforeach()
  set(${out} ${wanted} PARENT_SCOPE)
endfunction()

# Adds every subfolder of the current folder that holds a CMakeLists.txt, in name order, skipping the names
# given. A subfolder joins when it is wanted (see TOWLINE_ONLY) by its path: `prefix` + its name.
function(towline_add_areas prefix)
  file(GLOB areas LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT areas)
  foreach(area IN LISTS areas)
    if(area IN_LIST ARGN OR NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      continue()
    endif()
    towline_wanted(${prefix}${area} wanted)
    if(wanted)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()
