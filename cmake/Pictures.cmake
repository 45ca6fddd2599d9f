# The plug-in's pictures: each SVG source in res/pictures is rendered to PNG at the sizes that its resources need, and
# res/Veltra.rc takes them through the generated Pictures.rc.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# One resource: its id, its source's name without ".svg", and its width and height in pixels.
set(veltra_pictures
    "3049 TrackedDocument 16"
    "3063 TrackedDocument 24")

set(picture_folder "${PROJECT_BINARY_DIR}/pictures")
set(picture_lines "")
set(picture_files "")
foreach(picture IN LISTS veltra_pictures)
    separate_arguments(fields UNIX_COMMAND "${picture}")
    list(GET fields 0 id)
    list(GET fields 1 name)
    list(GET fields 2 size)
    set(source "${PROJECT_SOURCE_DIR}/res/pictures/${name}.svg")
    set(png "${picture_folder}/${name}-${size}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${picture_folder}"
        COMMAND "${RSVG_CONVERT}" --width ${size} --height ${size} --keep-aspect-ratio --output "${png}" "${source}"
        DEPENDS "${source}" VERBATIM)
    string(APPEND picture_lines "${id} PNG \"${png}\"\n")
    list(APPEND picture_files "${png}")
endforeach()

file(WRITE "${PROJECT_BINARY_DIR}/generated/Pictures.rc.in" "${picture_lines}")
configure_file("${PROJECT_BINARY_DIR}/generated/Pictures.rc.in" "${PROJECT_BINARY_DIR}/generated/Pictures.rc" COPYONLY)
add_custom_target(veltra_pictures DEPENDS ${picture_files})
