# What the floor list of cmake/Layers.cmake means, for the build (CMakeLists.txt) and for the check
# of the includes (cmake/CheckLayers.cmake) alike.

# Where floors may be; code anywhere else under these folders belongs to no floor.
set(CB_FLOOR_AREAS engine app layouts main)
# The files that are code.
set(CB_CODE_PATTERNS *.h *.hpp *.inl *.c *.cc *.cpp)
set(CB_HEADER_PATTERNS *.h *.hpp *.inl)

macro(crayonbox_floor folder library)
  cmake_parse_arguments(_floor "" "" "BELOW" ${ARGN})
  list(APPEND CB_FLOORS ${folder})
  set(CB_FLOOR_LIBRARY_${folder} ${library})
  set(CB_FLOOR_BELOW_${folder} ${_floor_BELOW})
endmacro()

macro(crayonbox_floor_headers folder)
  set(CB_FLOOR_HEADERS_${folder} ${ARGN})
  set(CB_FLOOR_HAS_HEADER_RULE_${folder} TRUE)
endmacro()

macro(crayonbox_floor_names folder)
  set(CB_FLOOR_NAMES_${folder} ${ARGN})
endmacro()

# The floors `folder` may see: its own and those its names below stand for, in list order.
function(crayonbox_floor_visible folder out)
  set(visible ${folder})
  foreach(name IN LISTS CB_FLOOR_BELOW_${folder})
    if(name IN_LIST CB_FLOORS)
      list(APPEND visible ${name})
    else()
      foreach(floor IN LISTS CB_FLOORS)
        if(floor MATCHES "^${name}/")
          list(APPEND visible ${floor})
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set(${out} ${visible} PARENT_SCOPE)
endfunction()

# The code files under the floor areas of `root`, relative to it.
function(crayonbox_code_files root out)
  set(globs "")
  foreach(area IN LISTS CB_FLOOR_AREAS)
    foreach(pattern IN LISTS CB_CODE_PATTERNS)
      list(APPEND globs ${root}/${area}/${pattern})
    endforeach()
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${root} ${globs})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# One line for each folder that holds code but is no floor (empty when every one is).
function(crayonbox_unlisted_folders root out)
  crayonbox_code_files(${root} files)
  set(lines "")
  set(seen "")
  foreach(file IN LISTS files)
    get_filename_component(dir ${file} DIRECTORY)
    if(NOT dir)
      set(dir ".")
    endif()
    if(dir IN_LIST CB_FLOORS OR dir IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dir})
    string(APPEND lines "  ${dir}/ (${file}) is no floor: give it one in cmake/Layers.cmake\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Makes `dir` the include tree of `floor`: every header of every floor at its path from the source
# root, a link to the file for the floors `floor` may see and an #error naming them for the rest,
# so that an include against the floors fails in the compiler with the reason.
function(crayonbox_floor_include_tree root floor dir)
  crayonbox_floor_visible(${floor} visible)
  string(REPLACE ";" " " allowed "${visible}")
  file(REMOVE_RECURSE ${dir})
  foreach(other IN LISTS CB_FLOORS)
    set(globs "")
    foreach(pattern IN LISTS CB_HEADER_PATTERNS)
      list(APPEND globs ${root}/${other}/${pattern})
    endforeach()
    file(GLOB headers RELATIVE ${root} ${globs})
    file(MAKE_DIRECTORY ${dir}/${other})
    foreach(header IN LISTS headers)
      if(other IN_LIST visible)
        file(CREATE_LINK ${root}/${header} ${dir}/${header} SYMBOLIC)
      else()
        file(WRITE ${dir}/${header}
             "#error \"${header} is not on the floors of ${floor}, which may include: ${allowed} (cmake/Layers.cmake)\"\n")
      endif()
    endforeach()
  endforeach()
endfunction()
