# The Debian package: `cpack` in a Release build directory writes kettora_<version>_<arch>.deb
# holding everything `cmake --install` puts in place, under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kettora)
# All four parts: the build number is part of the release.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Vantlo)
set(CPACK_PACKAGE_CONTACT "Kettora <${KETTORA_EMAIL_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop tea timer with a segment display")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Set the steeping time with plus and minus in steps of 15 seconds and press Start:\n"
    "the window waits in the taskbar with the time left in its title, and when the tea\n"
    "is ready it comes back, sounds a gong and shows a message that stays on top.\n"
    "Also holds orvex-render, which renders the segment display to PNG or SVG.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KETTORA_WEB_ADDRESS}")
# The libraries the programs link come from dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Among them libqt6multimedia6, which also carries the media backend plugins (GStreamer,
# FFmpeg) and the PulseAudio output the gong plays through, and libqt6gui6, which carries
# the X11 platform plugin. What Qt loads at run time and no linker sees is added by hand:
# libqt6svg6, the SVG icon engine and image reader for the scalable icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Wayland's platform plugin, so that the timer runs natively in a Wayland session rather
# than through XWayland (the other platform plugins, VNC, framebuffer and the like, are of
# no use to a desktop timer), and a sound server to hear the gong.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pipewire-pulse | pulseaudio")

# The programs load Qt from the system's library folders, so the installed copies need no
# run path of their own (a package's programs must not carry one into /usr/lib).
set_target_properties(kettora orvex-render PROPERTIES INSTALL_RPATH "")

include(CPack)
