#pragma once
// Reading what modifiers wrote: a probe modifier placed after them in the
// same list reads the current layer while it applies, and a fixture that
// declares the types and keeps the current time.

#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

// Runs its function while the layer it applies into is current.
class CModProbe : public CShaderModifier {
public:
  std::function<void()> mp_fnRead;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void CopyFrom(const CShaderModifier &) override {}
  CShaderModifier *Clone(void) const override { return nullptr; }
  void Apply(void) override {
    if (mp_fnRead) mp_fnRead();
  }
};

// Pushes the modifiers (taken over, in order) with a probe after them that
// runs fnRead inside the layer; the list goes with the call. Returns the
// count of records the layer held.
inline INDEX modApplyAndRead(const std::vector<CShaderModifier *> &apsm, const std::function<void()> &fnRead) {
  CShaderModifierList sml;
  for (CShaderModifier *psm : apsm) sml.Add(psm);
  INDEX ctOverrides = -1;
  CModProbe *pmp = memNewObject<CModProbe>();
  pmp->mp_fnRead = [&]() {
    ctOverrides = shaGetOverrideCount();
    if (fnRead) fnRead();
  };
  sml.Add(pmp);
  shaPushModifiers(&sml);
  shaPopModifiers();
  return ctOverrides;
}

// The FLOAT override of a name in the current layer, or fDefault.
inline FLOAT modReadFloat(const char *strName, FLOAT fDefault = -999.0f) {
  CShaderArgValFLOAT savf(fDefault);
  shaApplyArgumentOverride(IDENT(strName), savf);
  return savf.value;
}

inline Time modSeconds(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * 4294967296.0)}; }

class ShaderModifiers : public ::testing::Test {
protected:
  Time sm_tmBefore{0};
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    sm_tmBefore = tim_tmCurrentTime;
  }
  void TearDown(void) override { timSetCurrentTime(sm_tmBefore); }
};
