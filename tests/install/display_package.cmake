# The display control as another program's author uses it: install the build into a fresh
# prefix; build a small program of someone else's written from display/README.md
# (tests/install/consumer: four displays in a grid, checked as shown) with every warning an
# error, at C++17 (its own choice, which the package must keep) and at C++20, each against
# that prefix and against the build tree (-DOrvexDisplay_DIR=<build>/display), each
# compiling every header it is offered on its own, and run it; build examples/dashboard
# against the prefix and run its check offscreen; build examples/quick-clock, a QML program,
# against the prefix and run its check offscreen with the prefix's QML import folder (QML_DIR
# below it) on its import path; and load the installed Designer plugin. Only the prefix or
# the build tree is searched, never the project's package registry.
#
# cmake -DBUILD_DIR= -DEXAMPLE_DIR= -DCONSUMER_DIR= -DWORK_DIR= -DGENERATOR= -DVERSION=
#       -DPLUGIN_TEST= -DPLUGIN= -DQML_EXAMPLE_DIR= -DQML_DIR= -P ...
foreach(var BUILD_DIR EXAMPLE_DIR LCD_EXAMPLE_DIR LIBDIR CONSUMER_DIR WORK_DIR GENERATOR VERSION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

# run(COMMAND...): runs it and fails with its output unless it succeeds; `out` is its
# standard output.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN}\n${out}${err}")
    endif()
    set(out ${out} PARENT_SCOPE)
endfunction()

# build(NAME SOURCE_DIR ARGS...): configures and builds SOURCE_DIR in WORK_DIR/NAME.
function(build name source)
    run(${CMAKE_COMMAND} -S ${source} -B ${WORK_DIR}/${name} -G ${GENERATOR}
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF ${ARGN})
    run(${CMAKE_COMMAND} --build ${WORK_DIR}/${name})
endfunction()

# The version the consumer prints: the library's as a text and as 0xMMNNPP.
string(REPLACE "." ";" parts ${VERSION})
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
math(EXPR number "(${major} << 16) | (${minor} << 8) | ${patch}" OUTPUT_FORMAT HEXADECIMAL)
string(REGEX REPLACE "^0x" "" number ${number})
string(LENGTH ${number} digits)
while(digits LESS 6)
    string(PREPEND number 0)
    math(EXPR digits "${digits} + 1")
endwhile()
set(expected_version "${major}.${minor}.${patch} ${number}\n")

# run_consumer(NAME): runs the consumer built in WORK_DIR/NAME offscreen.
function(run_consumer name)
    run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/${name}/orvex-consumer)
    if(NOT out STREQUAL expected_version)
        message(FATAL_ERROR "${name}: the version header says '${out}', not '${expected_version}'")
    endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# At C++17 the consumer chooses its standard itself, as a project does that leaves it to
# its own CMakeLists.txt; C++20 is asked for on the command line.
foreach(standard 17 20)
    set(standard_args)
    if(NOT standard EQUAL 17)
        set(standard_args -DCMAKE_CXX_STANDARD=${standard})
    endif()
    build(consumer-installed-${standard} ${CONSUMER_DIR} -DCMAKE_PREFIX_PATH=${prefix}
          ${standard_args})
    run_consumer(consumer-installed-${standard})
    build(consumer-build-tree-${standard} ${CONSUMER_DIR} -DOrvexDisplay_DIR=${BUILD_DIR}/display
          ${standard_args})
    run_consumer(consumer-build-tree-${standard})
endforeach()

build(dashboard ${EXAMPLE_DIR} -DCMAKE_PREFIX_PATH=${prefix}
      "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Werror")
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/dashboard/orvex-dashboard --check)

# The counter moved from QLCDNumber, at C++17: with CMake, and with qmake through pkg-config
# alone (the library found by the prefix's orvex-display.pc, and at run time by the loader's
# path, as pkg-config gives no run path). Its check compares it with a QLCDNumber.
build(lcd-number ${LCD_EXAMPLE_DIR} -DCMAKE_PREFIX_PATH=${prefix}
      "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Werror")
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/lcd-number/orvex-lcd-number --check)
find_program(QMAKE NAMES qmake6 qmake)
if(QMAKE)
    file(MAKE_DIRECTORY ${WORK_DIR}/lcd-number-qmake)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig
                            ${QMAKE} ${LCD_EXAMPLE_DIR}/lcd-number.pro "QMAKE_CXXFLAGS+=-Werror"
                    WORKING_DIRECTORY ${WORK_DIR}/lcd-number-qmake
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "qmake: ${out}${err}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig make
                    WORKING_DIRECTORY ${WORK_DIR}/lcd-number-qmake
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "make: ${out}${err}")
    endif()
    run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH=${prefix}/${LIBDIR}
        ${WORK_DIR}/lcd-number-qmake/orvex-lcd-number --check)
else()
    message(FATAL_ERROR "qmake6 is missing (Debian: qt6-base-dev-tools)")
endif()

if(QML_EXAMPLE_DIR)
    build(quick-clock ${QML_EXAMPLE_DIR} -DCMAKE_PREFIX_PATH=${prefix}
          "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Werror")
    run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QML_IMPORT_PATH=${prefix}/${QML_DIR}
        ${WORK_DIR}/quick-clock/orvex-quick-clock --check)
endif()

if(PLUGIN_TEST AND PLUGIN)
    run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ORVEX_DESIGNER_PLUGIN=${prefix}/${PLUGIN}
        ${PLUGIN_TEST} loadsAndCreates)
endif()
