# Each library takes every source of its folders, so adding a file needs no edit here.
function(ovinta_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINK" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet.\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# Builds Ovinta.app/ in the build folder so that bundle look-ups mean what they do on the Mac.
function(ovinta_bundle)
  set(bundle ${CMAKE_BINARY_DIR}/Ovinta.app/Contents)
  add_executable(ovinta ${PROJECT_SOURCE_DIR}/src/main.cpp)
  target_link_libraries(ovinta PRIVATE ovinta_views ovinta_logic ovinta_sim ovinta_host)
  set_target_properties(ovinta PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${bundle}/MacOS)
  configure_file(${PROJECT_SOURCE_DIR}/resources/Info.plist.in ${bundle}/Info.plist @ONLY)
  add_custom_target(ovinta_resources ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources ${bundle}/Resources
    COMMAND ${CMAKE_COMMAND} -E remove -f ${bundle}/Resources/Info.plist.in
    COMMENT "Copying the bundle's resources")
  add_dependencies(ovinta ovinta_resources)
endfunction()

# One test binary per folder of tests/, every *_test.cpp in it, discovered by CTest.
function(ovinta_test_binary folder)
  cmake_parse_arguments(ARG "" "LABEL" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "${folder}_tests")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ovinta_test_support)
  set(label ${folder})
  if(ARG_LABEL)
    set(label ${ARG_LABEL})
  endif()
  # The ThreadSanitizer run builds only what it runs.
  if(label STREQUAL "tsan")
    if(NOT TARGET tsan_tests)
      add_custom_target(tsan_tests)
    endif()
    add_dependencies(tsan_tests ${target})
  endif()
  gtest_discover_tests(${target}
    PROPERTIES LABELS "${label}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()
