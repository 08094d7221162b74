# The game's layers, lowest first. Each is a static library that links only the layers it uses, and
# through them the layers below those; a source may include headers of its own layer and of those
# alone. The table is written to the build tree, where tests/layers checks every include against it
# (docs/GAME.md, "Layers").
#
#   cardhaven_layer(NAME TARGET target FOLDERS src/x... [EXCEPT src/x/y...] [USES layer...]
#                   [LINKS lib...] [LEAVE_OUT src/x/File.cpp...])
#
# A file belongs to the layer of the longest folder that holds it. A layer whose target exists
# already (the engine, the solver, the game's executable) is only entered in the table; LEAVE_OUT
# names sources of the layer that a library of their own (LINKS) compiles.

set_property(GLOBAL PROPERTY CARDHAVEN_LAYERS "")

function(cardhaven_layer name)
  cmake_parse_arguments(L "" "TARGET" "FOLDERS;EXCEPT;USES;LINKS;LEAVE_OUT" ${ARGN})
  set(closure)
  set(targets)
  foreach(use ${L_USES})
    get_property(below GLOBAL PROPERTY CARDHAVEN_LAYER_${use}_CLOSURE)
    get_property(target GLOBAL PROPERTY CARDHAVEN_LAYER_${use}_TARGET)
    if(NOT target)
      message(FATAL_ERROR "layer ${name} uses ${use}, which is not a layer below it")
    endif()
    list(APPEND closure ${use} ${below})
    list(APPEND targets ${target})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY CARDHAVEN_LAYER_${name}_CLOSURE "${closure}")
  set_property(GLOBAL PROPERTY CARDHAVEN_LAYER_${name}_TARGET ${L_TARGET})
  string(REPLACE ";" "," folders "${L_FOLDERS}")
  string(REPLACE ";" "," except "${L_EXCEPT}")
  string(REPLACE ";" "," uses "${closure}")
  set_property(GLOBAL APPEND PROPERTY CARDHAVEN_LAYERS "${name}|${folders}|${except}|${uses}")

  set(links)
  foreach(target ${targets})
    # Whole archives: popups register their factories and layers set their hooks from code that
    # nothing else refers to. Linked whole, a layer that calls into a layer above it does not link.
    if(target MATCHES "^game_")
      list(APPEND links "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    else()
      list(APPEND links ${target})
    endif()
  endforeach()
  if(TARGET ${L_TARGET})
    target_link_libraries(${L_TARGET} PRIVATE ${links})
    return()
  endif()
  set(sources)
  foreach(folder ${L_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(folder ${L_EXCEPT})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/")
  endforeach()
  foreach(file ${L_LEAVE_OUT})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  add_library(${L_TARGET} STATIC ${sources})
  target_include_directories(${L_TARGET} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${L_TARGET} PUBLIC ${links} ${L_LINKS})
endfunction()

# Writes the table for the include check: one line a layer, "name|folders|except|may use", each list
# separated by commas.
function(cardhaven_write_layers file)
  get_property(layers GLOBAL PROPERTY CARDHAVEN_LAYERS)
  set(text "")
  foreach(layer ${layers})
    string(APPEND text "${layer}\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()
