# The platform the build is for: "desktop" (SDL, ICU, curl, libdeflate) or "web" (Emscripten's
# em++, the browser's own services). Backend files are chosen by their names, so adding one needs
# no change here:
#   Sdl*.cpp, Icu*.cpp, Curl*.cpp, Libdeflate*.cpp  desktop only
#   Web*.cpp                                         web only
#   every other file                                 both
if(EMSCRIPTEN)
  set(LEXILINK_PLATFORM web)
else()
  set(LEXILINK_PLATFORM desktop)
endif()
message(STATUS "Lexilink platform: ${LEXILINK_PLATFORM}")

set(LEXILINK_DESKTOP_ONLY_SOURCE "(^|/)(Sdl|Icu|Curl|Libdeflate)[A-Za-z0-9_]*\\.cpp$")
set(LEXILINK_WEB_ONLY_SOURCE "(^|/)Web[A-Za-z0-9_]*\\.cpp$")

# Keeps, of the source files in ARGN, those built for this platform, into the variable `out`.
function(lexilink_platform_sources out)
  set(kept)
  foreach(source IN LISTS ARGN)
    if(source MATCHES "${LEXILINK_DESKTOP_ONLY_SOURCE}")
      if(LEXILINK_PLATFORM STREQUAL "desktop")
        list(APPEND kept "${source}")
      endif()
    elseif(source MATCHES "${LEXILINK_WEB_ONLY_SOURCE}")
      if(LEXILINK_PLATFORM STREQUAL "web")
        list(APPEND kept "${source}")
      endif()
    else()
      list(APPEND kept "${source}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()
