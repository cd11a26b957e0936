# Replays a fixed set of payment files through mt102_replay and compares the
# digests with expected.tsv: the repository's payment fixtures, generated files
# (every fault in every code page and both layouts of ":70:", the six payment
# kinds, one large file) and edited copies of them, all from fixed seeds; and
# a file that is not there.
#
# A change to a verdict, an error, its order or a report byte fails the test.
# When the change is meant, record the digests again and commit expected.tsv:
#   MT102_REPLAY_RECORD=1 ctest --test-dir build -R replay_digests
# (build being the build folder).

set(record_command "MT102_REPLAY_RECORD=1 ctest --test-dir <build folder> -R replay_digests")

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}")
  endif()
endfunction()

file(GLOB cases ${SOURCE_DIR}/tests/swift/cases/*.txt)
file(COPY ${cases} DESTINATION ${WORK_DIR}/cases)
file(COPY ${SOURCE_DIR}/dist/samples/ DESTINATION ${WORK_DIR}/samples)
file(COPY ${SOURCE_DIR}/tests/hostile/regressions/reader/ DESTINATION ${WORK_DIR}/regressions)

# 60 files run through the 55 faults, one each, and the six payment kinds.
set(seed 1000)
foreach(code_page 866 1251 1048)
  foreach(layout same own)
    set(layout_option)
    if(layout STREQUAL "own")
      set(layout_option --field70-own-line)
    endif()
    math(EXPR seed "${seed} + 100")
    run(${GENERATOR} --out faulty/${code_page}-${layout} --files 60 --entries 2
        --faulty-percent 100 --code-page ${code_page} ${layout_option} --seed ${seed})
    run(${GENERATOR} --out valid/${code_page}-${layout} --files 6 --entries 5
        --code-page ${code_page} ${layout_option} --seed ${seed}50)
  endforeach()
endforeach()
run(${GENERATOR} --out large --entries 3000 --many-names --seed 7)
run(${MUTATOR} --out edited --count 300 --seed 29 faulty valid cases)

set(inputs cases samples regressions faulty valid large edited absent/PENS_000404.txt)
if("$ENV{MT102_REPLAY_RECORD}")
  run(${REPLAY} --record ${EXPECTED} --comment
      "Digests of the replay test's files (tests/replay/ReplayTest.cmake).\nRecord again: ${record_command}"
      ${inputs})
  message(STATUS "recorded ${EXPECTED}")
  return()
endif()

execute_process(COMMAND ${REPLAY} --expect ${EXPECTED} ${inputs} WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR
    "The reader's digests differ from ${EXPECTED}.\n"
    "To see a file's report: ${REPLAY} --full FILE (run in ${WORK_DIR}).\n"
    "If the change is meant, record them again and commit the file:\n  ${record_command}")
endif()
