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

# toval_test(NAME SOURCES ... DEPS ... [PROPERTIES ...]): a GoogleTest binary registered with ctest, each of
# its tests with the given test properties.
function(toval_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  set(properties)
  if(T_PROPERTIES)
    set(properties PROPERTIES ${T_PROPERTIES})
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60 ${properties})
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
