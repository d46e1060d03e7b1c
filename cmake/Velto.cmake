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
    set(_moc ON)
    if(V_DOMAIN)
      set(_moc OFF)
    endif()
    velto_unity_batches(${name} _cpp "${V_NO_UNITY}" ${_moc})
  endif()
  add_library(${name} SHARED ${_cpp} ${_h})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${V_DEPS})
  # In a unity batch GCC takes the included .cpp files for headers: its warning about
  # a class whose member has a file-local type says nothing here.
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
                                         -Wno-subobject-linkage)
  # Every symbol a library uses must come from itself or the libraries it names.
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  if(V_DOMAIN)
    velto_forbid_widgets(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  else()
    velto_light_moc(${name})
  endif()
endfunction()

# Replaces the .cpp files in LIST_VAR by unity batches of up to VELTO_UNITY_SIZE
# files, written into the build folder, each including its files by their path below
# the source tree (found through the source tree on the include path). CMake's own
# unity files name the files by absolute path, so every clone in another folder
# compiled them anew; these read the same in every clone, and ccache serves them
# across clones. Two files whose file-local helpers share a name (velto_local_names)
# never go into one batch. A file whose clash that reading misses is named in SKIP
# and stays a file of its own. A batch file is rewritten only when its list changes.
# With MOC on, a file's header that declares a QObject class has its moc output
# included after the file, so automoc leaves it out of the target's
# mocs_compilation.cpp, which would parse Qt's headers once more.
function(velto_unity_batches name list_var skip moc)
  set(_out)
  set(_count 0)
  foreach(_f ${${list_var}})
    get_filename_component(_b ${_f} NAME)
    if(_b IN_LIST skip)
      list(APPEND _out ${_f})
      continue()
    endif()
    velto_local_names(${_f} _names)
    # The batches follow the files' names: an edit that adds one configures again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_f})
    # The first batch with room whose files share no name with this one.
    set(_at -1)
    set(_i 0)
    while(_i LESS _count)
      if(_size_${_i} LESS VELTO_UNITY_SIZE)
        set(_clash OFF)
        foreach(_nm ${_names})
          if(_nm IN_LIST _names_${_i})
            set(_clash ON)
            break()
          endif()
        endforeach()
        if(NOT _clash)
          set(_at ${_i})
          break()
        endif()
      endif()
      math(EXPR _i "${_i} + 1")
    endwhile()
    if(_at EQUAL -1)
      set(_at ${_count})
      set(_files_${_at})
      set(_names_${_at})
      set(_size_${_at} 0)
      math(EXPR _count "${_count} + 1")
    endif()
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_f})
    list(APPEND _files_${_at} ${_rel})
    list(APPEND _names_${_at} ${_names})
    math(EXPR _size_${_at} "${_size_${_at}} + 1")
    if(moc)
      string(REGEX REPLACE "\\.cpp$" ".h" _h ${_f})
      if(EXISTS ${_h})
        file(STRINGS ${_h} _qobject REGEX "^[ \t]*Q_(OBJECT|GADGET)")
        if(_qobject)
          get_filename_component(_dir ${_rel} DIRECTORY)
          get_filename_component(_base ${_f} NAME_WE)
          list(APPEND _files_${_at} ${_dir}/moc_${_base}.cpp)
        endif()
      endif()
    endif()
  endforeach()
  set(_i 0)
  while(_i LESS _count)
    set(_content "")
    foreach(_rel ${_files_${_i}})
      string(APPEND _content "#include \"${_rel}\"\n")
    endforeach()
    set(_file ${CMAKE_CURRENT_BINARY_DIR}/unity/${name}_${_i}.cpp)
    file(CONFIGURE OUTPUT ${_file} CONTENT "${_content}")
    list(APPEND _out ${_file})
    math(EXPR _i "${_i} + 1")
  endwhile()
  set(${list_var} ${_out} PARENT_SCOPE)
endfunction()

# velto_local_names(FILE OUT_VAR): the names FILE defines at its outermost level
# (lines that start in the first column): functions, constants and variables, types,
# aliases and macros, but not the members of classes (Class::name). Read by pattern,
# not parsed, and on the safe side: a name that is only declared there counts too,
# which at worst keeps two files apart that could have shared a batch.
function(velto_local_names file out_var)
  set(_id "[A-Za-z_][A-Za-z0-9_]*")
  file(STRINGS ${file} _lines REGEX "^(#[ \t]*define|[A-Za-z_])")
  set(_names)
  foreach(_l IN LISTS _lines)
    if(_l MATCHES "^(namespace|using[ \t]+namespace|template|extern)[ \t]")
      continue()
    elseif(_l MATCHES "^#[ \t]*define[ \t]+(${_id})")
      list(APPEND _names ${CMAKE_MATCH_1})
    elseif(_l MATCHES "^(struct|class|union|enum|enum[ \t]+class)[ \t]+(${_id})[^;]*$")
      list(APPEND _names ${CMAKE_MATCH_2})
    elseif(_l MATCHES "^using[ \t]+(${_id})[ \t]*=")
      list(APPEND _names ${CMAKE_MATCH_1})
    elseif(_l MATCHES "^using[ \t]")
      continue()
    elseif(_l MATCHES "^[^=(;/\"]*[ *&](${_id})[ \t]*(\\(|=|\\[|{|;)")
      list(APPEND _names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _names)
  set(${out_var} ${_names} PARENT_SCOPE)
endfunction()

# velto_light_moc(TARGET): the target's automoc runs moc through cmake/moc-light.in,
# which leaves out the include paths (see there). Used for the project's own
# libraries and test programs, whose classes it has been checked on.
function(velto_light_moc target)
  if(NOT VELTO_FAST_BUILD)
    return()
  endif()
  set(_wrapper ${CMAKE_BINARY_DIR}/moc-light)
  get_target_property(VELTO_REAL_MOC Qt6::moc IMPORTED_LOCATION)
  if(NOT VELTO_REAL_MOC)
    get_target_property(VELTO_REAL_MOC Qt6::moc IMPORTED_LOCATION_RELEASE)
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-light.in ${_wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${_wrapper})
endfunction()

function(velto_forbid_widgets target)
  target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/nowidgets)
endfunction()

# velto_tests(FOLDER LIBS... [NO_UNITY files...] [OWN_PROGRAM names...]): the test
# files FOLDER/tst_*.cpp are built into one program, tests_FOLDER, compiled in
# unity batches (one link and one moc step per folder instead of one per file);
# ctest still has one entry per file, FOLDER/tst_x, which runs `tests_FOLDER tst_x`.
# A file's QTEST_MAIN registers its class instead of defining main()
# (tests/support/testmain.h), and each file is compiled inside a namespace of its own
# (cmake/velto_test_batch.cmake), so a new tst_*.cpp joins without any edit. A file
# that still cannot share a batch goes under NO_UNITY (a batch of its own, in the
# folder's program). A file that defines its own main(), calls a helper through a
# leading "::", or is named under
# OWN_PROGRAM (it needs compile definitions or dependencies of its own, set on the
# target tst_x), stays a program of its own.
function(velto_tests folder)
  cmake_parse_arguments(V "" "" "LIBS;NO_UNITY;OWN_PROGRAM" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tst_*.cpp)
  set(_env "QT_QPA_PLATFORM=offscreen;VELTO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  # The tests' scratch year databases go to a folder in memory where the machine has
  # one: SQLite waits for the disk at every commit, and on a disk busy with a build
  # that wait was nine tenths of a test's time.
  if(IS_DIRECTORY /dev/shm)
    list(APPEND _env TMPDIR=/dev/shm)
  endif()
  set(_grouped)
  foreach(_t ${_tests})
    get_filename_component(_n ${_t} NAME_WE)
    file(STRINGS ${_t} _mains REGEX "^[ \t]*QTEST_(GUILESS_|APPLESS_)?MAIN[ \t]*\\(")
    # A call of a file-level helper through "::" finds nothing inside the file's
    # namespace in a batch: such a file stays a program of its own.
    file(STRINGS ${_t} _global REGEX "(^|[^A-Za-z0-9_:>])::[a-z][A-Za-z0-9_]*[ \t]*\\(")
    if(_mains AND NOT _global AND NOT _n IN_LIST V_OWN_PROGRAM)
      list(APPEND _grouped ${_t})
      continue()
    endif()
    add_executable(${_n} ${_t})
    # The test code itself is not where the tests spend their time, so it is compiled
    # unoptimised (a quarter less compile time); the libraries under test keep theirs.
    target_compile_options(${_n} PRIVATE -O0)
    target_link_libraries(${_n} PRIVATE velto_testsupport ${V_LIBS} Qt6::Test)
    set_target_properties(${_n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${folder}/${_n} COMMAND ${_n})
    set_tests_properties(${folder}/${_n} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
  endforeach()
  if(NOT _grouped)
    return()
  endif()
  set(_prog tests_${folder})
  set(_batches)
  set(_files)
  set(_alone)
  foreach(_t ${_grouped})
    get_filename_component(_b ${_t} NAME)
    if(_b IN_LIST V_NO_UNITY)
      list(APPEND _alone ${_t})
    else()
      list(APPEND _files ${_t})
    endif()
  endforeach()
  set(_groups)
  set(_current)
  foreach(_t ${_files})
    list(APPEND _current ${_t})
    list(LENGTH _current _len)
    if(_len EQUAL VELTO_TEST_UNITY_SIZE)
      string(REPLACE ";" "|" _g "${_current}")
      list(APPEND _groups ${_g})
      set(_current)
    endif()
  endforeach()
  if(_current)
    string(REPLACE ";" "|" _g "${_current}")
    list(APPEND _groups ${_g})
  endif()
  foreach(_t ${_alone})
    list(APPEND _groups ${_t})
  endforeach()
  set(_i 0)
  foreach(_g ${_groups})
    string(REPLACE "|" ";" _members "${_g}")
    set(_rels "")
    foreach(_t ${_members})
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_t})
      if(_rels)
        string(APPEND _rels ",")
      endif()
      string(APPEND _rels ${_rel})
    endforeach()
    set(_out ${CMAKE_CURRENT_BINARY_DIR}/unity/${_prog}_${_i}.cpp)
    add_custom_command(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -DOUT=${_out} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DFILES=${_rels}"
              -P ${CMAKE_SOURCE_DIR}/cmake/velto_test_batch.cmake
      DEPENDS ${_members} ${CMAKE_SOURCE_DIR}/cmake/velto_test_batch.cmake
      VERBATIM)
    set_source_files_properties(${_out} PROPERTIES SKIP_AUTOGEN ON)
    list(APPEND _batches ${_out})
    math(EXPR _i "${_i} + 1")
  endforeach()
  # The test files themselves are compiled through the batches; listed here only so
  # that automoc makes the tst_x.moc each of them includes.
  set_source_files_properties(${_grouped} PROPERTIES HEADER_FILE_ONLY ON)
  add_executable(${_prog} ${_batches} ${_grouped})
  # Automoc reruns only when a file it already knew changes: a test file added to the
  # folder would never get its tst_x.moc in a build folder configured before it. When
  # the folder's list of files changes, its stamp goes and automoc runs again.
  set(_list_file ${CMAKE_CURRENT_BINARY_DIR}/${_prog}_files.txt)
  set(_known "")
  if(EXISTS ${_list_file})
    file(READ ${_list_file} _known)
  endif()
  if(NOT _known STREQUAL "${_grouped}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${_prog}_autogen/timestamp)
    file(WRITE ${_list_file} "${_grouped}")
  endif()
  # A test class sits in a named namespace of an included file, which GCC takes for a
  # header: its warning about members of file-local types says nothing here.
  target_compile_options(${_prog} PRIVATE -O0 -Wno-subobject-linkage)
  velto_light_moc(${_prog})
  target_link_libraries(${_prog} PRIVATE velto_testmain velto_testsupport ${V_LIBS} Qt6::Test)
  set_target_properties(${_prog} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  foreach(_t ${_grouped})
    get_filename_component(_n ${_t} NAME_WE)
    add_test(NAME ${folder}/${_n} COMMAND ${_prog} ${_n})
    set_tests_properties(${folder}/${_n} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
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
