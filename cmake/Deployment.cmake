# The values of a deployment. They reach the code through the generated Deployment.h. A setting that is left empty
# gets a throw-away value, which is made once for each build folder and is good for the sandbox only.

set(throwaway "${PROJECT_BINARY_DIR}/throwaway")

# deployment_setting(NAME description LENGTH n ALPHABET characters [DEFAULT value]); without a default, a random one.
function(deployment_setting name description)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "LENGTH;ALPHABET;DEFAULT" "")
    set(${name} "" CACHE STRING "${description}")
    set(value "${${name}}")
    if(value STREQUAL "" AND arg_DEFAULT)
        set(value "${arg_DEFAULT}")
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
if(NOT EXISTS "${throwaway}/service-key.public")
    execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/make-service-key" "${throwaway}" COMMAND_ERROR_IS_FATAL ANY)
endif()
file(READ "${throwaway}/service-key.public" sandbox_public_key)
file(READ "${throwaway}/service-key.private" SANDBOX_PRIVATE_KEY)

deployment_setting(VELTRA_HISTORY_KEY "the AES key of the download history, 32 hexadecimal digits"
    LENGTH 32 ALPHABET "0-9a-fA-F")
deployment_setting(VELTRA_CACHE_IV "the AES IV of the application-id cache, 32 hexadecimal digits"
    LENGTH 32 ALPHABET "0-9a-fA-F")
deployment_setting(VELTRA_SERVICE_PUBLIC_KEY "the service's RSA key, 184 characters of Base64"
    LENGTH 184 ALPHABET "A-Za-z0-9+/=" DEFAULT "${sandbox_public_key}")
deployment_setting(VELTRA_PROFILE_STORE_PASS_PHRASE "the pass phrase of the profile store, 28 ASCII characters"
    LENGTH 28 ALPHABET " -~")
deployment_setting(VELTRA_REDIRECT_HOST "the host name of the help links"
    ALPHABET "A-Za-z0-9.:-" DEFAULT "help.veltra.example")
deployment_setting(VELTRA_REDIRECT_HOST_CHINESE "the host name of the help links in Chinese installations"
    ALPHABET "A-Za-z0-9.:-" DEFAULT "help-cn.veltra.example")

string(REGEX REPLACE "(..)" "0x\\1," HISTORY_KEY_BYTES "${VELTRA_HISTORY_KEY}")
string(REGEX REPLACE "(..)" "0x\\1," CACHE_IV_BYTES "${VELTRA_CACHE_IV}")
configure_file(cmake/Deployment.h.in generated/Deployment.h @ONLY)
configure_file(cmake/SandboxKey.h.in generated/SandboxKey.h @ONLY)
