# velto_library(NAME [DOMAIN] DEPS...): a shared library of every .cpp in the current
# folder. Files are globbed so that adding a domain class or a screen needs no edit here.
# Shared, so that each test program and benchmark links only its own objects against
# the libraries instead of copying every library (and its debug information) again.
# The sources are compiled in unity batches (velto_unity_batches below); a file
# that cannot share a batch is listed in NO_UNITY.
# DOMAIN marks a library without widgets: it must not link QtWidgets, and the folder
# cmake/nowidgets comes first on its include path so that any QtWidgets header
# included there (directly or through another header) fails the build. Domain
# libraries hold no QObject classes, so they skip moc.
function(velto_library name)
  cmake_parse_arguments(V "DOMAIN" "" "DEPS;NO_UNITY" ${ARGN})
  file(GLOB _cpp CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _h CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(VELTO_FAST_BUILD)
    velto_unity_batches(${name} _cpp "${V_NO_UNITY}")
  endif()
  add_library(${name} SHARED ${_cpp} ${_h})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${V_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  # Every symbol a library uses must come from itself or the libraries it names.
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  if(V_DOMAIN)
    velto_forbid_widgets(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# Replaces the .cpp files in LIST_VAR by unity batches of six, written into the build
# folder, each including its files by their path below the source tree (found through
# the source tree on the include path). CMake's own unity files name the files by
# absolute path, so every clone in another folder compiled them anew; these read the
# same in every clone, and ccache serves them across clones. Files named in SKIP
# (their file-local helpers clash with a neighbour's) stay files of their own.
# A batch file is rewritten only when its list changes.
function(velto_unity_batches name list_var skip)
  set(_out)
  set(_content "")
  set(_n 0)
  set(_batch 0)
  foreach(_f ${${list_var}})
    get_filename_component(_b ${_f} NAME)
    if(_b IN_LIST skip)
      list(APPEND _out ${_f})
      continue()
    endif()
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_f})
    string(APPEND _content "#include \"${_rel}\"\n")
    math(EXPR _n "${_n} + 1")
    if(_n EQUAL 6)
      set(_file ${CMAKE_CURRENT_BINARY_DIR}/unity/${name}_${_batch}.cpp)
      file(CONFIGURE OUTPUT ${_file} CONTENT "${_content}")
      list(APPEND _out ${_file})
      math(EXPR _batch "${_batch} + 1")
      set(_content "")
      set(_n 0)
    endif()
  endforeach()
  if(_n GREATER 0)
    set(_file ${CMAKE_CURRENT_BINARY_DIR}/unity/${name}_${_batch}.cpp)
    file(CONFIGURE OUTPUT ${_file} CONTENT "${_content}")
    list(APPEND _out ${_file})
  endif()
  set(${list_var} ${_out} PARENT_SCOPE)
endfunction()

function(velto_forbid_widgets target)
  target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/nowidgets)
endfunction()

# velto_tests(FOLDER LIBS...): one test executable per tst_*.cpp in FOLDER.
function(velto_tests folder)
  cmake_parse_arguments(V "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tst_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_n ${_t} NAME_WE)
    add_executable(${_n} ${_t})
    # The test code itself is not where the tests spend their time, so it is compiled
    # unoptimised (a quarter less compile time); the libraries under test keep theirs.
    target_compile_options(${_n} PRIVATE -O0)
    target_link_libraries(${_n} PRIVATE velto_testsupport ${V_LIBS} Qt6::Test)
    set_target_properties(${_n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${folder}/${_n} COMMAND ${_n})
    set_tests_properties(${folder}/${_n} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELTO_SOURCE_DIR=${CMAKE_SOURCE_DIR}" TIMEOUT 600)
  endforeach()
endfunction()

# velto_check_layers(): the trade subsystems' layering (cmake/layers.cmake) is checked
# whenever one of their files changes, before the shared documents library builds,
# so a crossing include fails the build naming the file, the line and the include.
function(velto_check_layers)
  set(_globs)
  foreach(_d documents sales purchase labour subcontract production)
    list(APPEND _globs ${CMAKE_SOURCE_DIR}/${_d}/*.h ${CMAKE_SOURCE_DIR}/${_d}/*.cpp)
  endforeach()
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${_globs})
  set(_stamp ${CMAKE_BINARY_DIR}/velto_layers.stamp)
  add_custom_command(OUTPUT ${_stamp}
                     COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/layers.cmake
                     COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
                     DEPENDS ${_files} ${CMAKE_SOURCE_DIR}/cmake/layers.cmake
                     COMMENT "Checking that the trade subsystems include nothing of each other"
                     VERBATIM)
  add_custom_target(velto_layers ALL DEPENDS ${_stamp})
  add_dependencies(velto_documents velto_layers)
endfunction()
