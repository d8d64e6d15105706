// A shader configuration takes a fresh copy of its shader's default
// arguments whenever the shader changes, and frees them when it goes.
#include "Engine/Graphics/Shader/ShaderConfig.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

namespace {

// Arguments whose class defaults have the gloss given.
template<int iGlossPercent> class CScfTestArgs : public CShaderArgs {
public:
  FLOAT ta_fGloss = iGlossPercent / 100.0f;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CScfTestArgs>(); }
  void CopyFrom(const CShaderArgs &saOther) override {
    ta_fGloss = static_cast<const CScfTestArgs &>(saOther).ta_fGloss;
  }
  CShaderArgs *Clone(void) const override { return shaCloneArgs(*this); }
};
typedef CScfTestArgs<25> CScfDullArgs;
typedef CScfTestArgs<75> CScfShinyArgs;

template<class TArgs> class CScfTestShader : public CShader {
public:
  CScfTestShader() { sh_psapPrototype = shaObtainArgsPrototype<TArgs>(); }
};

constexpr SDeclMember _admScfDullArgs[] = {MD_MEMBER(CScfDullArgs, ta_fGloss, "FLOAT")};
constexpr SDeclMember _admScfShinyArgs[] = {MD_MEMBER(CScfShinyArgs, ta_fGloss, "FLOAT")};
constexpr SDeclRecord _adrShaderConfigTest[] = {
  mdStruct<CScfDullArgs>("CScfDullArgs").Base("CShaderArgs").Members(_admScfDullArgs),
  mdStruct<CScfShinyArgs>("CScfShinyArgs").Base("CShaderArgs").Members(_admScfShinyArgs),
};

}  // namespace

MD_DECLARE_BLOCK("ShaderConfigTest", "Types", _adrShaderConfigTest);

namespace {

// A free shader (it deletes itself with its last reference).
template<class TArgs> Ptr<CShader> ScfNewShader(void) {
  return Ptr<CShader>(memNewTypedObject<CScfTestShader<TArgs>>(mdTypeOf<CShader>()));
}

CMetaPointer ScfMember(void *pvMember) { return CMetaPointer(nullptr, pvMember); }

}  // namespace

TEST(ShaderConfig, ChangingTheShaderCopiesItsDefaultsAndNullFreesThem) {
  rttDeclareCore("Engine");
  if (modFindModule("ShaderConfigTest") == nullptr) mdDeclareModule("ShaderConfigTest");
  Ptr<CShader> pshA = ScfNewShader<CScfDullArgs>();
  Ptr<CShader> pshB = ScfNewShader<CScfShinyArgs>();
  {
    CShaderConfig sc;
    sc.sc_pshShader = pshA;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_pshShader));
    ASSERT_NE(sc.sc_pspParams, nullptr);
    EXPECT_EQ(sc.sc_pspParams->mdGetDataType(), mdTypeOf<CScfDullArgs>());
    EXPECT_NE(sc.sc_pspParams, pshA->GetDefaultArgs());
    EXPECT_EQ(static_cast<CScfDullArgs *>(sc.sc_pspParams)->ta_fGloss, 0.25f);

    // Another member's change leaves the arguments as they are.
    static_cast<CScfDullArgs *>(sc.sc_pspParams)->ta_fGloss = 0.5f;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_plaPlatform));
    EXPECT_EQ(static_cast<CScfDullArgs *>(sc.sc_pspParams)->ta_fGloss, 0.5f);

    sc.sc_pshShader = pshB;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_pshShader));
    ASSERT_NE(sc.sc_pspParams, nullptr);
    EXPECT_EQ(static_cast<CScfShinyArgs *>(sc.sc_pspParams)->ta_fGloss, 0.75f);

    sc.sc_pshShader = nullptr;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_pshShader));
    EXPECT_EQ(sc.sc_pspParams, nullptr);

    // The configuration frees what it holds when it goes (the leak check
    // sees the rest).
    sc.sc_pshShader = pshA;
    sc.mdPostChange(CMetaPointer(), ScfMember(&sc.sc_pshShader));
  }
}
