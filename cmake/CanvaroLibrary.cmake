# canvaro_folder_library(<folder> [DEPENDS <targets>...])
# One static library, canvaro_<folder>, from the sources of src/<folder>. Its headers are reachable
# only by what links it, so an include that climbs the wrong way fails to build.
function(canvaro_folder_library folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
    add_library(canvaro_${folder} STATIC ${sources})
    target_include_directories(canvaro_${folder} PUBLIC ${dir})
    target_link_libraries(canvaro_${folder} PUBLIC ${ARG_DEPENDS})
    set_target_properties(canvaro_${folder} PROPERTIES AUTOUIC_SEARCH_PATHS ${dir})
endfunction()
