# What `cmake --install` puts on a desktop: the programs, the desktop entry, the AppStream
# metainfo, the icon in the hicolor theme and the D-Bus service that lets the session bus
# start Vellora for its interface. One reverse-DNS id names the desktop entry, the icon, the
# metainfo component and the bus name, so the desktop matches windows and calls to the entry;
# it must stay equal to SingleInstance::serviceName (the install test checks it).
include(GNUInstallDirs)

set(VELLORA_APP_ID org.vellora.Vellora)
set(VELLORA_WEBSITE "https://vellora.org" CACHE STRING
    "Home page named in the package and the AppStream metainfo (screenshots live below it)")

# Packages unpack with the permissions installed here, whatever the builder's umask was.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(generated_dir ${PROJECT_BINARY_DIR}/packaging)

set(installed_programs vellora)
if(TARGET vellora-widget)
  list(APPEND installed_programs vellora-widget)
endif()
install(TARGETS ${installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program's modules: the web engine's, loaded with the first web view, and the extras, loaded
# with the first feature that needs one of their libraries; src/ finds them there by their path
# from the program's folder. dpkg-shlibdeps reads their libraries from them.
install(TARGETS vellora-webengine vellora-extras LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vellora)
file(RELATIVE_PATH module_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/vellora)

install(FILES ${packaging_dir}/${VELLORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${packaging_dir}/${VELLORA_APP_ID}.metainfo.xml.in
               ${generated_dir}/${VELLORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated_dir}/${VELLORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${packaging_dir}/icons/${VELLORA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${packaging_dir}/icons/${size}x${size}/${VELLORA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The bus needs the program's absolute path, and the prefix is only known when installing
# (`cmake --install --prefix`, or /usr under cpack): write the files then, then install them.
# The second starts `vellora search-provider` (not the whole program) for the desktop's search.
set(service_files)
foreach(service ${VELLORA_APP_ID} ${VELLORA_APP_ID}.SearchProvider)
  set(service_template ${packaging_dir}/${service}.service.in)
  set(service_file ${generated_dir}/${service}.service)
  install(CODE "
    set(bindir \"${CMAKE_INSTALL_BINDIR}\")
    if(NOT IS_ABSOLUTE \"\${bindir}\")
      set(bindir \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
    endif()
    set(VELLORA_INSTALLED_BINARY \"\${bindir}/vellora\")
    configure_file(\"${service_template}\" \"${service_file}\" @ONLY)
  ")
  list(APPEND service_files ${service_file})
endforeach()
install(FILES ${service_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services)
# The desktop's search: GNOME Shell and KRunner find the search provider by these files. The
# widget gets a desktop entry of its own, so it can be started from the desktop's menu.
install(FILES ${packaging_dir}/${VELLORA_APP_ID}.search-provider.ini
        DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/search-providers)
install(FILES ${packaging_dir}/${VELLORA_APP_ID}.krunner.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/krunner/dbusplugins)
if(TARGET vellora-widget)
  install(FILES ${packaging_dir}/${VELLORA_APP_ID}.Widget.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
# The action that lets the account's owner open the library lock with the system password.
install(FILES ${packaging_dir}/${VELLORA_APP_ID}.policy DESTINATION ${CMAKE_INSTALL_DATADIR}/polkit-1/actions)

# Debian wants the copyright and a changelog in the package's own doc folder.
set(VELLORA_MAINTAINER "Vellora developers <developers@vellora.org>" CACHE STRING
    "Maintainer named in the Debian package")
set(VELLORA_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vellora)
# Honours SOURCE_DATE_EPOCH, so a reproducible build gets the same file.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${packaging_dir}/changelog.in ${generated_dir}/changelog @ONLY)
execute_process(COMMAND gzip -9 -n -c ${generated_dir}/changelog
                OUTPUT_FILE ${generated_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${packaging_dir}/copyright ${generated_dir}/changelog.gz
        DESTINATION ${VELLORA_PACKAGE_DOCDIR})

# The manual page, compressed as Debian wants it.
execute_process(COMMAND gzip -9 -n -c ${packaging_dir}/vellora.1
                OUTPUT_FILE ${generated_dir}/vellora.1.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${generated_dir}/vellora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET vellora-widget)
  execute_process(COMMAND gzip -9 -n -c ${packaging_dir}/vellora-widget.1
                  OUTPUT_FILE ${generated_dir}/vellora-widget.1.gz COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${generated_dir}/vellora-widget.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The install test runs `cmake --install` on this build tree and checks what lands. Only its
# own source gets the definitions, so the rest of the tests do not recompile when they change.
if(TARGET vellora_tests)
  add_dependencies(vellora_tests ${installed_programs})
  list(JOIN installed_programs "," installed_list)
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/tests/install/InstallTest.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/tests APPEND PROPERTY COMPILE_DEFINITIONS
    VELLORA_BUILD_DIR="${PROJECT_BINARY_DIR}" VELLORA_CMAKE_COMMAND="${CMAKE_COMMAND}"
    VELLORA_APP_ID="${VELLORA_APP_ID}" VELLORA_INSTALLED_PROGRAMS="${installed_list}"
    VELLORA_MODULE_DIR_FROM_BIN="${module_from_bin}")
endif()
