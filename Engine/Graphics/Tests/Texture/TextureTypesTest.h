#pragma once
// For texture tests: the main thread registered and the engine's types
// declared, as the program has them when textures are made.

#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>

class CTextureTypesTest : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
  }
};
