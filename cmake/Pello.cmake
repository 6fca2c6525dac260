# Shared build helpers: one static library per source folder, one test binary per test folder.

add_library(pello_warnings INTERFACE)
target_compile_options(pello_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
# CI builds with -Werror so no warning comes back; a developer's own build keeps warnings as warnings, so
# a newer compiler's new warning never stops it.
option(PELLO_WERROR "Treat compiler warnings as errors" OFF)
# GCC 12's optimiser (12.2 on Debian 12) reports overlapping copies inside the standard library's string
# insert for the everyday "text" + std::string (its bugs 105329 and 105651), in the game and the tests
# alike; the debug builds do not see them. Its two other false positives of the kind, a bounds-checked
# read past a vector's end and a compare of byte vectors, are silenced at the one test each arises in.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(pello_warnings INTERFACE "$<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>")
endif()
if(PELLO_WERROR)
    target_compile_options(pello_warnings INTERFACE -Werror)
endif()

# Most of a clean build is spent parsing the same engine and standard headers again for every file, so
# small batches of one folder's files compile as one unit. Batches stay small so that editing one file
# rebuilds a few, not the folder. PELLO_UNITY=OFF compiles file by file (to check that every file
# includes what it uses).
option(PELLO_UNITY "Compile each folder's files in small batches" ON)
function(pello_unity target)
    if(PELLO_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        # GCC takes a batched file for a header and so warns about every file-local type a class or a
        # coroutine frame of that file uses; compiled file by file the same code is clean.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()

# pello_library(<target> [FOLDERS folders...] [PUBLIC deps...] [PRIVATE deps...] [EXCLUDE files...])
# Builds every .cpp of the calling folder (and of the FOLDERS named under src/, for folders whose code
# calls one another and so cannot stand as libraries of their own) into a static library whose headers are
# reached as "<folder>/X.hpp". EXCLUDE leaves out sources of the calling folder that do not build on this
# target (a native library the page has no port of). tests/layering checks that the links match the
# folders' includes.
function(pello_library target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
    set(sources)
    set(headers)
    foreach(dir ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_FOLDERS})
        get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR}/src)
        file(GLOB dirSources CONFIGURE_DEPENDS ${dir}/*.cpp)
        file(GLOB dirHeaders CONFIGURE_DEPENDS ${dir}/*.hpp)
        list(APPEND sources ${dirSources})
        list(APPEND headers ${dirHeaders})
    endforeach()
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    if(NOT sources)
        # A folder of headers only (or not yet filled) is an interface library with the same dependencies.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_PUBLIC})
        return()
    endif()
    add_library(${target} STATIC ${sources} ${headers})
    pello_unity(${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE} pello_warnings)
endfunction()

# pello_test_folder(<target> LIBS <libs...> [NATIVE_ONLY files...])
# Every *_test.cpp of the calling folder goes into one GoogleTest binary registered with CTest. NATIVE_ONLY
# files test what the page build does not have (the SQLite store) and are left out of it.
function(pello_test_folder target)
    cmake_parse_arguments(ARG "" "" "LIBS;NATIVE_ONLY" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    if(EMSCRIPTEN)
        foreach(excluded ${ARG_NATIVE_ONLY})
            list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
        endforeach()
    endif()
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    pello_unity(${target})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} pello_test_support GTest::gtest_main GTest::gmock pello_warnings)
    # Tests never depend on a sound card: OpenAL opens its silent driver.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "PELLO_SOURCE_DIR=${PROJECT_SOURCE_DIR};ALSOFT_DRIVERS=null")
endfunction()
