# pelko_target(<Name> <grammar> <output> [DEFINES_FILE <header>] [REPORT_FILE <report>]
#              [COMPILE_FLAGS "<flags>"])
#
# Adds the command that runs pelko++ on <grammar> (relative to the current source folder)
# and writes the parser <output>, with DEFINES_FILE the header and with REPORT_FILE the
# report (relative to the current build folder). The command runs again when the grammar,
# a skeleton or pelko++ itself changes, and at no other time. It sets
#   <Name>_DEFINED        TRUE
#   <Name>_INPUT          the grammar
#   <Name>_OUTPUT_SOURCE  the parser file
#   <Name>_OUTPUT_HEADER  the header (with DEFINES_FILE, or -d in COMPILE_FLAGS)
#   <Name>_OUTPUTS        every file the command writes
#   <Name>_COMPILE_FLAGS  the flags given
# Add ${<Name>_OUTPUTS} to the sources of a target to have the parser built and compiled.
function(pelko_target name grammar output)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "DEFINES_FILE;REPORT_FILE;COMPILE_FLAGS" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pelko_target(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(input "${grammar}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(source "${output}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  separate_arguments(flags UNIX_COMMAND "${arg_COMPILE_FLAGS}")

  # pelko++ names the header and the report after the -o name less its parser ending.
  set(stem "${source}")
  foreach(ending tab\\.c tab\\.cc tab\\.cpp tab\\.cxx tab\\.C c cc cpp cxx C CPP CXX CC)
    if(source MATCHES "^(.+)\\.${ending}$")
      set(stem "${CMAKE_MATCH_1}")
      break()
    endif()
  endforeach()

  set(options -o "${source}")
  set(outputs "${source}")
  set(header "")
  if(arg_DEFINES_FILE)
    get_filename_component(header "${arg_DEFINES_FILE}" ABSOLUTE
                           BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    list(APPEND options -d -h "${header}")
  elseif("-d" IN_LIST flags OR "--defines" IN_LIST flags)
    set(header "${stem}.h")
  endif()
  if(header)
    list(APPEND outputs "${header}")
  endif()

  set(report_steps "")
  if(arg_REPORT_FILE)
    get_filename_component(report "${arg_REPORT_FILE}" ABSOLUTE
                           BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    list(APPEND options -v)
    list(APPEND outputs "${report}")
    if(NOT report STREQUAL "${stem}.out")
      set(report_steps COMMAND "${CMAKE_COMMAND}" -E rename "${stem}.out" "${report}")
    endif()
  elseif("-v" IN_LIST flags OR "--verbose" IN_LIST flags)
    list(APPEND outputs "${stem}.out")
  endif()

  # The skeletons of this package, named on the command line so that the build depends on
  # exactly the files read; an -S or -H in the flags comes later and wins.
  set(parser_skeleton "${Pelko_SKELETON_DIR}/pelko.cc")
  set(header_skeleton "${Pelko_SKELETON_DIR}/pelko.h")
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${Pelko_EXECUTABLE}" -S "${parser_skeleton}" -H "${header_skeleton}"
            ${options} ${flags} "${input}"
    ${report_steps}
    DEPENDS "${input}" "${parser_skeleton}" "${header_skeleton}" "${Pelko_EXECUTABLE}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    COMMENT "[pelko_target][${name}] Building parser with pelko++ ${Pelko_VERSION}"
    VERBATIM)

  set(${name}_DEFINED TRUE PARENT_SCOPE)
  set(${name}_INPUT "${input}" PARENT_SCOPE)
  set(${name}_OUTPUT_SOURCE "${source}" PARENT_SCOPE)
  set(${name}_OUTPUT_HEADER "${header}" PARENT_SCOPE)
  set(${name}_OUTPUTS "${outputs}" PARENT_SCOPE)
  set(${name}_COMPILE_FLAGS "${arg_COMPILE_FLAGS}" PARENT_SCOPE)
endfunction()
