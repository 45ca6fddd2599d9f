# The plug-in's pictures: each SVG source in res/pictures is rendered to PNG at the sizes that its resources need, the
# "downloading" animation is drawn by a program of ours, and res/Veltra.rc takes them through the generated Pictures.rc.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# One resource: its id, its source's name without ".svg", and its width in pixels, followed by its height where that
# differs. Every icon is drawn on one grid of 16 units with strokes of one unit, and the two pictures of where pages
# open at their own size; all in one palette: ink #1f5fbf, paper #ffffff, tint #d6e4f7, the orange #e8792b of what a
# command does or is chosen, and the red #d93025 of what waits to be read.
set(veltra_pictures
    "3049 TrackedDocument 16"
    "3063 TrackedDocument 24"
    "3050 WebPageTab 16"
    "3062 WebPageTab 24"
    "3051 MessageCenterTab 16"
    "3064 MessageCenterTab 24"
    "3023 ConvertToTracked 16"
    "3002 ConvertToTracked 24"
    "3001 ConvertToTracked 32"
    "3024 ConvertToTracked 48"
    "3014 RegisterVersion 16"
    "3015 RegisterVersion 24"
    "3016 RegisterVersion 32"
    "3017 RegisterVersion 48"
    "3065 OpenMessage 16"
    "3066 OpenMessage 24"
    "3067 OpenMessage 32"
    "3068 OpenMessage 48"
    "3025 CloneDocument 16"
    "3004 CloneDocument 24"
    "3003 CloneDocument 32"
    "3026 CloneDocument 48"
    "3029 DocumentHomepage 16"
    "3008 DocumentHomepage 24"
    "3009 DocumentHomepage 32"
    "3030 DocumentHomepage 48"
    "3031 VersionHistory 16"
    "3012 VersionHistory 24"
    "3013 VersionHistory 32"
    "3032 VersionHistory 48"
    "3033 RelatedPeople 16"
    "3010 RelatedPeople 24"
    "3011 RelatedPeople 32"
    "3034 RelatedPeople 48"
    "3052 Tutorials 16"
    "3053 Tutorials 24"
    "3054 Tutorials 32"
    "3055 Tutorials 48"
    "136 Notifications 16"
    "138 NotificationsUnread 16"
    "135 NoOwner 32"
    "3056 PagesInTab 192 149"
    "3057 PagesInBrowser 194 150"
    "3069 DownloadRemove 16"
    "3070 DownloadShowInFolder 16"
    "3071 DownloadOpen 16"
    "3072 DownloadStart 16"
    "3073 DownloadStop 16"
    "3074 DownloadFileFull 32"
    "3077 DownloadList 16"
    "3078 DownloadFile 32"
    "3079 DownloadList 32"
    "3080 DownloadListEmpty 96")

set(picture_folder "${PROJECT_BINARY_DIR}/pictures")
set(picture_lines "")
set(picture_files "")
foreach(picture IN LISTS veltra_pictures)
    separate_arguments(fields UNIX_COMMAND "${picture}")
    list(GET fields 0 id)
    list(GET fields 1 name)
    list(GET fields 2 width)
    list(LENGTH fields field_count)
    if(field_count GREATER 3)
        list(GET fields 3 height)
        set(size "${width}x${height}")
    else()
        set(height "${width}")
        set(size "${width}")
    endif()
    set(source "${PROJECT_SOURCE_DIR}/res/pictures/${name}.svg")
    set(png "${picture_folder}/${name}-${size}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${picture_folder}"
        COMMAND "${RSVG_CONVERT}" --width ${width} --height ${height} --keep-aspect-ratio --output "${png}" "${source}"
        DEPENDS "${source}" VERBATIM)
    string(APPEND picture_lines "${id} PNG \"${png}\"\n")
    list(APPEND picture_files "${png}")
endforeach()

# The "downloading" animation is drawn by a small program of ours, built for this machine.
find_program(HOST_CXX NAMES c++ g++ REQUIRED)
set(gif_maker "${PROJECT_BINARY_DIR}/host/make-downloading-gif")
set(gif_source "${CMAKE_CURRENT_LIST_DIR}/make-downloading-gif.cpp")
set(downloading_gif "${picture_folder}/Downloading.gif")
add_custom_command(OUTPUT "${gif_maker}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/host"
    COMMAND "${HOST_CXX}" -std=c++20 -O2 -o "${gif_maker}" "${gif_source}"
    DEPENDS "${gif_source}" VERBATIM)
add_custom_command(OUTPUT "${downloading_gif}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${picture_folder}"
    COMMAND "${gif_maker}" "${downloading_gif}"
    DEPENDS "${gif_maker}" VERBATIM)
string(APPEND picture_lines "3075 GIF \"${downloading_gif}\"\n")
list(APPEND picture_files "${downloading_gif}")

file(WRITE "${PROJECT_BINARY_DIR}/generated/Pictures.rc.in" "${picture_lines}")
configure_file("${PROJECT_BINARY_DIR}/generated/Pictures.rc.in" "${PROJECT_BINARY_DIR}/generated/Pictures.rc" COPYONLY)
add_custom_target(veltra_pictures DEPENDS ${picture_files})
