# Turns the page scripts of site/ into a C++ source: one function per file that
# returns the file's text as it stands.
# Usage: cmake -DOUTPUT=<file.cpp> -DSCRIPTS=<function=file.js|...> [-DHEADER=<dir/name.h>]
#              [-DNAMESPACE=<a::b>] -P embed_scripts.cmake
# ("|" between the entries: a ";" would not survive the build tool's command line)
# HEADER and NAMESPACE default to the analyzer's site_scripts.h; the chronicle's
# pages embed the same files under their own.
if(NOT HEADER)
  set(HEADER "analyzer/writing/site_scripts.h")
endif()
if(NOT NAMESPACE)
  set(NAMESPACE "obleg::analyzer")
endif()
set(source "// Generated from site/*.js by cmake/embed_scripts.cmake; edit those files instead.\n")
string(APPEND source "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n")
string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
foreach(script IN LISTS SCRIPTS)
  string(REGEX MATCH "^([A-Za-z0-9]+)=(.+)$" matched "${script}")
  set(function "${CMAKE_MATCH_1}")
  set(input "${CMAKE_MATCH_2}")
  file(READ "${input}" text)
  string(FIND "${text}" ")obleg_js\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${input} holds the raw string's end marker")
  endif()
  string(APPEND source "\nstd::string_view ${function}() {\n")
  string(APPEND source "  return R\"obleg_js(${text})obleg_js\";\n}\n")
endforeach()
string(APPEND source "\n}  // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}" "${source}")
