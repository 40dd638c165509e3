# cmake -DROOT=<source dir> -DSTAMP=<file> -P CheckLayers.cmake
# Fails when a file includes a folder its own folder may not reach (rules in Layers.cmake).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# "folder:a b c" into `folder` and the list `allowed`.
macro(split_rule rule)
  string(FIND "${rule}" ":" colon)
  string(SUBSTRING "${rule}" 0 ${colon} folder)
  math(EXPR start "${colon} + 1")
  string(SUBSTRING "${rule}" ${start} -1 allowed)
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
endmacro()

set(rule_folders "")
foreach(rule IN LISTS CB_LAYER_RULES)
  split_rule("${rule}")
  list(APPEND rule_folders ${folder})
  set(allowed_${folder} ${folder} ${allowed})
endforeach()
foreach(rule IN LISTS CB_HEADER_RULES)
  split_rule("${rule}")
  set(header_allowed_${folder} ${allowed})
  set(header_rule_${folder} TRUE)
endforeach()

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/engine/*.inl
  ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/layouts/*.h ${ROOT}/layouts/*.cpp
  ${ROOT}/main/*.h ${ROOT}/main/*.cpp)

set(errors "")
foreach(file IN LISTS files)
  # The nearest listed folder that holds the file.
  get_filename_component(dir ${file} DIRECTORY)
  set(owner "")
  while(dir)
    if(dir IN_LIST rule_folders)
      set(owner ${dir})
      break()
    endif()
    get_filename_component(dir ${dir} DIRECTORY)
  endwhile()
  if(NOT owner)
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
    if(NOT target MATCHES "/")
      continue()  # beside the including file
    endif()
    get_filename_component(target_dir ${target} DIRECTORY)
    set(ok FALSE)
    foreach(allowed IN LISTS allowed_${owner})
      if(allowed MATCHES "/=$")
        # "folder/=": the files of that folder itself, not its sub-folders.
        string(REGEX REPLACE "/=$" "" allowed "${allowed}")
        if(target_dir STREQUAL allowed)
          set(ok TRUE)
        endif()
      elseif(target_dir STREQUAL allowed OR target_dir MATCHES "^${allowed}/")
        set(ok TRUE)
      endif()
      if(ok)
        break()
      endif()
    endforeach()
    # A header of a folder with a header rule reaches below only the files that rule names.
    if(ok AND header_rule_${owner} AND file MATCHES "\\.h$" AND NOT target_dir STREQUAL owner
       AND NOT target IN_LIST header_allowed_${owner})
      string(APPEND errors "  ${file}: #include \"${target}\" (headers of ${owner} may include only: ${header_allowed_${owner}})\n")
      continue()
    endif()
    if(NOT ok)
      string(APPEND errors "  ${file}: #include \"${target}\" (${owner} may include: ${allowed_${owner}})\n")
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes against the floors of the house (cmake/Layers.cmake):\n${errors}")
endif()
file(TOUCH ${STAMP})
