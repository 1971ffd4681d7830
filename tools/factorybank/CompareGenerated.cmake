# Runs the generator into OUT_DIR and compares its files with those in REF_DIR.
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND "${GENERATOR}" "${OUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the factory bank generator failed (${result})")
endif()
foreach(name InitProgram.bin FactoryBank.bin)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/${name}" "${REF_DIR}/${name}"
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${name} differs from the committed resources/data/${name}: run the target regenerate_factory_bank")
    endif()
endforeach()
