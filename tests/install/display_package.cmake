# The display control as another program's author uses it: install the build into a fresh
# prefix, build examples/dashboard against it with only that prefix to search, run the
# dashboard's check offscreen, and load the installed Designer plugin.
#
# cmake -DBUILD_DIR= -DEXAMPLE_DIR= -DWORK_DIR= -DGENERATOR= -DPLUGIN_TEST= -DPLUGIN= -P ...
foreach(var BUILD_DIR EXAMPLE_DIR WORK_DIR GENERATOR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN}\n${out}")
    endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(example_build ${WORK_DIR}/dashboard)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
# Only the prefix: neither the project's build tree nor its package registry.
run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${example_build} -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${example_build})
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${example_build}/orvex-dashboard --check)
if(PLUGIN_TEST AND PLUGIN)
    run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ORVEX_DESIGNER_PLUGIN=${prefix}/${PLUGIN}
        ${PLUGIN_TEST} loadsAndCreates)
endif()
