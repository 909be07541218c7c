# Fails when a file includes from a layer above its own, or when a core folder includes Qt.
# Run as: cmake -DSOURCE_DIR=<top of the tree> -P LayerTest.cmake
#
# Ranks, lowest first: the layers of cmake/Layers.cmake, then the programs (tools/), then what
# stands on everything (tests/, bench/, fuzz/). A file may include from its own rank and below.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
include(${SOURCE_DIR}/cmake/Layers.cmake)

set(ranked ${QUELT_LAYERS} tools top)
set(top_folders tests bench fuzz)
# Folders that build without Qt.
set(qt_free ${QUELT_CORE_LAYERS} fuzz)

function(rank_of folder out)
  if(folder IN_LIST top_folders)
    set(folder top)
  endif()
  list(FIND ranked ${folder} rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(folder ${QUELT_LAYERS} tools ${top_folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  rank_of(${folder} own_rank)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp
       ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.cc)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*" "\\1\\2" target "${line}")
      string(SUBSTRING "${target}" 0 1 bracket)
      string(SUBSTRING "${target}" 1 -1 path)
      if(bracket STREQUAL "<")
        if(folder IN_LIST qt_free AND path MATCHES "^(Q|Qt[A-Za-z]*/|q[a-z0-9_]+\\.h$)")
          list(APPEND faults "${file}: Qt header <${path}> in a folder that builds without Qt")
        endif()
        continue()
      endif()
      if(path MATCHES "(^|/)\\.\\.(/|$)")
        list(APPEND faults "${file}: \"${path}\" reaches out of its folder (name the folder instead)")
        continue()
      endif()
      if(NOT path MATCHES "/")
        continue() # beside the including file
      endif()
      string(REGEX REPLACE "/.*" "" included_folder "${path}")
      rank_of(${included_folder} included_rank)
      if(included_rank EQUAL -1)
        continue() # not one of ours
      endif()
      if(included_rank GREATER own_rank)
        list(APPEND faults "${file}: includes \"${path}\" from ${included_folder}/, a layer above ${folder}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layer faults:\n  ${text}")
endif()
message(STATUS "Layers in order: ${ranked}")
