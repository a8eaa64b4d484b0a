# vantora_library(NAME FOLDER_COMMENT DEPENDENCIES...)
# One library per folder: every .cpp under the calling folder (recursively)
# is part of it; a folder with no sources yet is an interface library, so the
# targets that link it keep building.
function(vantora_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
