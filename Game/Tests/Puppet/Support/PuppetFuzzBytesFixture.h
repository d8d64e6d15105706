#pragma once
// What a test of a fuzz entry point of the puppets needs around it: the
// main thread registered, the fuzz world's types declared and a console to
// log to.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>

class PuppetFuzzBytesFixture : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    pupFuzzDeclareTypes();
    svcStartConsole();
  }
  void TearDown(void) override { svcStopConsole(); }
};
