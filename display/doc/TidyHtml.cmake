# Removes from Doxygen's HTML what no page links to: the folder pages, named after a hash of
# the folders the sources were in (so a build elsewhere would name them otherwise), and the
# data of the dynamic menus, which are off.
#   cmake -DHTML_DIR=<html> -P TidyHtml.cmake
file(GLOB unlinked ${HTML_DIR}/dir_*.html ${HTML_DIR}/menudata.js)
file(GLOB pages ${HTML_DIR}/*.html)
list(REMOVE_ITEM pages ${unlinked})
foreach(file IN LISTS unlinked)
    get_filename_component(name ${file} NAME)
    foreach(page IN LISTS pages)
        file(STRINGS ${page} links REGEX "${name}")
        if(links)
            message(FATAL_ERROR "${page} links to ${name}, which was to be removed")
        endif()
    endforeach()
endforeach()
if(unlinked)
    file(REMOVE ${unlinked})
endif()
