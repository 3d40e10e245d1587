# How the long-running test programs are split for CTest (vimo_add_gtest in cmake/Vimo.cmake).
