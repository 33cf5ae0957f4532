# How a library, a program and a test program are made from a folder.

add_library(common INTERFACE)
target_include_directories(common INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
target_compile_definitions(common INTERFACE GLM_FORCE_CTOR_INIT)
target_link_libraries(common INTERFACE fmt::fmt)

# Only third-party headers are precompiled, so editing ours never rebuilds the header.
set(FELIMOOR_PRECOMPILED
  <algorithm> <any> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
  <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <fmt/format.h> <glm/common.hpp> <glm/geometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")

function(felimoor_header name)
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
  target_link_libraries(${name} PRIVATE common)
  target_precompile_headers(${name} PRIVATE ${FELIMOOR_PRECOMPILED} ${ARGN})
endfunction()
felimoor_header(precompiled)
felimoor_header(precompiled_tests <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(precompiled_tests PRIVATE GTest::gmock)

# Every .cpp under the folders, less a main.cpp, which belongs to a program.
function(felimoor_sources result)
  list(TRANSFORM ARGN APPEND /*.cpp)
  set(sources)
  if(ARGN)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
  endif()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(${result} ${sources} ${PROJECT_BINARY_DIR}/empty.cpp PARENT_SCOPE)
endfunction()

# Compiles the files of each folder as one. Most of a file's cost is the templates that its neighbours use too, so this
# makes a full build several times quicker; the price is that file-local names must differ within a folder. CMake's own
# unity files hold absolute paths, which would keep ccache from serving a second checkout.
option(FELIMOOR_UNITY "Compile each folder as one file" ON)
function(felimoor_join list)
  if(NOT FELIMOOR_UNITY)
    return()
  endif()
  set(joined ${PROJECT_BINARY_DIR}/empty.cpp)
  list(REMOVE_ITEM ${list} ${joined})
  set(folders)
  foreach(source ${${list}})
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
    cmake_path(GET source PARENT_PATH folder)
    string(REGEX REPLACE "^(src|tools|tests)/" "" included ${source})
    string(APPEND text_${folder} "#include \"${included}\"\n")
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder ${folders})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/joined/${folder}.cpp CONTENT "${text_${folder}}")
    list(APPEND joined ${PROJECT_BINARY_DIR}/joined/${folder}.cpp)
  endforeach()
  set(${list} ${joined} PARENT_SCOPE)
endfunction()

# OPTIMISED keeps a library fast in debug builds too.
function(felimoor_library name)
  cmake_parse_arguments(arg "OPTIMISED" "" "FOLDERS;EXCEPT;PUBLIC;PRIVATE" ${ARGN})
  felimoor_sources(sources ${arg_FOLDERS})
  foreach(path ${arg_EXCEPT})
    list(FILTER sources EXCLUDE REGEX /${path})
  endforeach()
  felimoor_join(sources)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC common ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  if(arg_OPTIMISED AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${name} PRIVATE -O2)
    target_precompile_headers(${name} PRIVATE ${FELIMOOR_PRECOMPILED})
  else()
    target_precompile_headers(${name} REUSE_FROM precompiled)
  endif()
endfunction()

# A program from FOLDER/main.cpp and the libraries that follow.
function(felimoor_program name folder)
  add_executable(${name} ${folder}/main.cpp)
  target_link_libraries(${name} PRIVATE common ${ARGN})
endfunction()

# tests/FOLDER becomes FOLDER_tests. The game keeps static state, so CTest runs each test in a process of its own.
function(felimoor_tests folder)
  felimoor_sources(sources ${folder})
  felimoor_join(sources)
  add_executable(${folder}_tests ${sources})
  target_include_directories(${folder}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${folder}_tests PRIVATE common GTest::gmock GTest::gtest_main ${ARGN})
  target_precompile_headers(${folder}_tests REUSE_FROM precompiled_tests)
  gtest_discover_tests(${folder}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX ${folder}.
                       PROPERTIES TIMEOUT 600)
endfunction()
