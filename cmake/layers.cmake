# The layering of the trade subsystems, checked over the source tree:
#   cmake -DROOT=<source tree> -P cmake/layers.cmake
# sales/, purchase/, labour/, subcontract/ and production/ (with their screens)
# include nothing from each other: what they share lives in documents/ and
# documents/screens, which include none of them. Every offending include is
# listed with its file and line, and the run fails.
if(NOT ROOT)
  message(FATAL_ERROR "layers.cmake: ROOT is not set")
endif()

set(_trade sales purchase labour subcontract production)
set(_offences "")

# Lists in _offences every include in the files below FOLDER that names one of
# the FORBIDDEN folders (a path from the source root, or one climbing to it).
function(_velto_check_folder folder forbidden)
  if(NOT IS_DIRECTORY ${ROOT}/${folder})
    return()
  endif()
  file(GLOB_RECURSE _files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(JOIN forbidden "|" _alt)
  foreach(_f ${_files})
    file(STRINGS ${_f} _lines)
    set(_n 0)
    foreach(_line IN LISTS _lines)
      math(EXPR _n "${_n} + 1")
      if(_line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]((\\.\\./)*(${_alt})/[^\">]*)[\">]")
        file(RELATIVE_PATH _rel ${ROOT} ${_f})
        list(APPEND _offences "${_rel}:${_n}: includes \"${CMAKE_MATCH_1}\"")
      endif()
    endforeach()
  endforeach()
  set(_offences "${_offences}" PARENT_SCOPE)
endfunction()

foreach(_folder ${_trade})
  set(_others ${_trade})
  list(REMOVE_ITEM _others ${_folder})
  _velto_check_folder(${_folder} "${_others}")
endforeach()
_velto_check_folder(documents "${_trade}")

if(_offences)
  list(JOIN _offences "\n  " _text)
  message(FATAL_ERROR "Layering broken:\n  ${_text}\n"
          "sales/, purchase/, labour/, subcontract/ and production/ include nothing from each other, "
          "and documents/ includes none of them: move what they share into documents/ (or core/).")
endif()
