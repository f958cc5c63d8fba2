# Plays scripts one after another as separate runs of the game on one data folder, made empty
# first, so that a script sees what the runs before it kept (a restart of the game):
#   cmake -DPROGRAM=path -DDIR=folder "-DSCRIPTS=a.txt;b.txt" -P ScriptSessions.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
foreach(script IN LISTS SCRIPTS)
  execute_process(COMMAND ${PROGRAM} --headless --date 2027-03-14 --data-dir ${DIR} --script ${script}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: exit status ${status}\n${out}${err}")
  endif()
endforeach()
