# Every source of the listed libraries compiled once more without the
# precompiled header (at -O0, objects not linked), so a source that leans on
# the header's includes fails here rather than in a build without it:
# `cmake --build build --target check_no_pch` (tools/build.sh runs it).
set(RAVOMENDA_NO_PCH_TARGETS core_text core_fb core_dataset core platform
    CACHE STRING "Libraries whose sources check_no_pch compiles without the precompiled header")
add_custom_target(check_no_pch)

function(ravomenda_no_pch_checks)
  foreach(target IN LISTS RAVOMENDA_NO_PCH_TARGETS)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(files)
    foreach(src IN LISTS sources)
      if(src MATCHES "\\.cpp$")
        if(NOT IS_ABSOLUTE ${src})
          set(src ${dir}/${src})
        endif()
        list(APPEND files ${src})
      endif()
    endforeach()
    add_library(${target}_no_pch OBJECT EXCLUDE_FROM_ALL ${files})
    set_target_properties(${target}_no_pch PROPERTIES DISABLE_PRECOMPILE_HEADERS ON UNITY_BUILD OFF)
    target_link_libraries(${target}_no_pch PRIVATE ${target})
    target_compile_options(${target}_no_pch PRIVATE -O0)
    add_dependencies(check_no_pch ${target}_no_pch)
  endforeach()
endfunction()
