# Assembles the delivered package (run by the target vorla-package):
#   cmake -DINSTALLER=<file> -DPROGRAM=<file> -DSETTINGS=<file> -DFORMATIONS=<file>
#         -DPLACES=<file> -DMANUAL=<file> -DIAUNAMES=<file> -DSAMPLE=<file>
#         -DLICENCE=<file> -DOUTPUT=<folder> [-DSTRIP=<strip>] -P MakePackage.cmake
# OUTPUT/Vorla-Nusk/ then holds Vorla_Nusk_Installer, vorl.d01 ... vorl.d08 and
# vorl.sha256 (their SHA-256 sums in sha256sum's form, which the installer
# checks before it copies anything), and OUTPUT/Vorla-Nusk.tar.gz the same
# folder. A missing file stops the packing: an incomplete package would only
# fail later, on the user's machine. A further payload file is one more entry
# in the payload list below (and a row in Installation.h).
cmake_minimum_required(VERSION 3.25)

# The payload, one file a line: its name in the package, where it comes from
# and what it is (the installer's Payload table lists the same names).
set(payload
  "vorl.d01|${PROGRAM}|the program vorla (target vorla)"
  "vorl.d02|${SETTINGS}|the settings vorla.ini"
  "vorl.d03|${FORMATIONS}|the formation catalogue objects.dat"
  "vorl.d04|${PLACES}|the place catalogue places.dat"
  "vorl.d05|${MANUAL}|the manual manual.pdf (target manual)"
  "vorl.d06|${IAUNAMES}|the IAU names iaunames.dat"
  "vorl.d07|${SAMPLE}|the sample picture sample_moon.fits"
  "vorl.d08|${LICENCE}|the licence COPYING"
)
set(names "")
set(sources "")
set(meanings "")
foreach(entry IN LISTS payload)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 source)
  list(GET fields 2 meaning)
  list(APPEND names "${name}")
  list(APPEND sources "${source}")
  list(APPEND meanings "${meaning}")
endforeach()
list(LENGTH payload count)
math(EXPR last "${count} - 1")

set(missing "")
if(NOT EXISTS "${INSTALLER}")
  string(APPEND missing "\n  the installer (${INSTALLER})")
endif()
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
foreach(i RANGE ${last})
  list(GET sources ${i} source)
  list(GET names ${i} name)
  file(COPY_FILE "${source}" "${folder}/${name}")
  file(CHMOD "${folder}/${name}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()

# The two programs without debug information (a twentieth of their size).
if(STRIP)
  foreach(program "${folder}/Vorla_Nusk_Installer" "${folder}/vorl.d01")
    execute_process(COMMAND "${STRIP}" --strip-unneeded "${program}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${program} cannot be stripped: ${result}")
    endif()
  endforeach()
endif()

# The sums of the files as delivered (after stripping).
set(sums "")
foreach(name IN LISTS names)
  file(SHA256 "${folder}/${name}" sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${folder}/vorl.sha256" "${sums}")


execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf Vorla-Nusk.tar.gz Vorla-Nusk
  WORKING_DIRECTORY "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Vorla-Nusk.tar.gz cannot be written: ${result}")
endif()
message(STATUS "Package: ${folder} and ${OUTPUT}/Vorla-Nusk.tar.gz")
