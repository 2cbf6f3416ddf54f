# One static library per layer folder: every .cpp under the folder belongs to it.
#   veldoran_library(<name> <dir> [DEPS <public deps>...] [PRIVATE_DEPS <private deps>...])
# A folder without sources yet (headers only) becomes an interface library.
function(veldoran_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} veldoran_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per library: every .cpp under tests/<dir>, discovered by CTest.
function(veldoran_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} veldoran_test_support GTest::gmock GTest::gtest_main veldoran_warnings)
  # Fixtures are found from the source folder, not from __FILE__ (which a compiler cache may make relative).
  target_compile_definitions(${name} PRIVATE VELDORAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(${name} test_battles_assets)
  # <name>_TIMEOUT, when set, gives a suite whose cases run long its own limit.
  set(timeout 120)
  if(DEFINED ${name}_TIMEOUT)
    set(timeout ${${name}_TIMEOUT})
  endif()
  # <name>_LABELS, when set, labels its cases (ctest -L).
  set(labels "")
  if(DEFINED ${name}_LABELS)
    set(labels LABELS ${${name}_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout}
    ENVIRONMENT "VELDORAN_ASSETS=${VELDORAN_ASSETS_DIR}" ${labels})
endfunction()
