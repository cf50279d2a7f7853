# Where installed files go: GNU's install folders throughout, with libraries in the multiarch
# folder on Debian and its derivatives.
#
# GNUInstallDirs chooses lib/<multiarch> (lib/x86_64-linux-gnu) by itself only when the prefix
# is /usr at configure time; the Debian packages are made from a build configured for
# /usr/local, which cpack then installs under /usr. So on Debian the multiarch folder is the
# default whatever the prefix (the dynamic linker and CMake search it under /usr/local and
# other prefixes too); -DCMAKE_INSTALL_LIBDIR=... still chooses another.
if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version
   AND NOT CMAKE_CROSSCOMPILING)
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
        CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)

# kettora_qt_dir_in_libdir(VAR QT_DIR): VAR becomes the folder, relative to the prefix, that
# holds what Qt keeps in QT_DIR (one of Qt's QT6_INSTALL_* folders, such as its plugins),
# placed inside CMAKE_INSTALL_LIBDIR as Qt places it inside its own library folder: Debian's
# lib/x86_64-linux-gnu/qt6/plugins is qt6/plugins in the library folder. A Qt that keeps
# it elsewhere gets its own folder.
function(kettora_qt_dir_in_libdir var qt_dir)
    file(RELATIVE_PATH in_libdir /${QT6_INSTALL_LIBS} /${qt_dir})
    if(in_libdir MATCHES "^\\.\\.")
        set(${var} ${qt_dir} PARENT_SCOPE)
    else()
        set(${var} ${CMAKE_INSTALL_LIBDIR}/${in_libdir} PARENT_SCOPE)
    endif()
endfunction()
