# Resources of zel32. Include this file from the directory that defines the program's target
# and add ${ZEL32_RESOURCES} to its sources.
set(ZEL32_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/zel32.rc)
# windres does not track the files that the script includes or names.
set_source_files_properties(${ZEL32_RESOURCES} PROPERTIES OBJECT_DEPENDS
  "${CMAKE_CURRENT_LIST_DIR}/resource.h;${CMAKE_CURRENT_LIST_DIR}/res/zel32.ico;${CMAKE_CURRENT_LIST_DIR}/res/zel32.manifest")
