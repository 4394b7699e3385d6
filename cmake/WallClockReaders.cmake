# The wall clock, which a step of the system's time moves, is read only where a true date is
# needed: by the clock itself and the date readers listed below. Stamps, intervals, deadlines and
# timed waits read the clock's milliseconds (Clock::now()), which follow the monotonic clock. Any
# other file of src that reads the wall clock, or waits until a time of it, fails this check: the
# standard library's wall clocks (system_clock and its kin, the files' file_time_type::clock),
# CLOCK_REALTIME, gettimeofday, ftime, timespec_get, time(nullptr) and time({}), the clock's own
# wall reader (wallMs), and the waits that count on the wall clock (pthread_mutex_timedlock,
# pthread_cond_timedwait, sem_timedwait and the like).
# Comments and quoted texts do not count.
#   cmake -DSOURCE_DIR=<src> -P WallClockReaders.cmake
# Fails naming every file that reads it and what it calls.
cmake_minimum_required(VERSION 3.25)

# The files allowed to read the wall clock, relative to src.
set(_allowed
    # The clock: its wall source and the wall reader it declares.
    platform/Clock.h
    platform/Clock.cpp
    # The date readers: the days and minutes of UTC+7 (Res::nowUtc7, Code::calendarNow), the
    # minute of the wall clock a token is used in, and the order note's date.
    platform/Res.cpp
    autoplay/console/Starters.cpp
    autoplay/tasks/Auto_TanSat.cpp
    autoplay/forms/SavePk.cpp
    # The seed of the random generators, which any reading serves.
    platform/Random.cpp)

# What reads the wall clock: a regular expression and its name, in pairs.
set(_id "[^A-Za-z0-9_]")
set(_readers
    "(^|${_id})((system|high_resolution|utc|tai|gps|file)_clock|file_time_type[ \t]*::[ \t]*clock)(${_id}|$)"
    "a wall clock of the standard library"
    "CLOCK_REALTIME|CLOCK_TAI"
    "clock_gettime of the wall clock"
    "(^|${_id})(gettimeofday|ftime|timespec_get)[ \t]*\\("
    "a reading of the wall clock"
    "(^|[^A-Za-z0-9_.>])time[ \t]*\\([ \t]*(nullptr|NULL|0|&|{[ \t]*})"
    "time()"
    "(^|${_id})wallMs(${_id}|$)"
    "the clock's wall reader"
    "(^|${_id})(pthread_mutex_timedlock|pthread_cond_timedwait|pthread_rwlock_timedrdlock|pthread_rwlock_timedwrlock|pthread_timedjoin_np|sem_timedwait|mq_timedsend|mq_timedreceive)(${_id}|$)"
    "a wait until a time of the wall clock")

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "no source folder: '${SOURCE_DIR}'")
endif()
file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp
     ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.cc ${SOURCE_DIR}/*.inc)
list(SORT _files)
set(_found "")
foreach(_file ${_files})
  if(_file IN_LIST _allowed)
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${_file} _text)
  # Line comments, then block comments, quoted texts and character literals.
  string(REGEX REPLACE "//[^\n]*" "" _text "${_text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " _text "${_text}")
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" _text "${_text}")
  string(REGEX REPLACE "'([^'\\\\\n]|\\\\.)'" "' '" _text "${_text}")
  set(_calls "")
  list(LENGTH _readers _n)
  math(EXPR _last "${_n} - 1")
  foreach(_at RANGE 0 ${_last} 2)
    list(GET _readers ${_at} _pattern)
    math(EXPR _named "${_at} + 1")
    list(GET _readers ${_named} _name)
    if(_text MATCHES "${_pattern}")
      string(STRIP "${CMAKE_MATCH_0}" _what)
      string(REGEX REPLACE "^[^A-Za-z_]+|[^A-Za-z_]+$" "" _what "${_what}")
      list(APPEND _calls "${_name} (${_what})")
    endif()
  endforeach()
  if(_calls)
    list(JOIN _calls ", " _calls)
    list(APPEND _found "src/${_file}: ${_calls}")
  endif()
endforeach()

if(_found)
  list(JOIN _found "\n  " _lines)
  message(FATAL_ERROR "only the clock and the date readers read the wall clock; a stamp, interval, "
                      "deadline or timed wait reads Clock::now() (a true date Clock::get().wallMs(), "
                      "in a file named in cmake/WallClockReaders.cmake):\n  ${_lines}")
endif()
