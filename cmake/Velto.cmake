# velto_library(NAME [DOMAIN] DEPS...): a shared library of every .cpp in the current
# folder. Files are globbed so that adding a domain class or a screen needs no edit here.
# Shared, so that each test program and benchmark links only its own objects against
# the libraries instead of copying every library (and its debug information) again.
# The sources are compiled in unity batches (see the top-level CMakeLists.txt); a file
# that cannot share a batch is listed in NO_UNITY.
# DOMAIN marks a library without widgets: it must not link QtWidgets, and the folder
# cmake/nowidgets comes first on its include path so that any QtWidgets header
# included there (directly or through another header) fails the build. Domain
# libraries hold no QObject classes, so they skip moc.
function(velto_library name)
  cmake_parse_arguments(V "DOMAIN" "" "DEPS;NO_UNITY" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} SHARED ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${V_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  # Every symbol a library uses must come from itself or the libraries it names.
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  if(V_NO_UNITY)
    list(TRANSFORM V_NO_UNITY PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_source_files_properties(${V_NO_UNITY} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(V_DOMAIN)
    velto_forbid_widgets(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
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
    # One file per program: nothing to batch. The test code itself is not where the
    # tests spend their time, so it is compiled unoptimised (a quarter less compile
    # time); the libraries under test keep their optimisation.
    set_target_properties(${_n} PROPERTIES UNITY_BUILD OFF)
    target_compile_options(${_n} PRIVATE -O0)
    target_link_libraries(${_n} PRIVATE velto_testsupport ${V_LIBS} Qt6::Test)
    set_target_properties(${_n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${folder}/${_n} COMMAND ${_n})
    set_tests_properties(${folder}/${_n} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELTO_SOURCE_DIR=${CMAKE_SOURCE_DIR}" TIMEOUT 600)
  endforeach()
endfunction()
