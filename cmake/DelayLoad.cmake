# System libraries that the plug-in's start does not call are loaded at their first call instead, so that the editor's
# start does not wait for them. For each, an import library of that kind is made from the names that the toolchain's
# own import library exports; a library so loaded stays until the process ends.
function(add_delay_loaded_library name)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=lib${name}.a
                    OUTPUT_VARIABLE system_library OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND "${CMAKE_NM}" "${system_library}" OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
    string(REGEX MATCHALL " T _[A-Za-z0-9_@]+" exports "${symbols}")
    list(TRANSFORM exports REPLACE "^ T _" "")
    if(failed OR NOT exports)
        message(FATAL_ERROR "no names for ${name}.dll in ${system_library}")
    endif()
    list(JOIN exports "\n" lines)

    set(folder "${PROJECT_BINARY_DIR}/delay-loaded")
    set(library "${folder}/lib${name}-delayed.a")
    file(WRITE "${folder}/${name}.def" "LIBRARY ${name}.dll\nEXPORTS\n${lines}\n")
    execute_process(COMMAND "${CMAKE_DLLTOOL}" --kill-at --def "${folder}/${name}.def" --output-delaylib "${library}"
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "no delay-loading import library for ${name}.dll")
    endif()
    add_library(${name}_delayed STATIC IMPORTED GLOBAL)
    set_target_properties(${name}_delayed PROPERTIES IMPORTED_LOCATION "${library}")
endfunction()

foreach(library iphlpapi urlmon winhttp)
    add_delay_loaded_library(${library})
endforeach()
