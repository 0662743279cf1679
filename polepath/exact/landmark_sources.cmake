# SPDX-License-Identifier: GPL-3.0-or-later
# The landmarks' part of polepath's exact module, and its tests: the module's table of
# landmarks beside its table of exact arithmetic, in the same polepath-exact.so.
set(landmark_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(polepath_exact PRIVATE
  ${landmark_dir}/landmark_flint.cpp
  ${landmark_dir}/landmark_rounding.cpp
  ${landmark_dir}/landmark_roots.cpp
  ${landmark_dir}/landmark_system.cpp
  ${landmark_dir}/landmark_poles.cpp
  ${landmark_dir}/landmark_branches.cpp
  ${landmark_dir}/landmark_ray.cpp
  ${landmark_dir}/landmark_crossings.cpp
  ${landmark_dir}/landmark_module.cpp)
target_link_libraries(polepath_exact PRIVATE rational polepath_landmarks)

# Through the loaded module, as the program calls it; stabcheck's exact Routh counts are the
# independent check of the stable gains.
toolkit_tests(polepath_landmark_tests
  SOURCES ${landmark_dir}/landmark_arithmetic_test.cpp
  LIBS polepath_lib polepath_landmarks stabcheck_lib)
