# The page build (emscripten): the libraries the native build finds as Debian packages are header-only
# here, reached through a folder of links to just their headers (the whole of /usr/include would bring the
# host's C library into the page), and mbed TLS is built from Debian's source package.

# Debian 12's emscripten (3.1.6) ships a libc++ with only <experimental/coroutine>, which its clang 14
# warns about at every coroutine as deprecated; the standard <coroutine> it points to is not there to move
# to (platform/Routine.hpp takes that where it exists, and then this warning is left on).
include(CheckIncludeFileCXX)
check_include_file_cxx(coroutine PELLO_WEB_HAS_COROUTINE)
if(NOT PELLO_WEB_HAS_COROUTINE)
    target_compile_options(pello_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
endif()

set(PELLO_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${PELLO_WEB_INCLUDE})
foreach(headers nlohmann fmt glm CLI stb)
    if(NOT EXISTS /usr/include/${headers})
        message(FATAL_ERROR "the page build needs the headers in /usr/include/${headers} (./scripts/web installs them)")
    endif()
    file(CREATE_LINK /usr/include/${headers} ${PELLO_WEB_INCLUDE}/${headers} SYMBOLIC)
endforeach()

function(pello_web_headers target)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE ${PELLO_WEB_INCLUDE})
endfunction()
pello_web_headers(nlohmann_json::nlohmann_json)
pello_web_headers(glm::glm)
pello_web_headers(CLI11::CLI11)
pello_web_headers(fmt::fmt)
set_property(TARGET fmt::fmt APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
# The page has no threads: work that runs on a worker natively runs inline there.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

set(PELLO_MBEDTLS_SOURCE_DIR "" CACHE PATH "mbed TLS source tree (Debian's source package, unpacked)")
if(NOT EXISTS ${PELLO_MBEDTLS_SOURCE_DIR}/library/sha1.c)
    message(FATAL_ERROR "PELLO_MBEDTLS_SOURCE_DIR='${PELLO_MBEDTLS_SOURCE_DIR}' holds no mbed TLS source tree "
                        "(./scripts/web fetches Debian's source package)")
endif()
add_library(pello_mbedcrypto STATIC
    ${PELLO_MBEDTLS_SOURCE_DIR}/library/base64.c ${PELLO_MBEDTLS_SOURCE_DIR}/library/constant_time.c
    ${PELLO_MBEDTLS_SOURCE_DIR}/library/md.c ${PELLO_MBEDTLS_SOURCE_DIR}/library/platform_util.c
    ${PELLO_MBEDTLS_SOURCE_DIR}/library/sha1.c)
target_include_directories(pello_mbedcrypto SYSTEM PUBLIC ${PELLO_MBEDTLS_SOURCE_DIR}/include
                                                          ${PROJECT_SOURCE_DIR}/cmake/mbedtls)
target_compile_definitions(pello_mbedcrypto PUBLIC MBEDTLS_CONFIG_FILE="pello_mbedtls_config.h")
add_library(MbedTLS::mbedcrypto ALIAS pello_mbedcrypto)

# The page's OpenAL and WebGL2 are emscripten's own JavaScript libraries.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
add_library(PkgConfig::PELLO_GLES INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::PELLO_GLES INTERFACE -lGL -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The unit tests as WebAssembly under Node.js: GoogleTest built from Debian's source, every program given
# the host's files (NODERAWFS) and an exit code, and run by CTest through node.
if(PELLO_WEB_NODE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    # Its own build defines the GTest:: names the tests link.
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(GTest_FOUND TRUE)
    add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                     "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/tests/node-local-storage.js")
    # emscripten 3.1.6's output stumbles over Node's own fetch.
    find_program(PELLO_NODE node REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PELLO_NODE} --no-experimental-fetch CACHE STRING "" FORCE)
endif()
