#pragma once
// Runs part of a test in a child process of its own, for tests that change
// what the rest of the test process relies on and cannot change it back (for
// one, lowering the application's services ends state that other tests take
// from the program's start). The child's failed expectations fail the test;
// the test process keeps its state.
//
//   tstRunInOwnProcess([] { svcSetGroupRunLevel(idApplication, 20); ... });

#include "Engine/Base/Tests/DeathTestChild.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <unistd.h>

template<class F> void tstRunInOwnProcess(F fnBody) {
  EXPECT_EXIT(
    {
      PrepareDeathTestChild();
      fnBody();
      fflush(nullptr);
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    },
    ::testing::ExitedWithCode(0), "");
}
