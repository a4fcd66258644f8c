# quibel.exe needs no DLL beyond Windows' own, carries its icon (the large images PNG-compressed),
# its manifest and a version resource of the release.
# cmake -D PROGRAM=... -D OBJDUMP=... -D WINDRES=... -D VERSION=1.2.3 -P check_program.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(windows_own KERNEL32.dll USER32.dll GDI32.dll COMCTL32.dll comdlg32.dll COMDLG32.dll msvcrt.dll)
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  if(NOT dll IN_LIST windows_own)
    message(FATAL_ERROR "quibel.exe needs ${dll}, which Windows does not ship")
  endif()
endforeach()

string(REPLACE "." ", " version_numbers "${VERSION}")
execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -O rc OUTPUT_VARIABLE resources COMMAND_ERROR_IS_FATAL ANY)
foreach(needed "ICON" "Microsoft.Windows.Common-Controls" "PerMonitorV2" "FileDescription"
               "FILEVERSION ${version_numbers}, 0" "PRODUCTVERSION ${version_numbers}, 0"
               "VALUE \"FileVersion\", \"${VERSION}\"" "VALUE \"ProductVersion\", \"${VERSION}\"")
  string(FIND "${resources}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "quibel.exe's resources lack ${needed}")
  endif()
endforeach()

# Each PNG in the program is an icon image: its signature and header give its width.
file(READ ${PROGRAM} bytes HEX)
string(REGEX MATCHALL "89504e470d0a1a0a0000000d49484452(........)" pngs "${bytes}")
set(png_widths)
foreach(png IN LISTS pngs)
  string(SUBSTRING "${png}" 32 8 width_hex)
  math(EXPR width "0x${width_hex}")
  list(APPEND png_widths ${width})
endforeach()
if(NOT png_widths STREQUAL "48;64;256")
  message(FATAL_ERROR "quibel.exe's icon images of 48, 64 and 256 px should be PNG; PNG ones: ${png_widths}")
endif()
