# Writes the API reference: Doxygen on the Doxyfile, then TidyHtml.cmake on its pages. A
# warning from Doxygen (an undocumented public member, a comment it cannot read, a reference
# to no member) fails the build, and no pages are kept, so that the next build writes them
# again rather than take them for done.
#   cmake -DDOXYGEN=<doxygen> -DDOXYFILE=<Doxyfile> -DHTML_DIR=<html> -P MakeReference.cmake
# Run in the folder the Doxyfile's INPUT names its files from.
file(REMOVE_RECURSE ${HTML_DIR})
execute_process(COMMAND ${DOXYGEN} ${DOXYFILE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE_RECURSE ${HTML_DIR})
    message(FATAL_ERROR "Doxygen warned about the reference's comments (above): no pages written")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/TidyHtml.cmake)
