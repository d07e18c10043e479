# Assembles the delivered package (run by the target vorla-package):
#   cmake -DINSTALLER=<file> -DPROGRAM=<file> -DSETTINGS=<file> -DFORMATIONS=<file>
#         -DPLACES=<file> -DMANUAL=<file> -DOUTPUT=<folder> [-DSTRIP=<strip>] -P MakePackage.cmake
# OUTPUT/Vorla-Nusk/ then holds Vorla_Nusk_Installer, vorl.d01 ... vorl.d05 and
# vorl.sha256 (their SHA-256 sums in sha256sum's form, which the installer
# checks before it copies anything), and OUTPUT/Vorla-Nusk.tar.gz the same
# folder. A missing file stops the packing: an incomplete package would only
# fail later, on the user's machine. A further payload file is one more entry
# in each of the three lists below (and a row in Installation.h).
cmake_minimum_required(VERSION 3.25)

set(sources "${PROGRAM}" "${SETTINGS}" "${FORMATIONS}" "${PLACES}" "${MANUAL}")
set(names vorl.d01 vorl.d02 vorl.d03 vorl.d04 vorl.d05)
set(meanings "the program vorla (target vorla)" "the settings vorla.ini" "the formation catalogue objects.dat"
             "the place catalogue places.dat" "the manual manual.pdf (target manual)")

set(missing "")
if(NOT EXISTS "${INSTALLER}")
  string(APPEND missing "\n  the installer (${INSTALLER})")
endif()
list(LENGTH names count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET sources ${i} source)
  list(GET names ${i} name)
  list(GET meanings ${i} meaning)
  if(source STREQUAL "" OR NOT EXISTS "${source}")
    string(APPEND missing "\n  ${name}: ${meaning} ${source}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "The package cannot be made; missing:${missing}")
endif()

set(folder "${OUTPUT}/Vorla-Nusk")
file(REMOVE_RECURSE "${folder}")
file(REMOVE "${OUTPUT}/Vorla-Nusk.tar.gz")
file(MAKE_DIRECTORY "${folder}")

file(COPY_FILE "${INSTALLER}" "${folder}/Vorla_Nusk_Installer")
file(CHMOD "${folder}/Vorla_Nusk_Installer"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(sums "")
foreach(i RANGE ${last})
  list(GET sources ${i} source)
  list(GET names ${i} name)
  file(COPY_FILE "${source}" "${folder}/${name}")
  file(CHMOD "${folder}/${name}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(SHA256 "${folder}/${name}" sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${folder}/vorl.sha256" "${sums}")

# The two programs without debug information (a twentieth of their size).
if(STRIP)
  foreach(program "${folder}/Vorla_Nusk_Installer" "${folder}/vorl.d01")
    execute_process(COMMAND "${STRIP}" --strip-unneeded "${program}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${program} cannot be stripped: ${result}")
    endif()
  endforeach()
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf Vorla-Nusk.tar.gz Vorla-Nusk
  WORKING_DIRECTORY "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Vorla-Nusk.tar.gz cannot be written: ${result}")
endif()
message(STATUS "Package: ${folder} and ${OUTPUT}/Vorla-Nusk.tar.gz")
