# Helpers shared by every component directory.
include(GoogleTest)

# vimo_component(<name> [DEPS <targets>...] [SOURCES <extra>...])
# A static, position-independent library made of the *.cpp files of the current directory,
# plus one GoogleTest executable made of tests/*_test.cpp when there are any.
function(vimo_component name)
    cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS;SOURCES" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(srcs OR A_SOURCES)
        add_library(${name} STATIC ${srcs} ${A_SOURCES})
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${A_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${A_DEPS})
    endif()
    vimo_component_tests(${name} TEST_DEPS ${A_TEST_DEPS})
endfunction()

# vimo_component_tests(<name> [TEST_DEPS <targets>...])
function(vimo_component_tests name)
    cmake_parse_arguments(A "" "" "TEST_DEPS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
    if(NOT tests OR NOT VIMO_BUILD_TESTS)
        return()
    endif()
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${A_TEST_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE
        VIMO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        VIMO_LIB_DIR="${CMAKE_LIBRARY_OUTPUT_DIRECTORY}"
        VIMO_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
