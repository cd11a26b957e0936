# Gives a library an include root of its own that holds one link, `name`, to
# the library's source folder: its users include "name/..." and reach no other
# folder of the source tree through it, so an include against the layering
# fails to compile. A name may hold a slash ("swift/reading"): the link then
# sits in a folder of that name's parent inside the root.
function(mt102_include_root target name)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  cmake_path(GET name PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
