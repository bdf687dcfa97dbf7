# The help pages of help/, which the forms open from "Help/..." below the program's
# folder (for example Help/DezozoZevo/gouzairyouroku.html).

file(GLOB_RECURSE ZV_HELP_PAGES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/help ${PROJECT_SOURCE_DIR}/help/*)

# Copies the pages into "Help/" next to a program built in the current folder, again
# whenever a page changes.
function(zv_help_pages target)
  set(outputs)
  foreach(page IN LISTS ZV_HELP_PAGES)
    set(source ${PROJECT_SOURCE_DIR}/help/${page})
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/Help/${page})
    get_filename_component(folder ${copy} DIRECTORY)
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
      DEPENDS ${source}
      COMMENT "Help page ${page} next to ${target}"
      VERBATIM)
    list(APPEND outputs ${copy})
  endforeach()
  add_custom_target(${target}_help DEPENDS ${outputs})
  add_dependencies(${target} ${target}_help)
endfunction()
