# Installs the build into a scratch prefix with `cmake --install` and checks what the
# desktop and the program need there. Run by CTest:
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch folder> -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected
  bin/KRM3
  bin/kinostart
  bin/kinorama
  bin/FlashPla
  share/applications/kinorama.desktop
  share/icons/hicolor/scalable/apps/kinorama.svg
  share/mime/packages/kinorama.xml
  share/kinorama/GnuLicense.txt
  share/kinorama/QuickEffects.ini
  share/kinorama/Demo/Tutorial.krm
  share/kinorama/Help/documents/index.htm
  share/kinorama/Help/documents/help.css
  share/kinorama/Help/documents/AudioProps.htm
  "share/kinorama/ControlPanels/Blue Buttons.swf"
  share/kinorama/FLTemp.htm
  share/kinorama/FlashPla
  share/kinorama/ruffle/ruffle.js)
foreach(path ${expected})
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
foreach(program KRM3 kinostart)
  execute_process(COMMAND test -x "${PREFIX}/bin/${program}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "bin/${program} is not executable")
  endif()
endforeach()

# The menu entry starts the editor on the file it is given and offers it for projects.
file(READ "${PREFIX}/share/applications/kinorama.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=KRM3 %f" "Icon=kinorama"
             "MimeType=application/x-kinorama-project;")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "kinorama.desktop lacks ${line}")
  endif()
endforeach()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/share/applications/kinorama.desktop"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate:\n${output}")
  endif()
endif()

# The file type: the MIME database built from the installed package knows it, with both
# file name patterns.
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
  execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${PREFIX}/share/mime"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR output MATCHES "[Ee]rror|[Ww]arning")
    message(FATAL_ERROR "update-mime-database:\n${output}")
  endif()
  if(NOT EXISTS "${PREFIX}/share/mime/application/x-kinorama-project.xml")
    message(FATAL_ERROR "the MIME database does not know application/x-kinorama-project")
  endif()
  file(READ "${PREFIX}/share/mime/globs2" globs)
  foreach(glob "application/x-kinorama-project:*.krm" "application/x-kinorama-project:*.vfb")
    string(FIND "${globs}" "${glob}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the MIME database lacks the pattern ${glob}")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE "${PREFIX}")
