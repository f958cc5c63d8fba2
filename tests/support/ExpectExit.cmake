# Runs a program and checks its exit status and what it printed:
#   cmake -DSTATUS=2 -DMATCH=regex [-DNOMATCH=regex] -DPROGRAM=path "-DARGS=a;b;c" [-DINPUT=file]
#     -P ExpectExit.cmake
if(DEFINED INPUT)
  set(input INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} ${input} RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${out}${err}")
endif()
if(DEFINED MATCH AND NOT "${out}${err}" MATCHES "${MATCH}")
  message(FATAL_ERROR "the output does not match \"${MATCH}\":\n${out}${err}")
endif()
if(DEFINED NOMATCH AND "${out}${err}" MATCHES "${NOMATCH}")
  message(FATAL_ERROR "the output has \"${NOMATCH}\" in it:\n${out}${err}")
endif()
