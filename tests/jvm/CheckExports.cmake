# Checks that a shared object's dynamic symbol table defines exactly the
# expected names: cmake -DLIBRARY=<.so> -DEXPECTED=<file, one name a line>
# -DNM=<nm> -P CheckExports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()

# Each line: address, type letter, name (with an optional @version).
string(REPLACE "\n" ";" lines "${listing}")
set(defined)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] ([^@ ]+)")
    list(APPEND defined ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT defined)

file(STRINGS ${EXPECTED} expected)
list(SORT expected)

set(missing ${expected})
if(defined)
  list(REMOVE_ITEM missing ${defined})
endif()
set(extra ${defined})
if(expected)
  list(REMOVE_ITEM extra ${expected})
endif()
if(missing OR extra)
  list(JOIN missing "\n  " missing_text)
  list(JOIN extra "\n  " extra_text)
  message(FATAL_ERROR "exported symbols differ\nmissing:\n  ${missing_text}\nunexpected:\n  ${extra_text}")
endif()
list(LENGTH defined count)
message(STATUS "${count} exported symbols, all expected")
