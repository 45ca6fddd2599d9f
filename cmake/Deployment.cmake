# The values of a deployment. They reach the code through the generated Deployment.h. A build for shipping
# (VELTRA_SHIPPING) takes every one of them from its settings, and fails to configure while any is missing. In any
# other build a setting that is left empty gets the sandbox's value: a throw-away one, made once for each build folder.

set(throwaway "${PROJECT_BINARY_DIR}/throwaway")
set(missing_settings "")

# deployment_setting(NAME description LENGTH n ALPHABET characters [SANDBOX value]); without a sandbox value, a random
# one.
function(deployment_setting name description)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "LENGTH;ALPHABET;SANDBOX" "")
    set(${name} "" CACHE STRING "${description}")
    set(value "${${name}}")
    if(value STREQUAL "" AND VELTRA_SHIPPING)
        set(missing_settings ${missing_settings} ${name} PARENT_SCOPE)
        return()
    elseif(value STREQUAL "" AND arg_SANDBOX)
        set(value "${arg_SANDBOX}")
    elseif(value STREQUAL "")
        if(NOT EXISTS "${throwaway}/${name}")
            string(RANDOM LENGTH ${arg_LENGTH} ALPHABET 0123456789abcdef random)
            file(WRITE "${throwaway}/${name}" "${random}")
        endif()
        file(READ "${throwaway}/${name}" value)
    endif()

    string(LENGTH "${value}" length)
    if(NOT value MATCHES "^[${arg_ALPHABET}]+$" OR (arg_LENGTH AND NOT length EQUAL arg_LENGTH))
        message(FATAL_ERROR "${name} must be: ${description}")
    endif()
    set(${name} "${value}" PARENT_SCOPE)
endfunction()

# The stand-in service always signs with this pair, so a build with the real service's key refuses its answers.
if(NOT VELTRA_SHIPPING)
    if(NOT EXISTS "${throwaway}/service-key.public")
        execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/make-service-key" "${throwaway}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
    file(READ "${throwaway}/service-key.public" sandbox_public_key)
    file(READ "${throwaway}/service-key.private" SANDBOX_PRIVATE_KEY)
endif()

deployment_setting(VELTRA_HISTORY_KEY "the AES key of the download history, 32 hexadecimal digits"
    LENGTH 32 ALPHABET "0-9a-fA-F")
deployment_setting(VELTRA_CACHE_IV "the AES IV of the application-id cache, 32 hexadecimal digits"
    LENGTH 32 ALPHABET "0-9a-fA-F")
deployment_setting(VELTRA_SERVICE_PUBLIC_KEY "the service's RSA key, 184 characters of Base64"
    LENGTH 184 ALPHABET "A-Za-z0-9+/=" SANDBOX "${sandbox_public_key}")
deployment_setting(VELTRA_PROFILE_STORE_PASS_PHRASE "the pass phrase of the profile store, 28 ASCII characters"
    LENGTH 28 ALPHABET " -~")
deployment_setting(VELTRA_REDIRECT_HOST "the host name of the help links"
    ALPHABET "A-Za-z0-9.:-" SANDBOX "help.veltra.example")
deployment_setting(VELTRA_REDIRECT_HOST_CHINESE "the host name of the help links in Chinese installations"
    ALPHABET "A-Za-z0-9.:-" SANDBOX "help-cn.veltra.example")

if(missing_settings)
    list(JOIN missing_settings ", " missing_names)
    message(FATAL_ERROR "A build for shipping takes every deployment setting, and these are missing: ${missing_names}")
endif()

string(REGEX REPLACE "(..)" "0x\\1," HISTORY_KEY_BYTES "${VELTRA_HISTORY_KEY}")
string(REGEX REPLACE "(..)" "0x\\1," CACHE_IV_BYTES "${VELTRA_CACHE_IV}")
configure_file(cmake/Deployment.h.in generated/Deployment.h @ONLY)
if(NOT VELTRA_SHIPPING)
    configure_file(cmake/SandboxKey.h.in generated/SandboxKey.h @ONLY)
endif()
