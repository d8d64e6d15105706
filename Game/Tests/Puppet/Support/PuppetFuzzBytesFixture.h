#pragma once
// What a test of a fuzz entry point of the puppets needs around it: the
// main thread registered, the fuzz world's types declared and a console to
// log to.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

class PuppetFuzzBytesFixture : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    pupFuzzDeclareTypes();
    svcStartConsole();
  }
  void TearDown(void) override { svcStopConsole(); }
};

// The bytes with every value equal to tFrom, at any offset, replaced by tTo:
// a seed's numbers turned into the values under test.
template<class T> std::string tstWithWords(std::string str, T tFrom, T tTo) {
  for (size_t i = 0; i + sizeof(T) <= str.size(); i++) {
    T t;
    memcpy(&t, str.data() + i, sizeof(t));
    if (memcmp(&t, &tFrom, sizeof(t)) == 0) memcpy(str.data() + i, &tTo, sizeof(tTo));
  }
  return str;
}
