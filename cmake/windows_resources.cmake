# Windows resources for a program: the suite's icon (drawn from
# packaging/oblegstat-suite.svg), a manifest (long paths, UTF-8 as the
# process code page, per-monitor DPI awareness) and the version information
# that Explorer shows. The programs of standard controls (the launcher and the
# updater) ask for common controls 6, so that their controls look as every
# other program's on the same Windows; the analyzer and the player do not:
# under wine the edit field of the file-open dialog with common controls 6
# dropped typed Polish letters. Needs rsvg-convert and python3.
enable_language(RC)

set(OBLEG_WINDOWS_ICON ${CMAKE_BINARY_DIR}/generated/windows/oblegstat-suite.ico)
add_custom_command(
  OUTPUT ${OBLEG_WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/windows
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/windows/icon_from_svg
          ${CMAKE_SOURCE_DIR}/packaging/oblegstat-suite.svg ${OBLEG_WINDOWS_ICON}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/oblegstat-suite.svg
          ${CMAKE_SOURCE_DIR}/packaging/windows/icon_from_svg
  COMMENT "Drawing the Windows icon"
  VERBATIM)
add_custom_target(obleg_windows_icon DEPENDS ${OBLEG_WINDOWS_ICON})

# obleg_windows_resources(<target> <description> [COMMON_CONTROLS_6])
function(obleg_windows_resources target description)
  set(OBLEG_PROGRAM ${target})
  set(OBLEG_DEPENDENCIES "")
  if("COMMON_CONTROLS_6" IN_LIST ARGN)
    set(OBLEG_DEPENDENCIES [=[
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>]=])
  endif()
  set(OBLEG_DESCRIPTION "${description}")
  set(OBLEG_ICON ${OBLEG_WINDOWS_ICON})
  set(OBLEG_VERSION4 "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
  set(OBLEG_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
  set(folder ${CMAKE_BINARY_DIR}/generated/windows)
  set(OBLEG_MANIFEST ${folder}/${target}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.manifest.in
                 ${OBLEG_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in
                 ${folder}/${target}.rc @ONLY)
  # Set where the target lives: source properties belong to a directory.
  set_source_files_properties(${folder}/${target}.rc TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${OBLEG_WINDOWS_ICON};${OBLEG_MANIFEST}")
  target_sources(${target} PRIVATE ${folder}/${target}.rc)
  add_dependencies(${target} obleg_windows_icon)
endfunction()
