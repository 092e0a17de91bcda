# cmake -DROOT=<folder> -DFOLDERS=a,b [-DMAX_LINES=100] -P CheckFunctionSize.cmake: stops at
# the first function of the C++ sources under ROOT/<folder> whose body runs over MAX_LINES lines,
# its braces included. The sources are formatted (.clang-format), so a function's body opens
# with "{" alone at the start of a line and closes with "}" there; a class or enum closes with
# "};" and is no function.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED MAX_LINES)
  set(MAX_LINES 100)
endif()

# Where `needle` stands in `text` at or after `from`, counted from the start; -1 when nowhere.
function(_quarn_find_from text from needle out)
  string(SUBSTRING "${text}" ${from} -1 rest)
  string(FIND "${rest}" "${needle}" at)
  if(NOT at EQUAL -1)
    math(EXPR at "${from} + ${at}")
  endif()
  set(${out} ${at} PARENT_SCOPE)
endfunction()

# The number of line ends in `text`.
function(_quarn_count_breaks text out)
  string(REGEX MATCHALL "\n" breaks "${text}")
  list(LENGTH breaks count)
  set(${out} ${count} PARENT_SCOPE)
endfunction()

function(_quarn_check_function_sizes file name)
  file(READ ${file} content)
  set(pos 0)
  while(TRUE)
    _quarn_find_from("${content}" ${pos} "\n{\n" open)
    if(open EQUAL -1)
      break()
    endif()
    math(EXPR open "${open} + 1")
    _quarn_find_from("${content}" ${open} "\n}" close)
    if(close EQUAL -1)
      break()
    endif()
    math(EXPR pos "${close} + 1")
    math(EXPR after "${close} + 2")
    string(SUBSTRING "${content}" ${after} 1 next)
    if(next STREQUAL ";")
      continue()
    endif()
    math(EXPR length "${close} - ${open}")
    string(SUBSTRING "${content}" ${open} ${length} inside)
    _quarn_count_breaks("${inside}" lines)
    math(EXPR lines "${lines} + 2")
    if(lines GREATER MAX_LINES)
      string(SUBSTRING "${content}" 0 ${open} before)
      _quarn_count_breaks("${before}" line)
      math(EXPR line "${line} + 1")
      message(FATAL_ERROR
        "function size: the function whose body opens at ${name}:${line} runs ${lines} lines "
        "(at most ${MAX_LINES}): split it into its named steps")
    endif()
  endwhile()
endfunction()

string(REPLACE "," ";" FOLDERS "${FOLDERS}")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name ${ROOT} ${file})
    _quarn_check_function_sizes(${file} ${name})
  endforeach()
endforeach()
