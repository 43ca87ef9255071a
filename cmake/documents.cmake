# The man pages and the AppStream metainfo carry the version and a date made
# by the build. The date is SOURCE_DATE_EPOCH when set, else the last commit's,
# else today: rebuilding one commit gives the same files.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(lumivo_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE lumivo_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT lumivo_epoch MATCHES "^[0-9]+$")
    string(TIMESTAMP lumivo_epoch "%s" UTC)
  endif()
  # string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set.
  set(ENV{SOURCE_DATE_EPOCH} "${lumivo_epoch}")
  set(lumivo_epoch_borrowed ON)
endif()
string(TIMESTAMP LUMIVO_BUILD_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP LUMIVO_BUILD_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP lumivo_month "%m" UTC)
string(TIMESTAMP lumivo_year "%Y" UTC)
if(lumivo_epoch_borrowed)
  unset(ENV{SOURCE_DATE_EPOCH})
endif()
math(EXPR lumivo_month "${lumivo_month} - 1")
set(lumivo_months Januar Februar März April Mai Juni Juli August September Oktober November Dezember)
set(lumivo_months_en January February March April May June July August September October November December)
list(GET lumivo_months ${lumivo_month} lumivo_month_de)
list(GET lumivo_months_en ${lumivo_month} lumivo_month_en)
# The German page's date and the English one's.
set(LUMIVO_MAN_DATE "${lumivo_month_de} ${lumivo_year}")
set(LUMIVO_MAN_DATE_EN "${lumivo_month_en} ${lumivo_year}")

find_program(GZIP_PROGRAM gzip REQUIRED)

# lumivo_gzip(FILE [TARGET]) : FILE.gz beside FILE, made in every build by the
# target NAME_gz (or TARGET); -n keeps the name and time out so that it too
# is the same on every build.
function(lumivo_gzip file)
  get_filename_component(name ${file} NAME)
  set(target ${name}_gz)
  if(ARGC GREATER 1)
    set(target ${ARGV1})
  endif()
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -k -f ${file}
    DEPENDS ${file} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()

# lumivo_man_page(NAME) : docs/man/NAME.1.in (English) and
# docs/man/de/NAME.1.in (German) with the version and date filled in, to
# build/man/NAME.1 and build/man/de/NAME.1, installed compressed to man1/ and
# de/man1/.
function(lumivo_man_page name)
  include(GNUInstallDirs)
  foreach(language "" "de/")
    set(page ${PROJECT_BINARY_DIR}/man/${language}${name}.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${language}${name}.1.in ${page} @ONLY)
    if(language STREQUAL "")
      lumivo_gzip(${page})
    else()
      lumivo_gzip(${page} ${name}.1_de_gz)
    endif()
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}man1)
  endforeach()
endfunction()
