# Makes the packages of a build afresh in a folder of their own, for the tests of the
# packages: cmake -D CPACK=<cpack> -D CONFIG=<CPackConfig.cmake> -D OUTPUT=<folder> -P this
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${result}")
endif()
