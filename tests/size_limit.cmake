# cmake -DPROGRAM=qlby.exe -DLIMIT=BYTES -P size_limit.cmake: fails when the
# program copied onto every CD is larger than its limit.
file(SIZE "${PROGRAM}" size)
math(EXPR room "${LIMIT} - ${size}")
if(size GREATER LIMIT)
  message(FATAL_ERROR "${PROGRAM} is ${size} bytes, over its limit of ${LIMIT}; tools/size shows what the bytes are")
endif()
message(STATUS "${PROGRAM}: ${size} bytes, ${room} below the limit of ${LIMIT}")
