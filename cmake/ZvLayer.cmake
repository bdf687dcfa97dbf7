# Helpers that give every folder of src/ the same shape:
#   zv_layer(<name> [DEPS <external libs...>])  the folder's own static library (Qt Core + Gui
#                                          only), linked to the layers ZV_USES_<name> names
#   zv_forms(<name>)                       the folder's forms/ library (may use Qt Widgets),
#                                          linked to the forms/ libraries of those layers
# The project's own libraries a folder links come from src/CMakeLists.txt alone; DEPS names
# only libraries from outside the project.
# Sources are collected from the folder (forms/ excluded from the layer library), so
# adding a file needs no edit here.  Include paths start at src/, e.g. "support/text.h".

function(zv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(zv_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/forms/")
  add_library(zv_${name} STATIC ${srcs} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(zv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  set(layers)
  foreach(dep IN LISTS ZV_USES_${name})
    list(APPEND layers zv_${dep})
  endforeach()
  target_link_libraries(zv_${name} PUBLIC Qt6::Core Qt6::Gui ${layers} ${ARG_DEPS})
  zv_warnings(zv_${name})
endfunction()

function(zv_forms name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.h)
  add_library(zv_${name}_forms STATIC ${srcs} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set(layers)
  foreach(dep IN LISTS ZV_USES_${name})
    list(APPEND layers zv_${dep}_forms)
  endforeach()
  target_link_libraries(zv_${name}_forms PUBLIC zv_${name} Qt6::Widgets Qt6::PrintSupport ${layers} ${ARG_DEPS})
  zv_warnings(zv_${name}_forms)
endfunction()

# One test executable per folder of tests/, from every .cpp below it except those in the
# subfolders named by EXCLUDE (which build test programs of their own).
function(zv_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE zv_testmain ${ARG_DEPS})
  zv_warnings(test_${name})
  # A test that hangs fails after a minute instead of holding up the run; the few slow
  # ones get more time through zv_test_properties.  The test main sets the offscreen
  # platform and the locale (a list given here would be split into separate properties).
  gtest_discover_tests(test_${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 60)
endfunction()

# Properties of single tests of the folder's executable, by their names, e.g.
#   zv_test_properties(TESTS ReportPdf.WritesTheFullDesignsReport LABELS look)
#   zv_test_properties(TESTS WholeReport.BothRenderersWriteTheSameTextsPageByPage
#                      LABELS slow TIMEOUT 180)
# or of every test of whole suites of the folder's program (those added later included):
#   zv_test_properties(PROGRAM test_qclink SUITES GozaiDefLogicTest LABELS slow TIMEOUT 180)
# The names come from the test program once it is built (gtest_discover_tests), so the
# properties are set by a script CTest reads after the discovered tests.  CTest passes
# over a name no test has without a word: rename a test here along with its source.  The
# labels given replace a test's earlier ones: a test named twice gets all of its labels
# in the later call.
function(zv_test_properties)
  cmake_parse_arguments(ARG "" "TIMEOUT;PROGRAM" "TESTS;SUITES;LABELS" ${ARGN})
  set(props)
  if(ARG_LABELS)
    string(APPEND props " LABELS \"${ARG_LABELS}\"")
  endif()
  if(ARG_TIMEOUT)
    string(APPEND props " TIMEOUT ${ARG_TIMEOUT}")
  endif()
  set(script)
  foreach(t IN LISTS ARG_TESTS)
    string(APPEND script "set_tests_properties([==[${t}]==] PROPERTIES${props})\n")
  endforeach()
  if(ARG_SUITES AND NOT ARG_PROGRAM)
    message(FATAL_ERROR "zv_test_properties: SUITES needs the PROGRAM whose tests they are")
  endif()
  # gtest_discover_tests leaves the names of a program's tests in <program>_TESTS.
  foreach(s IN LISTS ARG_SUITES)
    string(APPEND script "foreach(t IN LISTS ${ARG_PROGRAM}_TESTS)\n"
                         "  if(t MATCHES [==[^${s}\\.]==])\n"
                         "    set_tests_properties(\"\${t}\" PROPERTIES${props})\n"
                         "  endif()\n"
                         "endforeach()\n")
  endforeach()
  string(MD5 key "${ARGN}")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/test_properties_${key}.cmake)
  file(WRITE ${file} "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
