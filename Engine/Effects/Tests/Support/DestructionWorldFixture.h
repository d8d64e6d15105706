#pragma once
// A test in the world objects break in (the fuzz entry points' world): the
// types it needs declared, the world made before each test and taken down,
// with all it replaced put back, after it.

#include "Engine/Effects/Fuzz/DestructionFuzzing.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

class DestructionWorldFixture : public testing::Test {
protected:
  std::unique_ptr<CDfxFuzzWorld> dwf_pdfw;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    // The shaker's vibration is a type of the input module.
    mdDeclareModuleBlocks("Input");
    dwf_pdfw = std::make_unique<CDfxFuzzWorld>(&DwfCreateInterface);
  }
  void TearDown() override { dwf_pdfw.reset(); }

private:
  static CScriptInterface *DwfCreateInterface(void) { return scrCreateInterface(); }
};
