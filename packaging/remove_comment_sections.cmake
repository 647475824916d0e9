# Run by CPack on the staged package tree: removes the .comment and .note
# sections from every program in usr/bin, which strip leaves in place.
find_program(OBJCOPY objcopy REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(count 0)
foreach(file IN LISTS staged)
  if(NOT file MATCHES "/usr/bin/[^/]+$")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND ${OBJCOPY} --remove-section=.comment --remove-section=.note
                            "${file}" COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR count "${count} + 1")
  endif()
endforeach()
# A staged tree laid out otherwise would ship the sections silently.
if(count EQUAL 0)
  message(FATAL_ERROR "no program found below ${CPACK_TEMPORARY_DIRECTORY}")
endif()
