# The display library's installed files, built again from a copy of the sources in another
# folder, with file times of their own (as a fresh checkout has) and without a compiler cache
# that could hand back the first build's objects, must be byte for byte those of the build
# under test: the shared library, the developers' files with the Designer plugin and the API
# reference, and the QML module. Both are installed under /usr below DESTDIR, as cpack
# installs them for the packages.
#
# cmake -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= -DGENERATOR= -DCOMPILER= -DBUILD_TYPE=
#       -DTARGETS=a;b -DCOMPONENTS=a;b -P ...
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR GENERATOR COMPILER BUILD_TYPE TARGETS COMPONENTS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

# A folder of this run's own, so that runs at the same time keep apart; removed at the end.
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND mktemp -d ${WORK_DIR}/run-XXXXXX OUTPUT_VARIABLE work
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "no folder of its own in ${WORK_DIR}")
endif()
set(copy ${work}/source)

# run(COMMAND...): runs it, at most ten minutes, and fails with its output unless it succeeds.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE out TIMEOUT 600)
    if(NOT status EQUAL 0)
        file(REMOVE_RECURSE ${work})
        message(FATAL_ERROR "${ARGN}\n${status}\n${out}")
    endif()
endfunction()

# install_into(BUILD DESTDIR): the library's components of BUILD under DESTDIR/usr.
function(install_into build destdir)
    foreach(component IN LISTS COMPONENTS)
        run(${CMAKE_COMMAND} -E env DESTDIR=${destdir}
            ${CMAKE_COMMAND} --install ${build} --prefix /usr --component ${component})
    endforeach()
endfunction()

# The sources without the build folders (the presets' and the one under test, wherever it
# lies in the sources) and what version control keeps beside them. A copy keeps its files'
# times; each is touched, as a checkout would write it now.
file(MAKE_DIRECTORY ${copy})
file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
list(FILTER entries EXCLUDE REGEX "^(\\.|build$)")
file(RELATIVE_PATH build_in_sources ${SOURCE_DIR} ${BUILD_DIR})
if(NOT build_in_sources MATCHES "^\\.\\.")
    string(REGEX REPLACE "/.*" "" build_entry "${build_in_sources}")
    list(REMOVE_ITEM entries "${build_entry}")
endif()
foreach(entry IN LISTS entries)
    file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${copy})
endforeach()
file(GLOB_RECURSE copied ${copy}/*)
file(TOUCH ${copied})

run(${CMAKE_COMMAND} -E env CCACHE_DISABLE=1
    ${CMAKE_COMMAND} -S ${copy} -B ${work}/build -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${COMPILER}
    -DCMAKE_CXX_COMPILER_LAUNCHER= -DBUILD_TESTING=OFF -DKETTORA_BENCHMARKS=OFF)
run(${CMAKE_COMMAND} -E env CCACHE_DISABLE=1
    ${CMAKE_COMMAND} --build ${work}/build --parallel 2 --target ${TARGETS})

install_into(${BUILD_DIR} ${work}/first)
install_into(${work}/build ${work}/second)

# Every file, and every link, of either installation, compared with its namesake.
file(GLOB_RECURSE first LIST_DIRECTORIES false RELATIVE ${work}/first ${work}/first/*)
file(GLOB_RECURSE second LIST_DIRECTORIES false RELATIVE ${work}/second ${work}/second/*)
set(differing "")
foreach(file IN LISTS first second)
    set(hashes "")
    foreach(side IN ITEMS first second)
        set(path ${work}/${side}/${file})
        # A link is its target, which may lie outside the installation.
        if(IS_SYMLINK ${path})
            file(READ_SYMLINK ${path} hash)
        elseif(EXISTS ${path})
            file(SHA256 ${path} hash)
        else()
            set(hash "not installed")
        endif()
        list(APPEND hashes "${hash}")
    endforeach()
    list(GET hashes 0 first_hash)
    list(GET hashes 1 second_hash)
    if(NOT first_hash STREQUAL second_hash)
        list(APPEND differing ${file})
    endif()
endforeach()
list(REMOVE_DUPLICATES differing)
list(LENGTH first count)
file(REMOVE_RECURSE ${work})
if(differing)
    list(JOIN differing "\n  " differing)
    message(FATAL_ERROR "Built again from another folder, these differ:\n  ${differing}")
endif()
message(STATUS "${count} installed files, the same from both folders")
