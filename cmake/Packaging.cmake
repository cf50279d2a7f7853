# The Debian packages, written from a Release build directory, under /usr. The timer's, with
# the timer's version (PROJECT_VERSION), by `cpack -G DEB`:
#   kettora_<version>_<arch>.deb                 the timer and orvex-render;
# the display library's, with the library's version (ORVEX_DISPLAY_VERSION) and a Debian
# revision, by `cpack -G DEB --config CPackDisplayConfig.cmake`:
#   liborvex-display<major>_<version>_<arch>.deb  the display control's shared library,
#   liborvex-display-dev_<version>_<arch>.deb     its headers, CMake package, pkg-config
#                                                 file, Designer plugin and API reference,
#   qml6-module-orvex-display_<version>_<arch>.deb  its QML module Orvex.Display (with Qt Quick);
# together everything `cmake --install` puts in place, and each with its copyright file and
# the changelog of its own source; the manual pages are gzipped. A package carries a single
# version, so the two kinds are written by two runs of cpack, each with a configuration file of
# its own.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kettora)
# All four parts: the build number is part of the release.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The display library's packages: the library's own version, with the number of the Debian
# packaging of that version after it. The revision goes back to 1 with each new version of
# the library, and the newest entry of resources/package/orvex-display-changelog.in names the
# two together.
set(ORVEX_DISPLAY_PACKAGE_REVISION 1)
set(orvex_package_version ${ORVEX_DISPLAY_VERSION}-${ORVEX_DISPLAY_PACKAGE_REVISION})
set(CPACK_PACKAGE_VENDOR Vantlo)
set(CPACK_PACKAGE_CONTACT "Kettora <${KETTORA_EMAIL_ADDRESS}>")
# Each package's description starts with its own summary line; a common summary would be
# put in front of all of them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# Description lines stay within Debian's 80 columns.
string(CONCAT CPACK_DEBIAN_KETTORA_DESCRIPTION
    "desktop tea timer with a segment display\n"
    "Set the steeping time with plus and minus in steps of 15 seconds and\n"
    "press Start: the window waits in the taskbar with the time left in its\n"
    "title, and when the tea is ready it comes back, sounds a gong and shows\n"
    "a message that stays on top.\n"
    "Also holds orvex-render, which renders the segment display to PNG or SVG.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# The display library's components; the timer's configuration file writes kettora alone.
set(orvex_components orvex_runtime orvex_dev)
set(CPACK_COMPONENTS_ALL kettora)
set(CPACK_DEBIAN_KETTORA_PACKAGE_NAME kettora)
set(CPACK_DEBIAN_KETTORA_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KETTORA_WEB_ADDRESS}")
# The libraries the programs link come from dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Among them libqt6multimedia6, which also carries the media backend plugins (GStreamer,
# FFmpeg) and the PulseAudio output the gong plays through, and libqt6gui6, which carries
# the X11 platform plugin. What Qt loads at run time and no linker sees is added by hand:
# libqt6svg6, the SVG icon engine and image reader for the scalable icon.
# The programs also need the display library of this very build, which dpkg-shlibdeps looks
# up in the build tree and which is named in the dependencies here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/display)
set(orvex_runtime_package liborvex-display${ORVEX_DISPLAY_VERSION_MAJOR})
set(CPACK_DEBIAN_KETTORA_PACKAGE_DEPENDS
    "libqt6svg6, ${orvex_runtime_package} (= ${orvex_package_version})")
# Wayland's platform plugin, so that the timer runs natively in a Wayland session rather
# than through XWayland (the other platform plugins, VNC, framebuffer and the like, are of
# no use to a desktop timer), Qt's own texts in the timer's languages, and a sound server to
# hear the gong.
set(CPACK_DEBIAN_KETTORA_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_KETTORA_PACKAGE_SUGGESTS "pipewire-pulse | pulseaudio")

# The display control for other Qt programs. The run-time package is named after the
# library's SONAME, so that a new major version can be installed beside the old one.
set(CPACK_DEBIAN_ORVEX_RUNTIME_PACKAGE_NAME ${orvex_runtime_package})
set(CPACK_DEBIAN_ORVEX_RUNTIME_PACKAGE_SECTION libs)
# What dpkg-shlibdeps writes into the Depends of a program that links the library: this
# release or a later one of the same SONAME, which may have added functions but removed
# none. The dynamic linker's cache learns of the library through libc's ldconfig trigger.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/package/orvex_runtime/shlibs CONTENT "liborvex-display \
${ORVEX_DISPLAY_VERSION_MAJOR} ${orvex_runtime_package} (>= ${ORVEX_DISPLAY_VERSION})\n")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/package/orvex_runtime/triggers CONTENT
    "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_ORVEX_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/package/orvex_runtime/shlibs
    ${PROJECT_BINARY_DIR}/package/orvex_runtime/triggers)
set(CPACK_DEBIAN_ORVEX_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
string(CONCAT CPACK_DEBIAN_ORVEX_RUNTIME_DESCRIPTION
    "segment display widget for Qt 6 programs\n"
    "TOrvexLiquidIndicator shows a short text as seven-segment, nine-segment\n"
    "or 5x7 dot-matrix characters inside bevels, with colour schemes,\n"
    "materials, rotation and transparency.\n"
    "This package holds the shared library.")
set(CPACK_DEBIAN_ORVEX_DEV_PACKAGE_NAME ${ORVEX_DEV_PACKAGE})
set(CPACK_DEBIAN_ORVEX_DEV_PACKAGE_SECTION libdevel)
# The CMake package and the pkg-config file find Qt's Widgets module for the program that uses
# the control; the API reference's pages use Debian's jQuery.
set(CPACK_DEBIAN_ORVEX_DEV_PACKAGE_DEPENDS
    "${orvex_runtime_package} (= ${orvex_package_version}), qt6-base-dev")
if(TARGET orvex_display_doc)
    string(APPEND CPACK_DEBIAN_ORVEX_DEV_PACKAGE_DEPENDS ", libjs-jquery")
endif()
set(CPACK_DEBIAN_ORVEX_DEV_PACKAGE_SUGGESTS "designer-qt6")
string(CONCAT CPACK_DEBIAN_ORVEX_DEV_DESCRIPTION
    "segment display widget for Qt 6 programs (development files)\n"
    "Headers for C++17 and later (<orvex/OrvexLiquidIndicator.h>), the CMake\n"
    "package OrvexDisplay with the target Orvex::Display, the pkg-config file\n"
    "orvex-display.pc for qmake, Meson and Makefiles, the Qt Designer plugin\n"
    "that puts the control in Designer's widget box, and the API reference\n"
    "in HTML.")

# The library's packages come from a source of their own, orvex-display, whose changelog
# they carry.
set(CPACK_DEBIAN_ORVEX_RUNTIME_PACKAGE_SOURCE orvex-display)
set(CPACK_DEBIAN_ORVEX_DEV_PACKAGE_SOURCE orvex-display)

# The QML module Orvex.Display for Qt Quick programs, named as Debian names Qt's own QML
# modules. It is built on the library's private side, so it needs this very release of it;
# the module's qmldir names QtQuick, which its QML module package brings.
if(TARGET orvex_display_quick)
    list(APPEND orvex_components orvex_qml)
    set(CPACK_DEBIAN_ORVEX_QML_PACKAGE_NAME qml6-module-orvex-display)
    set(CPACK_DEBIAN_ORVEX_QML_PACKAGE_SECTION libs)
    set(CPACK_DEBIAN_ORVEX_QML_PACKAGE_SOURCE orvex-display)
    set(CPACK_DEBIAN_ORVEX_QML_PACKAGE_DEPENDS
        "${orvex_runtime_package} (= ${orvex_package_version}), qml6-module-qtquick")
    string(CONCAT CPACK_DEBIAN_ORVEX_QML_DESCRIPTION
        "segment display for Qt Quick: the QML module Orvex.Display\n"
        "SegmentDisplay shows a short text as seven-segment, nine-segment or 5x7\n"
        "dot-matrix characters inside bevels, with colour schemes, materials,\n"
        "rotation and transparency, in QML programs (import Orvex.Display), with\n"
        "the same pixels as the widget TOrvexLiquidIndicator.")
    string(APPEND CPACK_DEBIAN_ORVEX_DEV_PACKAGE_SUGGESTS ", qml6-module-orvex-display")
endif()

# Every package has its own /usr/share/doc/<package> with the copyright file and changelog.
# Only the packages get them: EXCLUDE_FROM_ALL keeps them out of a plain `cmake --install`,
# and cpack installs component by component.
foreach(component IN ITEMS kettora LISTS orvex_components)
    string(TOUPPER ${component} upper)
    set(docs ${ORVEX_PACKAGE_DOCS})
    if(component STREQUAL "kettora")
        set(docs ${KETTORA_PACKAGE_DOCS})
    endif()
    install(FILES ${docs}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
        COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)

# The display library's configuration: the timer's, with the library's components and version
# (cpack appends the revision to it). Its own file name keeps its working files apart from
# the timer's.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackDisplayConfig.cmake CONTENT [[
include("${CMAKE_CURRENT_LIST_DIR}/CPackConfig.cmake")
set(CPACK_COMPONENTS_ALL "@orvex_components@")
set(CPACK_PACKAGE_VERSION "@ORVEX_DISPLAY_VERSION@")
set(CPACK_DEBIAN_PACKAGE_RELEASE "@ORVEX_DISPLAY_PACKAGE_REVISION@")
set(CPACK_PACKAGE_FILE_NAME "orvex-display-@orvex_package_version@")
]] @ONLY)
