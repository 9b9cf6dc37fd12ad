# toval_add_nested_lists(): adds every CMakeLists.txt below the calling folder (tests/, bench/), so a new
# part's tests or benchmarks need no edit here.
function(toval_add_nested_lists)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(dir ${list} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
    add_subdirectory(${dir} ${CMAKE_CURRENT_BINARY_DIR}/${rel})
  endforeach()
endfunction()

# toval_module(NAME SOURCES ... DEPS ...): one static library per engine part or game subsystem.
function(toval_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(toval_${name} STATIC ${M_SOURCES})
  target_include_directories(toval_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(toval_${name} PUBLIC ${M_DEPS})
endfunction()

# toval_test(NAME SOURCES ... DEPS ... [DISPLAY_TESTS FILTER]): a GoogleTest binary registered with ctest.
# Windows on one display take the focus from each other, and a level without the focus pauses: the tests
# that open one (those the gtest filter DISPLAY_TESTS names, "*" for all) hold the display alone.
function(toval_test name)
  cmake_parse_arguments(T "" "DISPLAY_TESTS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  set(discovery WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
  if(NOT T_DISPLAY_TESTS)
    gtest_discover_tests(${name} ${discovery})
    return()
  endif()
  if(NOT T_DISPLAY_TESTS STREQUAL "*")
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "-${T_DISPLAY_TESTS}")
  endif()
  gtest_discover_tests(${name} ${discovery} TEST_FILTER "${T_DISPLAY_TESTS}" PROPERTIES RESOURCE_LOCK display)
endfunction()

# toval_bench(NAME SOURCES ... DEPS ...): a Google Benchmark binary (not run by ctest).
function(toval_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
endfunction()

# toval_fuzz(NAME SOURCES ... DEPS ...): a libFuzzer target (the fuzz preset), built by the fuzz_targets target.
function(toval_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${F_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${name})
endfunction()
