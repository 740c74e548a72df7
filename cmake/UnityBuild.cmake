# Unity builds: each target's sources are compiled a few at a time in one
# unit, which parses the shared headers and emits their inline code once per
# batch instead of once per file. Files whose file-local names meet another
# file's in a batch are listed in cmake/UnitySkips.txt and compiled alone;
# the deployment-control and results libraries, whose windows share many such
# names, and the test programs, whose files each set up their own fixtures,
# are compiled file by file.
option(RAVOMENDA_UNITY_BUILD "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${RAVOMENDA_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
set(RAVOMENDA_UNITY_OFF control results)

# Called once every target exists.
function(ravomenda_unity_skips)
  if(NOT RAVOMENDA_UNITY_BUILD)
    return()
  endif()
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/UnitySkips.txt lines)
  set(skips)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line AND NOT line MATCHES "^#")
      list(APPEND skips ${CMAKE_SOURCE_DIR}/${line})
    endif()
  endforeach()
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      if(t IN_LIST RAVOMENDA_UNITY_OFF OR dir MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
        set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
        continue()
      endif()
      get_target_property(sources ${t} SOURCES)
      if(NOT sources)
        continue()
      endif()
      foreach(src IN LISTS sources)
        get_filename_component(full ${src} ABSOLUTE BASE_DIR ${dir})
        if(full IN_LIST skips)
          set_source_files_properties(${src} TARGET_DIRECTORY ${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
