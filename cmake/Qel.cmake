# Shared compile settings and the helpers that make one static library per source folder.

# The game's integer arithmetic wraps at 32 bits.
add_compile_options(-fwrapv)
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Objects name no folder of the checkout (paths in the debug information and __FILE__ are
# relative to it), so that a build in another folder reuses them from the compiler cache.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
# Every test, fuzz and bench program links the whole game statically: its debug information is
# stored compressed, which keeps a build tree at a fraction of the disk.
add_link_options(-Wl,--compress-debug-sections=zlib)
# lld links the sixty static executables several times faster than the default linker.
if(QEL_FAST_LINK)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QEL_HAVE_LLD)
  if(QEL_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
if(QEL_WERROR)
  add_compile_options(-Werror)
endif()

# Debug information. Plain trees split it into .dwo files beside the objects: the executables
# keep the line tables and a skeleton, so the sixty test, fuzz and benchmark executables do not
# each carry a copy of the game's (gdb finds the .dwo files when run in the build tree or the
# checkout). The sanitizer trees keep line tables only, which is what their reports print.
# A tree with QEL_DEBUG_INFO=lines (the CI tree) keeps line tables only too: about a third less
# compile time, and its failure reports print the same.
set(QEL_DEBUG_INFO "full" CACHE STRING "Debug information of a plain tree: full, or lines")
if(QEL_SANITIZE)
  add_compile_options(-gline-tables-only)
elseif(CMAKE_BUILD_TYPE MATCHES "Deb" AND QEL_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(CMAKE_BUILD_TYPE MATCHES "Deb")
  add_compile_options(-gsplit-dwarf)
endif()

if(QEL_SANITIZE)
  string(REPLACE ";" "," _san "${QEL_SANITIZE}")
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_san})
  if("address" IN_LIST QEL_SANITIZE)
    # Tests and test discovery run through this launcher (see the script).
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/lsan-retry)
  endif()
endif()
# The AddressSanitizer tree carries libFuzzer's coverage too and links the fuzz targets from its
# own objects (target fuzz_targets), so that no fourth tree compiles the game for them.
set(QEL_FUZZ_IN_TREE OFF)
if(QEL_FUZZ_TARGETS AND "address" IN_LIST QEL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(QEL_FUZZ_IN_TREE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(QEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

set(QEL_LIBRARIES "" CACHE INTERNAL "")
set(QEL_ORDERED_LIBRARIES "" CACHE INTERNAL "")
set(QEL_LIBRARY_FOLDERS "" CACHE INTERNAL "")

# A program that no test runs (the scripted server as a program, generators run by hand) is
# built in the plain trees only: the sanitizer and fuzz trees build what their runs need.
function(qel_plain_program target)
  if(QEL_SANITIZE OR QEL_FUZZ)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endfunction()

# Every test has a time-out of its own, far below the whole run's, so that a test that hangs is
# ended and reported by name within minutes. Tests take a few seconds at most, also under the
# sanitizers on a busy machine.
set(QEL_TEST_TIMEOUT 120 CACHE STRING "Seconds CTest gives each test before it fails it")
# The plain test programs run their tests in this many processes each, side by side (GoogleTest's
# sharding); 0 runs each test in a process of its own. Window programs run one test per process.
set(QEL_TEST_SHARDS 8 CACHE STRING "Processes each plain test program's tests are split across")

# Outside libraries of a folder's library, besides those its qel_library call names.
find_package(PkgConfig REQUIRED)
# libcurl's headers alone: the HTTP client loads the library at its first request, so that the
# first frame does not wait for its tree of libraries.
pkg_check_modules(CURL REQUIRED libcurl)
add_library(qel_curl_headers INTERFACE)
target_include_directories(qel_curl_headers INTERFACE ${CURL_INCLUDE_DIRS})
# The key file's random keys and wiped buffers (platform), and the protected password record of
# the pre-game screens (ui).
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
set(QEL_DEPS_platform qel_curl_headers ${CMAKE_DL_LIBS} PkgConfig::SODIUM)
set(QEL_DEPS_ui PkgConfig::SODIUM)

# qel_library(NAME [FOLDER folder] [ORDERED] [DEPS ...]): a static library of every .cpp in
# src/<folder> (src/NAME by default), less the subfolders earlier calls made libraries of their
# own. An ORDERED library names every library it calls in DEPS and links below the rescanned
# group of the others (src/CMakeLists.txt).
function(qel_library name)
  cmake_parse_arguments(ARG "ORDERED" "FOLDER" "DEPS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${name})
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp)
  foreach(_own ${QEL_LIBRARY_FOLDERS})
    list(FILTER _src EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${_own}/")
  endforeach()
  if(NOT _src)
    return()
  endif()
  add_library(qel_${name} STATIC ${_src})
  target_include_directories(qel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(qel_${name} PUBLIC Threads::Threads ${ARG_DEPS} ${QEL_DEPS_${name}})
  if(name IN_LIST QEL_GAME_PCH_LIBRARIES)
    qel_game_pch(qel_${name})
  endif()
  set(QEL_LIBRARY_FOLDERS ${QEL_LIBRARY_FOLDERS} ${ARG_FOLDER} CACHE INTERNAL "")
  if(ARG_ORDERED)
    set(QEL_ORDERED_LIBRARIES qel_${name} ${QEL_ORDERED_LIBRARIES} CACHE INTERNAL "")
  else()
    set(QEL_LIBRARIES ${QEL_LIBRARIES} qel_${name} CACHE INTERNAL "")
  endif()
endfunction()

# Precompiled headers (QEL_PCH) serve the g++ trees only: clang's name the checkout's folder,
# and the compiler cache would reuse none of the objects built on them in another clone.
set(QEL_USE_PCH OFF)
if(QEL_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(QEL_USE_PCH ON)
endif()

# Each set of precompiled headers is made once by a library of no code of its own and
# reused by every target of the same compile settings. The headers are named with angle
# brackets, so that the generated header names no folder of the checkout (see above).
# qel_use_pch(target HOST host LIBS ... HEADERS ...): target reuses host's headers; the first
# call makes host, linked to LIBS as target is.
function(qel_use_pch target)
  cmake_parse_arguments(ARG "" "HOST" "LIBS;HEADERS" ${ARGN})
  if(NOT QEL_USE_PCH)
    return()
  endif()
  if(NOT TARGET ${ARG_HOST})
    set(_src ${PROJECT_BINARY_DIR}/${ARG_HOST}.cpp)
    if(NOT EXISTS ${_src})
      file(WRITE ${_src} "// Precompiled headers only.\n")
    endif()
    add_library(${ARG_HOST} STATIC ${_src})
    target_link_libraries(${ARG_HOST} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${ARG_HOST} PRIVATE ${ARG_HEADERS})
    qel_pch_options(${ARG_HOST})
    if(CMAKE_CXX_COMPILER_LAUNCHER)
      # Compiled afresh every time, with a digest of its inputs for the cache (see the script).
      set_target_properties(${ARG_HOST} PROPERTIES
        CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/pch-compile)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${ARG_HOST})
  qel_pch_options(${target})
endfunction()

# The game libraries most of whose files include the screen and the character.
set(QEL_GAME_PCH_LIBRARIES world handlers screen autoplay)
function(qel_game_pch target)
  if(TARGET qel_game_pch)
    set(_made TRUE)
  endif()
  qel_use_pch(${target} HOST qel_game_pch LIBS Threads::Threads
    HEADERS <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <vector>
            <screen/GameScr.h> <world/Char.h> <world/TileMap.h> <autoplay/Code.h>
            <host/GameCanvas.h> <ui/mResources.h>)
  if(QEL_USE_PCH AND NOT _made)
    target_include_directories(qel_game_pch PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  endif()
endfunction()

# The test executables' compile settings and precompiled headers (they share their settings):
# GoogleTest and GoogleMock, the standard library, and the game headers a third of the test
# files include.
function(qel_test_compile target)
  if(TARGET qel_test_pch)
    set(_made TRUE)
  endif()
  set(_libs qel_game qel_testsupport GTest::gtest GTest::gmock)
  if(TARGET qel_peer)
    list(APPEND _libs qel_peer)
  endif()
  qel_use_pch(${target} HOST qel_test_pch LIBS ${_libs}
    HEADERS <gtest/gtest.h> <gmock/gmock.h>
            <algorithm> <array> <atomic> <chrono> <cstdint> <cstring> <functional> <map> <memory>
            <mutex> <optional> <set> <string> <string_view> <thread> <unordered_map> <utility>
            <vector>
            <screen/GameScr.h> <world/Char.h> <world/TileMap.h> <world/Item.h> <autoplay/Code.h>
            <ui/mResources.h>)
  qel_test_options(${target})
  if(QEL_USE_PCH AND NOT _made)
    qel_test_options(qel_test_pch)
  endif()
endfunction()

# The test programs' own files are compiled without optimisation (QEL_UNOPTIMISED_TESTS): they
# build in about half the time, and the game they test keeps its tree's optimisation. A
# precompiled header is made with the same level as the files that use it.
function(qel_test_options target)
  if(QEL_UNOPTIMISED_TESTS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# g++ 12 reports the standard library's string code inlined from a precompiled header as out of
# bounds (it does not on the same code parsed from the header): a warning there, not an error.
function(qel_pch_options target)
  target_compile_options(${target} PRIVATE -Wno-error=array-bounds)
endfunction()

# qel_tests(folder): one test executable per tests/<folder>; files named *_window_test.cpp go
# into a second executable labelled "window", which needs a display (xvfb-run).
function(qel_tests name)
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  set(_plain "")
  set(_window "")
  foreach(_f ${_all})
    if(_f MATCHES "_window_test\\.cpp$")
      list(APPEND _window ${_f})
    else()
      list(APPEND _plain ${_f})
    endif()
  endforeach()
  if(_plain)
    add_executable(test_${name} ${_plain})
    target_link_libraries(test_${name} PRIVATE qel_game qel_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
    if(TARGET qel_peer)
      target_link_libraries(test_${name} PRIVATE qel_peer)
    endif()
    qel_test_compile(test_${name})
    if(QEL_TEST_SHARDS GREATER 0)
      # A process per test pays the program's start, about a second under the sanitizers, for
      # every test; a few shards of the program pay it a few times (the programs pass as one
      # process in any order).
      math(EXPR _last "${QEL_TEST_SHARDS} - 1")
      foreach(_i RANGE ${_last})
        add_test(NAME test_${name}.shard${_i} COMMAND test_${name})
        set_tests_properties(test_${name}.shard${_i} PROPERTIES LABELS unit TIMEOUT ${QEL_TEST_TIMEOUT}
          ENVIRONMENT "GTEST_TOTAL_SHARDS=${QEL_TEST_SHARDS};GTEST_SHARD_INDEX=${_i}")
      endforeach()
    else()
      gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS unit TIMEOUT ${QEL_TEST_TIMEOUT})
    endif()
  endif()
  if(_window)
    add_executable(test_${name}_window ${_window})
    target_link_libraries(test_${name}_window PRIVATE qel_game qel_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
    if(TARGET qel_peer)
      target_link_libraries(test_${name}_window PRIVATE qel_peer)
    endif()
    qel_test_compile(test_${name}_window)
    # Each window test gets an X server of its own, so that they can run side by side; the
    # tree's own launcher (the leak checker's, see above) runs inside it. A window test keeps
    # about half a processor busy (its client waits on frames and on the scripted server), its
    # X server included: one processor each.
    set(_launcher ${PROJECT_SOURCE_DIR}/scripts/own-display ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_target_properties(test_${name}_window PROPERTIES CROSSCOMPILING_EMULATOR "${_launcher}")
    gtest_discover_tests(test_${name}_window DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS window TIMEOUT ${QEL_TEST_TIMEOUT} PROCESSORS 1 ENVIRONMENT LP_NUM_THREADS=0)
  endif()
endfunction()
