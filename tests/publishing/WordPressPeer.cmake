# The real WordPress of the publishing tests is set up once per CTest run: a setup test starts
# it, every "WordPressPeer.*" test requires it, a cleanup test stops it. The discovered tests
# exist only when CTest runs, so their properties are set by a file CTest includes after the
# discovery's own.
set(wordpress_peer_script ${CMAKE_CURRENT_LIST_DIR}/wordpress-peer)
set(wordpress_peer_state ${CMAKE_CURRENT_BINARY_DIR}/wordpress-peer)
add_test(NAME wordpress-peer-start COMMAND ${wordpress_peer_script} start ${wordpress_peer_state})
add_test(NAME wordpress-peer-stop COMMAND ${wordpress_peer_script} stop ${wordpress_peer_state})
set_tests_properties(wordpress-peer-start PROPERTIES FIXTURES_SETUP wordpress_peer TIMEOUT 180)
set_tests_properties(wordpress-peer-stop PROPERTIES FIXTURES_CLEANUP wordpress_peer)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/wordpress-peer-tests.cmake "
foreach(test IN LISTS vellora_tests_TESTS)
  if(test MATCHES \"^WordPressPeer\\\\.\")
    set_tests_properties(\${test} PROPERTIES FIXTURES_REQUIRED wordpress_peer
      ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;VELLORA_WORDPRESS_PEER=${wordpress_peer_state}\")
  endif()
endforeach()
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/wordpress-peer-tests.cmake)
