# Third-party code, built unmodified from sources that ./dev fetches and installs.

set(VELTRA_JSONCPP_DIR "${PROJECT_SOURCE_DIR}/build/jsoncpp" CACHE PATH "jsoncpp's sources")
set(VELTRA_GOOGLETEST_DIR "/usr/src/googletest" CACHE PATH "GoogleTest's sources")

add_library(jsoncpp STATIC
    "${VELTRA_JSONCPP_DIR}/src/lib_json/json_reader.cpp"
    "${VELTRA_JSONCPP_DIR}/src/lib_json/json_value.cpp"
    "${VELTRA_JSONCPP_DIR}/src/lib_json/json_writer.cpp")
target_include_directories(jsoncpp SYSTEM PUBLIC "${VELTRA_JSONCPP_DIR}/include")

if(VELTRA_BUILD_TESTS)
    set(gtest "${VELTRA_GOOGLETEST_DIR}/googletest")
    set(gmock "${VELTRA_GOOGLETEST_DIR}/googlemock")
    add_library(googletest STATIC "${gtest}/src/gtest-all.cc" "${gmock}/src/gmock-all.cc" "${gmock}/src/gmock_main.cc")
    target_include_directories(googletest SYSTEM PUBLIC "${gtest}/include" "${gmock}/include" PRIVATE "${gtest}" "${gmock}")
endif()
