# What `cmake --install` puts under a prefix: the binary in bin/, the packaged assets in
# share/cardhaven/ (the binary finds them from its own place, so a prefix may be moved whole), the
# menu entry, the icons, the AppStream listing, the manual and the package's documents.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CARDHAVEN_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)

# The Debian package puts the program where Debian keeps games (/usr/games); the assets stay in
# share/cardhaven beside it either way, where ResourceStore::RootBeside looks for them.
set(CARDHAVEN_INSTALL_BINDIR bin CACHE STRING "Where under the prefix the program is installed")
install(TARGETS cardhaven RUNTIME DESTINATION ${CARDHAVEN_INSTALL_BINDIR})
install(DIRECTORY ${CARDHAVEN_ASSET_DIR}/ DESTINATION share/cardhaven PATTERN "*.ttf" EXCLUDE PATTERN "*.ttc" EXCLUDE)

# The fonts stay those of the system's font packages: links to them, relative where the prefix holds
# the font folders too (/usr), else to where the build found them.
foreach(font ${FONT_FILES})
  get_filename_component(name ${font} NAME)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/cardhaven/Font/${name}\")
    set(target \"${font}\")
    string(FIND \"${font}\" \"\${CMAKE_INSTALL_PREFIX}/\" at)
    if(at EQUAL 0)
      file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/share/cardhaven/Font\" \"${font}\")
    endif()
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"\${target}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Linking: \${link} -> \${target}\")")
endforeach()

install(FILES ${CARDHAVEN_DESKTOP_DIR}/${CARDHAVEN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CARDHAVEN_DESKTOP_DIR}/${CARDHAVEN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CARDHAVEN_DESKTOP_DIR}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${CARDHAVEN_DESKTOP_DIR}/cardhaven.6.gz DESTINATION share/man/man6)

# The documents every package carries; the changelog compressed with no time stamp in it.
add_custom_command(OUTPUT ${CARDHAVEN_DESKTOP_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CARDHAVEN_DESKTOP_DIR}
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CARDHAVEN_DESKTOP_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(package_changelog ALL DEPENDS ${CARDHAVEN_DESKTOP_DIR}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CARDHAVEN_DESKTOP_DIR}/changelog.gz
        DESTINATION share/doc/cardhaven)

include(cmake/Package.cmake)
