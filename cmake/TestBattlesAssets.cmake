# The test battles' assets folder: the game's assets with DB/Scenes and DB/AI replaced by the test
# battles of tests/battle/data/test-battles, so the tests and benchmarks that play whole battles keep
# their battles whatever the campaign holds. Built into the build folder; its path is
# VELDORAN_TEST_BATTLES_ASSETS (a compile definition of every test and benchmark program).
set(VELDORAN_TEST_BATTLES_ASSETS "${CMAKE_BINARY_DIR}/test-battles-assets")
set(test_battles_source "${PROJECT_SOURCE_DIR}/tests/battle/data/test-battles")
file(GLOB_RECURSE test_battles_inputs CONFIGURE_DEPENDS "${VELDORAN_ASSETS_DIR}/*" "${test_battles_source}/*")
add_custom_command(
  OUTPUT "${VELDORAN_TEST_BATTLES_ASSETS}.stamp"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${VELDORAN_TEST_BATTLES_ASSETS}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${VELDORAN_ASSETS_DIR}" "${VELDORAN_TEST_BATTLES_ASSETS}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${VELDORAN_TEST_BATTLES_ASSETS}/DB/Scenes" "${VELDORAN_TEST_BATTLES_ASSETS}/DB/AI"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${test_battles_source}" "${VELDORAN_TEST_BATTLES_ASSETS}"
  COMMAND ${CMAKE_COMMAND} -E touch "${VELDORAN_TEST_BATTLES_ASSETS}.stamp"
  DEPENDS ${test_battles_inputs}
  COMMENT "Assembling the test battles' assets folder"
  VERBATIM)
add_custom_target(test_battles_assets ALL DEPENDS "${VELDORAN_TEST_BATTLES_ASSETS}.stamp")
