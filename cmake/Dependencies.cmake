# Third-party libraries, all from the distribution's packages (scripts/packages.txt).
# The game sees only GLM and fmt; everything else is linked privately into the engine.
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(FM_DEPS REQUIRED IMPORTED_TARGET glesv2 egl bullet openal fluidsynth freetype2 libcurl SDL2_image stb)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_library(DETOUR_TILECACHE_LIB DetourTileCache REQUIRED)

add_library(fenmoor_thirdparty INTERFACE)
target_include_directories(fenmoor_thirdparty SYSTEM INTERFACE ${RECAST_INCLUDE_DIR} /usr/include/stb)
target_compile_definitions(fenmoor_thirdparty INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(fenmoor_thirdparty INTERFACE SDL2::SDL2 PkgConfig::FM_DEPS nlohmann_json::nlohmann_json
                      ${DETOUR_TILECACHE_LIB} ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB} Threads::Threads)
