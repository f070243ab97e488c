# Which source files each platform builds, by name: cmake -P tests/build/PlatformSourcesTest.cmake
set(sources
  /src/engine/window/SdlWindow.cpp
  /src/engine/platform/IcuLocale.cpp
  /src/engine/platform/CurlHttpClient.cpp
  /src/engine/platform/LibdeflateInflate.cpp
  /src/engine/platform/WebLocale.cpp
  /src/app/WebMain.cpp
  /src/engine/platform/Locale.cpp
  # Only the file's own name counts: not its folder's, not a prefix inside the name, not a header.
  /work/web-build/engine/core/Engine.cpp
  /work/Sdl/engine/core/Element.cpp
  /src/engine/render/MySdlThing.cpp
  /src/engine/render/SpiderWeb.cpp
  /src/engine/render/SdlRenderer.h
  /src/engine/render/Sdl-Helper.cpp
  WebRelative.cpp)
set(expect_desktop
  /src/engine/window/SdlWindow.cpp /src/engine/platform/IcuLocale.cpp /src/engine/platform/CurlHttpClient.cpp
  /src/engine/platform/LibdeflateInflate.cpp /src/engine/platform/Locale.cpp /work/web-build/engine/core/Engine.cpp
  /work/Sdl/engine/core/Element.cpp /src/engine/render/MySdlThing.cpp /src/engine/render/SpiderWeb.cpp
  /src/engine/render/SdlRenderer.h /src/engine/render/Sdl-Helper.cpp)
set(expect_web
  /src/engine/platform/WebLocale.cpp /src/app/WebMain.cpp /src/engine/platform/Locale.cpp
  /work/web-build/engine/core/Engine.cpp /work/Sdl/engine/core/Element.cpp /src/engine/render/MySdlThing.cpp
  /src/engine/render/SpiderWeb.cpp /src/engine/render/SdlRenderer.h /src/engine/render/Sdl-Helper.cpp WebRelative.cpp)

set(failed FALSE)
foreach(platform desktop web)
  if(platform STREQUAL "web")
    set(EMSCRIPTEN 1)
  else()
    unset(EMSCRIPTEN)
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Platform.cmake)
  if(NOT LEXILINK_PLATFORM STREQUAL platform)
    message(SEND_ERROR "expected the platform ${platform}, got ${LEXILINK_PLATFORM}")
    set(failed TRUE)
  endif()
  lexilink_platform_sources(kept ${sources})
  if(NOT kept STREQUAL "${expect_${platform}}")
    message(SEND_ERROR "${platform} keeps\n  ${kept}\nexpected\n  ${expect_${platform}}")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "platform source selection is wrong")
endif()
