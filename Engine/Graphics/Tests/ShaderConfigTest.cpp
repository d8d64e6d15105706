// A shader configuration takes a fresh copy of its shader's default
// arguments whenever the shader changes, and frees them when it goes.
#include "Engine/Graphics/Shader/ShaderConfig.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

namespace {

class CScfTestArgs : public CShaderArgs {
public:
  FLOAT ta_fGloss = 0.0f;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CScfTestArgs>(); }
  void CopyFrom(const CShaderArgs &saOther) override {
    ta_fGloss = static_cast<const CScfTestArgs &>(saOther).ta_fGloss;
  }
};

constexpr SDeclMember _admScfTestArgs[] = {MD_MEMBER(CScfTestArgs, ta_fGloss, "FLOAT")};
constexpr SDeclRecord _adrShaderConfigTest[] = {
  mdStruct<CScfTestArgs>("CScfTestArgs").Base("CShaderArgs").Members(_admScfTestArgs),
};

}  // namespace

MD_DECLARE_BLOCK("ShaderConfigTest", "Types", _adrShaderConfigTest);

namespace {

// A free shader (it deletes itself with its last reference) whose defaults
// have the gloss.
Ptr<CShader> ScfNewShader(FLOAT fGloss) {
  CShader *psh = memNewTypedObject<CShader>(mdTypeOf<CShader>());
  CScfTestArgs *pta = memNewTypedObject<CScfTestArgs>(mdTypeOf<CScfTestArgs>());
  pta->ta_fGloss = fGloss;
  psh->sh_psaDefaultArgs = pta;
  return Ptr<CShader>(psh);
}

CMetaPointer ScfMember(void *pvMember) { return CMetaPointer(nullptr, pvMember); }

}  // namespace

TEST(ShaderConfig, ChangingTheShaderCopiesItsDefaultsAndNullFreesThem) {
  rttDeclareCore("Engine");
  if (modFindModule("ShaderConfigTest") == nullptr) mdDeclareModule("ShaderConfigTest");
  Ptr<CShader> pshA = ScfNewShader(0.25f);
  Ptr<CShader> pshB = ScfNewShader(0.75f);
  {
    CShaderConfig sc;
    sc.sc_pshShader = pshA;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_pshShader));
    ASSERT_NE(sc.sc_pspParams, nullptr);
    EXPECT_EQ(sc.sc_pspParams->mdGetDataType(), mdTypeOf<CScfTestArgs>());
    EXPECT_NE(sc.sc_pspParams, pshA->GetDefaultArgs());
    EXPECT_EQ(static_cast<CScfTestArgs *>(sc.sc_pspParams)->ta_fGloss, 0.25f);

    // Another member's change leaves the arguments as they are.
    static_cast<CScfTestArgs *>(sc.sc_pspParams)->ta_fGloss = 0.5f;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_plaPlatform));
    EXPECT_EQ(static_cast<CScfTestArgs *>(sc.sc_pspParams)->ta_fGloss, 0.5f);

    sc.sc_pshShader = pshB;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_pshShader));
    ASSERT_NE(sc.sc_pspParams, nullptr);
    EXPECT_EQ(static_cast<CScfTestArgs *>(sc.sc_pspParams)->ta_fGloss, 0.75f);

    sc.sc_pshShader = nullptr;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_pshShader));
    EXPECT_EQ(sc.sc_pspParams, nullptr);

    // The configuration frees what it holds when it goes (the leak check
    // sees the rest).
    sc.sc_pshShader = pshA;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_pshShader));
  }
}
