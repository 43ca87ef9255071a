# lumivo_library(NAME SOURCES... LINKS...) : one static library per source folder.
# A folder without sources yet gives an interface library, so that the
# libraries above it link all the same.
function(lumivo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# lumivo_gtest(NAME SOURCES... LINKS...) : one GoogleTest executable per area, run by ctest
# in German, the language the tests compare texts in (tests/support/fixed_language.cpp).
function(lumivo_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:lumivo_fixed_language>)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} lumivo_testsupport GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# lumivo_gtest_simd_levels(NAME FILTER) : the tests of NAME that the GoogleTest
# filter FILTER picks, once more at each level of the wide pixel loops
# (LUMIVO_SIMD), so that every path runs, not only the widest the machine has.
# A level the processor lacks runs the best one it has.
function(lumivo_gtest_simd_levels name filter)
  foreach(level none sse2 avx2 avx512)
    gtest_discover_tests(${name}
      TEST_FILTER "${filter}"
      TEST_SUFFIX ".simd-${level}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "LUMIVO_SIMD=set:${level}"
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
