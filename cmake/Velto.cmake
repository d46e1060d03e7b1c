# velto_library(NAME [DOMAIN] DEPS...): a library of every .cpp in the current folder.
# Files are globbed so that adding a domain class or a screen needs no edit here.
# DOMAIN marks a library without widgets: it must not link QtWidgets, and the folder
# cmake/nowidgets comes first on its include path so that any QtWidgets header
# included there (directly or through another header) fails the build.
function(velto_library name)
  cmake_parse_arguments(V "DOMAIN" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${V_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  if(V_DOMAIN)
    velto_forbid_widgets(${name})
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
    target_link_libraries(${_n} PRIVATE velto_testsupport ${V_LIBS} Qt6::Test)
    set_target_properties(${_n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${folder}/${_n} COMMAND ${_n})
    set_tests_properties(${folder}/${_n} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELTO_SOURCE_DIR=${CMAKE_SOURCE_DIR}" TIMEOUT 600)
  endforeach()
endfunction()
