# Resources of lumora. Include this file from the directory that defines the program's target
# and add ${LUMORA_RESOURCES} to its sources.
set(LUMORA_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/lumora.rc)
# windres does not track the files that the script includes or names.
set_source_files_properties(${LUMORA_RESOURCES} PROPERTIES OBJECT_DEPENDS
  "${CMAKE_CURRENT_LIST_DIR}/resource.h;${CMAKE_CURRENT_LIST_DIR}/res/lumora.ico;${CMAKE_CURRENT_LIST_DIR}/res/lumora.manifest")
