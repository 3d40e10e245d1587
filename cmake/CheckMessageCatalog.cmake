# The committed message catalogues (engine/core/MessageCatalog*.inc) must be exactly what
# tools/gen_message_catalog.py writes from engine/core/MessageCatalog.md: a text edited in one
# place only would let the engine show something the listing does not hold.
# Run as a test: cmake -DPYTHON=<python3> -DSOURCE_DIR=<tree> -DWORK_DIR=<scratch> -P <this file>
foreach(var PYTHON SOURCE_DIR WORK_DIR)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
    COMMAND "${PYTHON}" "${SOURCE_DIR}/tools/gen_message_catalog.py"
            "${SOURCE_DIR}/engine/core/MessageCatalog.md" "${WORK_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tools/gen_message_catalog.py failed: ${result}")
endif()

foreach(name MessageCatalogCore.inc MessageCatalogObliczen.inc)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/${name}"
                "${SOURCE_DIR}/engine/core/${name}"
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(SEND_ERROR "engine/core/${name} is not what tools/gen_message_catalog.py writes "
                           "from engine/core/MessageCatalog.md; run the script and commit its output")
    endif()
endforeach()
