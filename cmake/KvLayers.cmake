# A layer is a static library made of every .cpp file of its directory.
function(kv_layer target dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()

# One GoogleTest executable per layer, made of every .cpp file of its test directory.
function(kv_test target dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  kv_test_setup(${target})
endfunction()

# A test program that needs a GUI application (fonts, image surfaces): its main
# is tests/guimain.cpp.
function(kv_gui_test target dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${target} ${sources} ${CMAKE_SOURCE_DIR}/tests/guimain.cpp)
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  kv_test_setup(${target})
endfunction()

# A test program that shows widgets: its main (tests/widgetmain.cpp) makes a
# QApplication, and the tests drive the windows with QTest.
function(kv_widget_test target dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${target} ${sources} ${CMAKE_SOURCE_DIR}/tests/widgetmain.cpp)
  target_link_libraries(${target} PRIVATE ${ARGN} Qt6::Test GTest::gtest GTest::gmock)
  kv_test_setup(${target})
endfunction()

function(kv_test_setup target)
  target_compile_definitions(${target} PRIVATE KV_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# One Google Benchmark program.
function(kv_bench target source)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(benchmarks ${target})
endfunction()

# A benchmark program that needs a GUI application: its main is bench/guimain.cpp.
function(kv_gui_bench target source)
  add_executable(${target} ${source} ${CMAKE_SOURCE_DIR}/bench/guimain.cpp)
  target_link_libraries(${target} PRIVATE ${ARGN} benchmark::benchmark)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(benchmarks ${target})
endfunction()
