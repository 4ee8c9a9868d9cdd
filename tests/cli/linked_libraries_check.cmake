# Checks that sumwick-sheet loads neither Qt's widget nor its printing library, directly or
# through another library: writing a file needs neither, and they cost its every run memory.
#   cmake -DTOOL=<sumwick-sheet> -P linked_libraries_check.cmake
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${TOOL}"
  RESOLVED_DEPENDENCIES_VAR resolved
  UNRESOLVED_DEPENDENCIES_VAR unresolved)
list(LENGTH resolved count)
if(count LESS 3)
  message(FATAL_ERROR "too few libraries read from ${TOOL}: ${resolved}")
endif()
foreach(library IN LISTS resolved unresolved)
  get_filename_component(name "${library}" NAME)
  if(name MATCHES "^libQt6(Widgets|PrintSupport)\\.")
    message(FATAL_ERROR "${TOOL} loads ${name}")
  endif()
endforeach()
