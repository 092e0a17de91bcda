# No function of the production code (the engine, the component library, the program and
# quarn-run) runs over a hundred lines: the sources keep the rule, and a function of a hundred
# and one lines is refused.
add_test(NAME FunctionSize.program
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR}
    -DFOLDERS=engine,components,app,tools
    -P ${PROJECT_SOURCE_DIR}/cmake/CheckFunctionSize.cmake)
add_test(NAME FunctionSize.long-function-refused
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/function-size-case
    -DCHECK=${PROJECT_SOURCE_DIR}/cmake/CheckFunctionSize.cmake
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/FunctionSizeCase.cmake)
# The class closes at line 108 and the function of a hundred lines (111 to 210) passes: the one
# refused opens at 213.
set_tests_properties(FunctionSize.long-function-refused PROPERTIES PASS_REGULAR_EXPRESSION
  "function-size/LongFunction.cpp:213[ \n]+runs[ \n]+101[ \n]+lines")
