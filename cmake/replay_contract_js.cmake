# Turns the shared block of replay/replay_contract.h into the browser's
# replay_contract.js: the same constants and tables under the same names.
# Usage: cmake -DINPUT=<replay_contract.h> -DOUTPUT=<replay_contract.js> -P replay_contract_js.cmake
file(READ "${INPUT}" header)
string(FIND "${header}" "// js-begin\n" begin)
string(FIND "${header}" "// js-end\n" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "${INPUT}: no js-begin ... js-end block")
endif()
math(EXPR begin "${begin} + 12")
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${header}" ${begin} ${length} block)
# A semicolon is a list separator to CMake: carry it through as a marker.
string(REPLACE ";" "@SEMI@" block "${block}")
string(REGEX REPLACE "inline constexpr [A-Za-z0-9_:* ]+ (k[A-Za-z0-9]+)(\\[\\])? =" "const \\1 ="
       block "${block}")
string(REGEX MATCHALL "const k[A-Za-z0-9]+ =" declared "${block}")
string(REGEX REPLACE "([0-9])'([0-9])" "\\1\\2" block "${block}")
string(REPLACE "{" "[" block "${block}")
string(REPLACE "}" "]" block "${block}")
set(names "")
foreach(declaration IN LISTS declared)
  string(REGEX REPLACE "const (k[A-Za-z0-9]+) =" "\\1" name "${declaration}")
  string(APPEND names "    ${name},\n")
endforeach()
set(js "// Generated from replay/replay_contract.h by cmake/replay_contract_js.cmake; edit that file.\n")
string(APPEND js "'use strict'@SEMI@\n\n(function (exports) {\n${block}\n  Object.assign(exports, {\n${names}  })@SEMI@\n")
string(APPEND js "})(typeof module !== 'undefined' ? module.exports\n")
string(APPEND js "                                : ((window.obleg = window.obleg || {}).contract = {}))@SEMI@\n")
string(REPLACE "@SEMI@" ";" js "${js}")
file(WRITE "${OUTPUT}.tmp" "${js}")
# Rewritten only when it changed, so that what embeds it is not rebuilt for nothing.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
