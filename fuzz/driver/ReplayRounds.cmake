# A replay test of a fuzz target: runs its replaying program (through the tree's launcher, when
# there is one) on the seed folder in ROUNDS rounds, and passes only when the program ends with
# status 0 having reported every round with at least one input replayed in it. A driver that
# runs fewer rounds, or none, fails it.
#   cmake -DPROGRAM=<program> -DCORPUS=<folder> -DROUNDS=<n> [-DLAUNCHER=<command>]
#         -P ReplayRounds.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${LAUNCHER} ${PROGRAM} --rounds=${ROUNDS} ${CORPUS}
                RESULT_VARIABLE _status OUTPUT_VARIABLE _out ECHO_OUTPUT_VARIABLE)
if(NOT _status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ended with ${_status}")
endif()
foreach(_round RANGE 1 ${ROUNDS})
  if(NOT _out MATCHES "(^|\n)round ${_round} of ${ROUNDS}: replayed [1-9][0-9]* inputs\n")
    message(FATAL_ERROR "${PROGRAM} did not report round ${_round} of ${ROUNDS} with an input "
                        "replayed")
  endif()
endforeach()
