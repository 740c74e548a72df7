# One CTest entry per GoogleTest suite of a test program: a suite's tests run
# in one process, one after another, and the program's output names each of
# them. The suites are listed from the program as built, when ctest runs.
#
#   ravomenda_gtest_suites(core_tests
#     [FILTER "-LostDisplayTest.*"]        # what to list (a --gtest_filter)
#     [PROPERTIES ENVIRONMENT "..." ...])  # set on every entry
set(RAVOMENDA_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesAdd.cmake)

function(ravomenda_gtest_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "FILTER" "PROPERTIES")
  set(filter "${A_FILTER}")
  if(filter STREQUAL "")
    set(filter "*")
  endif()
  # Entries of one program in one directory need distinct include files.
  string(MD5 tag "${filter}")
  string(SUBSTRING "${tag}" 0 8 tag)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_${tag}_suites.cmake")
  set(props "")
  foreach(p IN LISTS A_PROPERTIES)
    string(APPEND props " [==[${p}]==]")
  endforeach()
  file(GENERATE OUTPUT "${include_file}" CONTENT
"include([==[${RAVOMENDA_GTEST_SUITES_SCRIPT}]==])
ravomenda_add_gtest_suites([==[${target}]==] [==[$<TARGET_FILE:${target}>]==] [==[${filter}]==]${props})
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
