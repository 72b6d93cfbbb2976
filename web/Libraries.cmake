# The browser build's libraries, built by scripts/build-web-libraries under PIXEL_WEB_LIBRARIES.
# Their static builds install no pkg-config files, and "-lSDL2_mixer" would ask emscripten for
# a port of its own, so each is linked by path, under the target names the desktop build gets
# from pkg-config and CMake's own modules: engine/ and game/ build the same either way.
set(PIXEL_WEB_LIBRARIES "" CACHE PATH "The libraries scripts/build-web-libraries built")
set(lib "${PIXEL_WEB_LIBRARIES}/lib")
if(NOT EXISTS "${lib}/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in '${PIXEL_WEB_LIBRARIES}': build with scripts/build-web")
endif()

add_library(PkgConfig::ZLIB INTERFACE IMPORTED)
target_include_directories(PkgConfig::ZLIB INTERFACE "${PIXEL_WEB_LIBRARIES}/include")
target_link_libraries(PkgConfig::ZLIB INTERFACE "${lib}/libz.a")

# Order matters for static libraries: each before the ones it uses.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${PIXEL_WEB_LIBRARIES}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${lib}/libSDL2_mixer.a" "${lib}/libvorbisfile.a" "${lib}/libvorbis.a" "${lib}/libogg.a"
  "${lib}/libSDL2_image.a" "${lib}/libjpeg.a" "${lib}/libSDL2_ttf.a" "${lib}/libfreetype.a"
  "${lib}/libpng16.a" PkgConfig::ZLIB "${lib}/libSDL2.a")

add_library(PkgConfig::PHOTO INTERFACE IMPORTED)
target_include_directories(PkgConfig::PHOTO INTERFACE "${PIXEL_WEB_LIBRARIES}/include")
target_link_libraries(PkgConfig::PHOTO INTERFACE "${lib}/libjpeg.a" "${lib}/libpng16.a" PkgConfig::ZLIB)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${PIXEL_WEB_LIBRARIES}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${lib}/libsqlite3.a")

add_library(GIF::GIF INTERFACE IMPORTED)
target_include_directories(GIF::GIF INTERFACE "${PIXEL_WEB_LIBRARIES}/include")
target_link_libraries(GIF::GIF INTERFACE "${lib}/libgif.a")

add_library(pugixml::pugixml INTERFACE IMPORTED)
target_include_directories(pugixml::pugixml INTERFACE "${PIXEL_WEB_LIBRARIES}/include")
target_link_libraries(pugixml::pugixml INTERFACE "${lib}/libpugixml.a")

# One thread: the page's. The services' worker threads belong to the native SDK, which a
# browser has none of.
add_library(Threads::Threads INTERFACE IMPORTED)

# A picture that fails to load is reported by an exception the board catches.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
