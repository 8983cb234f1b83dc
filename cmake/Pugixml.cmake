# pugixml as one static target, gg_pugixml, for what links it statically (the phone's library,
# builds without the desktop): compiled from its source when GG_PUGIXML_SOURCE_DIR names pugixml's
# src folder (where no package exists, as in an NDK build), else the package's static archive.
if(TARGET gg_pugixml)
  return()
endif()
set(GG_PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml's src folder (pugixml.cpp, pugixml.hpp), compiled where no package exists")
if(GG_PUGIXML_SOURCE_DIR)
  if(NOT EXISTS "${GG_PUGIXML_SOURCE_DIR}/pugixml.cpp")
    message(FATAL_ERROR "GG_PUGIXML_SOURCE_DIR=${GG_PUGIXML_SOURCE_DIR} holds no pugixml.cpp")
  endif()
  add_library(gg_pugixml STATIC "${GG_PUGIXML_SOURCE_DIR}/pugixml.cpp")
  target_include_directories(gg_pugixml SYSTEM PUBLIC "${GG_PUGIXML_SOURCE_DIR}")
  # pugixml's own code is not ours to keep warning-free.
  target_compile_options(gg_pugixml PRIVATE -w)
else()
  find_path(GG_PUGIXML_INCLUDE pugixml.hpp REQUIRED)
  find_library(GG_PUGIXML_STATIC NAMES libpugixml.a REQUIRED)
  add_library(gg_pugixml STATIC IMPORTED GLOBAL)
  set_target_properties(gg_pugixml PROPERTIES IMPORTED_LOCATION "${GG_PUGIXML_STATIC}"
                                              INTERFACE_INCLUDE_DIRECTORIES "${GG_PUGIXML_INCLUDE}")
endif()
