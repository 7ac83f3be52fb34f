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

# One library per folder of the order, bottom up: ovinta_<folder> for the logic, linking the
# folders before it, and ovinta_<folder>_views over it and the views before it. ovinta_logic and
# ovinta_views gather them all for the composition root, the tests and the benchmarks.
function(ovinta_layers)
  set(below)
  set(views_below)
  foreach(layer ${ARGN})
    if(layer STREQUAL "runtime")
      ovinta_library(ovinta_runtime DIRS src/runtime LINK Qt6::Core)
    elseif(layer STREQUAL "platform")
      ovinta_library(ovinta_platform DIRS src/platform LINK ${below} Qt6::Gui)
    else()
      ovinta_library(ovinta_${layer} DIRS src/${layer} LINK ${below} Qt6::Gui Qt6::Svg Qt6::Network)
      ovinta_library(ovinta_${layer}_views DIRS src/${layer}/views
        LINK ovinta_${layer} ${views_below} Qt6::Widgets Qt6::Svg Qt6::OpenGL Qt6::OpenGLWidgets)
      list(APPEND views_below ovinta_${layer}_views)
    endif()
    list(APPEND below ovinta_${layer})
  endforeach()
  add_library(ovinta_logic INTERFACE)
  target_link_libraries(ovinta_logic INTERFACE ${below})
  add_library(ovinta_views INTERFACE)
  target_link_libraries(ovinta_views INTERFACE ${views_below})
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
  # The media module, where the program looks for it.
  add_library(ovinta_media MODULE)
  target_link_libraries(ovinta_media PRIVATE ovinta_host_media)
  set_target_properties(ovinta_media PROPERTIES OUTPUT_NAME ovinta-media LIBRARY_OUTPUT_DIRECTORY ${bundle}/PlugIns)
  # Everything it uses must come from its own libraries (the sanitizers' runtimes live in the
  # program).
  if(NOT OVINTA_SANITIZE AND NOT OVINTA_TSAN AND NOT OVINTA_FUZZ)
    target_link_options(ovinta_media PRIVATE -Wl,--no-undefined)
  endif()
  add_dependencies(ovinta ovinta_media)
endfunction()

# One test binary per folder of tests/, every *_test.cpp in it, discovered by CTest. PLATFORM
# names the Qt platform its tests run on (offscreen unless told; xcb needs the X server that
# scripts/test starts).
function(ovinta_test_binary folder)
  cmake_parse_arguments(ARG "" "LABEL;PLATFORM" "" ${ARGN})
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
  set(platform offscreen)
  set(lock "")
  if(ARG_PLATFORM)
    set(platform ${ARG_PLATFORM})
  endif()
  # The X server refuses connections now and then when many clients arrive at once under load;
  # its tests take their turns.
  if(platform STREQUAL "xcb")
    set(lock RESOURCE_LOCK x_server)
  endif()
  gtest_discover_tests(${target}
    PROPERTIES LABELS "${label}" ENVIRONMENT "QT_QPA_PLATFORM=${platform}" ${lock}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()
