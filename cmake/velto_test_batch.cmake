# cmake -DOUT=batch.cpp -DSOURCE_DIR=... -DFILES=tests/core/tst_a.cpp,... [-DPRELUDE=header] -P velto_test_batch.cmake
# Writes the batch file that compiles several test files of one folder together
# (velto_tests). Each test file goes into a namespace of its own, so that its
# file-local helpers never clash with a neighbour's: the headers every file includes
# are included first, outside the namespaces (the files' own includes then add
# nothing), and so are their metatype declarations, which must be global. A file
# that calls its helpers through a leading "::" stays out of the batches (velto_tests).
# Run at build time whenever a test file changes, so a new #include is picked up.
string(REPLACE "," ";" FILES "${FILES}")
set(_head "")
set(_types "")
set(_body "")
foreach(_rel ${FILES})
  set(_path ${SOURCE_DIR}/${_rel})
  get_filename_component(_dir ${_rel} DIRECTORY)
  get_filename_component(_name ${_rel} NAME_WE)
  file(STRINGS ${_path} _lines REGEX "^[ \t]*#[ \t]*include[ \t]|^Q_DECLARE_METATYPE")
  foreach(_l ${_lines})
    if(_l MATCHES "\\.moc\"")
      continue()
    endif()
    if(_l MATCHES "^Q_DECLARE_METATYPE")
      string(FIND "${_types}" "${_l}\n" _at)
      if(_at EQUAL -1)
        string(APPEND _types "${_l}\n")
      endif()
      continue()
    endif()
    # A header beside the test file is named by its path below the source tree.
    if(_l MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\"")
      set(_h ${CMAKE_MATCH_1})
      if(EXISTS ${SOURCE_DIR}/${_dir}/${_h})
        set(_l "#include \"${_dir}/${_h}\"")
      endif()
    endif()
    string(FIND "${_head}" "${_l}\n" _at)
    if(_at EQUAL -1)
      string(APPEND _head "${_l}\n")
    endif()
  endforeach()
  string(APPEND _body "namespace velto_${_name} {\n#define VELTO_TEST_FILE \"${_name}\"\n"
                      "#include \"${_rel}\"\n#undef VELTO_TEST_FILE\n}\n")
endforeach()
# PRELUDE is the header that comes first (the benchmarks' batches name their own).
if(NOT PRELUDE)
  set(PRELUDE tests/support/testmain.h)
endif()
set(_content "// Written by cmake/velto_test_batch.cmake: do not edit.\n#include \"${PRELUDE}\"\n")
string(APPEND _content "${_head}${_types}#undef Q_DECLARE_METATYPE\n#define Q_DECLARE_METATYPE(...)\n${_body}")
set(_old "")
if(EXISTS ${OUT})
  file(READ ${OUT} _old)
endif()
if(NOT _old STREQUAL _content)
  file(WRITE ${OUT} "${_content}")
endif()
