# Installed programs and plugins find liborvex-display in the prefix's library folder.
#
# Under /usr that folder is one the dynamic linker searches anyway, and a Debian package must
# carry no run path, so none is left there. Under any other prefix (cmake --install --prefix
# ~/.local) the run path leads from the installed file to the library folder relative to
# $ORIGIN, so the tree works wherever it is installed and whatever prefix was configured.
#
# kettora_install_rpath(TARGET DESTINATION COMPONENT): DESTINATION is the folder, relative to
# the prefix, that the target is installed into, as part of install component COMPONENT.
function(kettora_install_rpath target destination component)
    file(RELATIVE_PATH to_libdir /${destination} /${CMAKE_INSTALL_LIBDIR})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_libdir}")
    # Decided when installing, since cpack installs into /usr whatever prefix was configured.
    set(system_dirs ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES}
                    ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
    install(CODE "
        set(system_dirs [[${system_dirs}]])
        string(REGEX REPLACE \"/+$\" \"\" libdir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}\")
        list(FIND system_dirs \"\${libdir}\" found)
        if(NOT found EQUAL -1)
            file(RPATH_REMOVE FILE
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")
        endif()"
        COMPONENT ${component})
endfunction()
