# cmake -DOUT=<folder> -DCHECK=<CheckFunctionSize.cmake> -P FunctionSizeCase.cmake: writes a
# source with a class of over a hundred lines (no function), a function of a hundred lines and
# one of a hundred and one into OUT/function-size, then runs the check over it.
cmake_minimum_required(VERSION 3.25)

# A function named `name` whose body, braces included, runs `count` lines.
function(_quarn_function_text name count out)
  set(text "int ${name}(const TLongRecord& r)\n{\n    int sum = 0;\n")
  math(EXPR last "${count} - 4")
  foreach(i RANGE 1 ${last})
    string(APPEND text "    sum += r.Field${i};\n")
  endforeach()
  string(APPEND text "    return sum;\n}\n\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(text "struct TLongRecord\n{\n")
foreach(i RANGE 1 105)
  string(APPEND text "    int Field${i} = ${i};\n")
endforeach()
string(APPEND text "};\n\n")
_quarn_function_text(HundredLines 100 hundred)
_quarn_function_text(HundredAndOneLines 101 hundredAndOne)
file(WRITE ${OUT}/function-size/LongFunction.cpp "${text}${hundred}${hundredAndOne}")

set(ROOT ${OUT})
set(FOLDERS function-size)
include(${CHECK})
