#pragma once
// A test fixture for game records: the main thread registered and the
// engine's and the game's types declared.

#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>

class GameTypesFixture : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
};
