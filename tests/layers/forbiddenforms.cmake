# Tries, on a scratch copy of the tree, the three ways one subsystem could reach another's code, and fails unless
# each is refused: a subsystem's header included from another subsystem's source (the compiler does not find it),
# and a link to another subsystem on the consumers' line (INTERFACE) or inside a generator expression (the
# configure step stops with the layer check's message). The copy is configured without tests, benchmarks and fuzz
# harnesses and nothing is built, so the run stays short.
#
#   cmake -DSOURCE_DIR=<tree> -DSCRATCH=<empty folder> -DGENERATOR=<generator> -DCXX=<c++ compiler>
#         -DCC=<c compiler> -P forbiddenforms.cmake

foreach(_v SOURCE_DIR SCRATCH GENERATOR CXX CC)
    if(NOT DEFINED ${_v})
        message(FATAL_ERROR "forbiddenforms.cmake needs -D${_v}=…")
    endif()
endforeach()

set(_tree ${SCRATCH}/tree)
set(_build ${SCRATCH}/build)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${_tree})
file(COPY ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/src DESTINATION ${_tree})
set(_purchasing_lists ${_tree}/src/purchasing/CMakeLists.txt)
file(READ ${_purchasing_lists} _purchasing_original)

# Configures the copy; `ok` is true when the configure step passed, `output` holds what it printed.
function(configure_copy ok output)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${_tree} -B ${_build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
                -DCMAKE_C_COMPILER=${CC} -DVEZIZ_BUILD_TESTS=OFF -DVEZIZ_BUILD_BENCH=OFF -DVEZIZ_BUILD_FUZZ=OFF
        RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
    if(_rc EQUAL 0)
        set(${ok} TRUE PARENT_SCOPE)
    else()
        set(${ok} FALSE PARENT_SCOPE)
    endif()
    set(${output} "${_out}" PARENT_SCOPE)
endfunction()

set(_failures)

# The tree as it is configures: what follows fails for the form it tries, not for the copy.
configure_copy(_ok _out)
if(NOT _ok)
    message(FATAL_ERROR "the unchanged copy does not configure:\n${_out}")
endif()

# 1. The include: a purchasing source's compile flags, a probe that includes a header of the document kit
# (purchasing links it: found) and then the sales rules (not linked: not found).
file(READ ${_build}/compile_commands.json _commands)
string(JSON _count LENGTH "${_commands}")
math(EXPR _last "${_count} - 1")
set(_command)
foreach(_i RANGE ${_last})
    string(JSON _file GET "${_commands}" ${_i} file)
    if(_file MATCHES "^${_tree}/src/purchasing/[^/]+\\.cpp$")
        string(JSON _command GET "${_commands}" ${_i} command)
        string(JSON _directory GET "${_commands}" ${_i} directory)
        break()
    endif()
endforeach()
if(NOT _command)
    message(FATAL_ERROR "no purchasing source in ${_build}/compile_commands.json")
endif()
separate_arguments(_args UNIX_COMMAND "${_command}")
list(GET _args 0 _first)
if(_first MATCHES "ccache$")
    list(REMOVE_AT _args 0) # the compiler cache's launcher does not take -fsyntax-only
endif()
set(_flags)
set(_skip FALSE)
foreach(_a IN LISTS _args)
    if(_skip)
        set(_skip FALSE)
    elseif(_a STREQUAL "-o" OR _a STREQUAL "-c")
        set(_skip TRUE)
    else()
        list(APPEND _flags ${_a})
    endif()
endforeach()
set(_probe ${SCRATCH}/probe.cpp)
file(WRITE ${_probe} [=[
#include "documents/stockdocument.h"
#include "sales/salerules.h"
const void *probe() { return &sales::saleRules(); }
]=])
execute_process(COMMAND ${_flags} -fsyntax-only ${_probe} WORKING_DIRECTORY ${_directory}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(_rc EQUAL 0)
    list(APPEND _failures "a purchasing source compiles an include of sales/salerules.h")
elseif(NOT _out MATCHES "sales/salerules\\.h['\"]?: No such file or directory|'sales/salerules\\.h' file not found")
    list(APPEND _failures "the probe of sales/salerules.h failed for another reason:\n${_out}")
endif()

# 2. and 3. The links: each added to purchasing's own CMakeLists, the configure step must stop with the check's
# message.
foreach(_link "INTERFACE sales" "PRIVATE $<TARGET_NAME:sales>")
    file(WRITE ${_purchasing_lists} "${_purchasing_original}\ntarget_link_libraries(purchasing ${_link})\n")
    configure_copy(_ok _out)
    if(_ok)
        list(APPEND _failures "target_link_libraries(purchasing ${_link}) configures")
    elseif(NOT _out MATCHES "purchasing links the subsystem library sales")
        list(APPEND _failures "target_link_libraries(purchasing ${_link}) failed for another reason:\n${_out}")
    endif()
endforeach()
file(WRITE ${_purchasing_lists} "${_purchasing_original}")

if(_failures)
    list(JOIN _failures "\n" _text)
    message(FATAL_ERROR "${_text}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
