# Installs the build into a scratch DESTDIR and checks what a desktop needs:
# the program, its desktop entry and icons, and a udev rule whose ids are the
# unit's (src/link/usbids.h).
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DSCRATCH=... -DUDEV_DIR=... -P check_install.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr/local
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(root "${SCRATCH}/usr/local")
foreach(f bin/Lumbra share/applications/lumbra.desktop share/icons/hicolor/scalable/apps/lumbra.svg
          share/icons/hicolor/48x48/apps/lumbra.png share/icons/hicolor/128x128/apps/lumbra.png)
  if(NOT EXISTS "${root}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

file(READ "${root}/share/applications/lumbra.desktop" entry)
foreach(line "Type=Application" "Exec=Lumbra" "Icon=lumbra")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()

if(UDEV_DIR)
  set(rule "${SCRATCH}${UDEV_DIR}/70-lumbra.rules")
  if(NOT EXISTS "${rule}")
    message(FATAL_ERROR "udev rule not installed in ${UDEV_DIR}")
  endif()
  file(READ "${SOURCE_DIR}/src/link/usbids.h" ids)
  string(REGEX MATCH "gHidVendorId = 0x([0-9A-Fa-f]+)" _ "${ids}")
  string(TOLOWER "${CMAKE_MATCH_1}" vid)
  string(REGEX MATCH "gHidProductId = 0x([0-9A-Fa-f]+)" _ "${ids}")
  string(TOLOWER "${CMAKE_MATCH_1}" pid)
  file(STRINGS "${rule}" lines REGEX "^KERNEL==")
  list(LENGTH lines n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one rule line, found ${n}")
  endif()
  foreach(want "KERNEL==\"hidraw*\"" "ATTRS{idVendor}==\"${vid}\"" "ATTRS{idProduct}==\"${pid}\"" "TAG+=\"uaccess\"")
    string(FIND "${lines}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "udev rule lacks ${want}")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE "${SCRATCH}")
