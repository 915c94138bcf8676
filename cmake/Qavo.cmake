# Helpers shared by every subsystem folder.
#
# qavo_library(<name> [DEPS <targets>...])
#   One static library from the *.cpp files of the current folder (tests
#   excluded), with the folder's include/ directory as its public headers.
#
# qavo_tests(<name> [DEPS <targets>...] [ENV <VAR=value>...])
#   One GoogleTest program from the *.cpp files of the current folder's tests/
#   directory, registered with CTest. Fixtures live in tests/data at the top.

function(qavo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

function(qavo_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;ENV;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QAVO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    QAVO_BIN_DIR="${QAVO_BIN_DIR}")
  set(props "")
  if(ARG_ENV)
    set(props PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST ${props})
endfunction()
