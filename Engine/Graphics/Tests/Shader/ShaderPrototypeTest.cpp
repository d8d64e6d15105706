// The shader base: scratch arguments from the class prototype, the base
// operations, and the registration of shaders as resources.
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class CSptArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colBase;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSptArgs>(); }
  void CopyFrom(const CShaderArgs &saOther) override {
    CShaderCommonParams::CopyFrom(saOther);
    const CSptArgs *psa = dynamic_cast<const CSptArgs *>(&saOther);
    if (psa != nullptr) sp_colBase.CopyFrom(psa->sp_colBase);
  }
  CShaderArgs *Clone(void) const override { return shaCloneArgs(*this); }
};

class CSptShader : public CShader {
public:
  CSptShader() { sh_psapPrototype = shaObtainArgsPrototype<CSptArgs>(); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSptShader>(); }
};

constexpr SDeclMember _admSptArgs[] = {
  MD_MEMBER(CSptArgs, sp_colBase, "CShaderArgValCOLOR").Display("base color").Alias("1"),
};
constexpr SDeclRecord _adrShaderPrototypeTest[] = {
  mdStruct<CSptArgs>("CSptArgs").Base("CShaderCommonParams").Members(_admSptArgs),
  mdStruct<CSptShader>("CSptShader").Base("CShader"),
};

}  // namespace

MD_DECLARE_BLOCK("ShaderPrototypeTest", "Types", _adrShaderPrototypeTest);

namespace {

void SptDeclare(void) {
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
  mdDeclareModuleBlocks("ShaderPrototypeTest");
}

}  // namespace

TEST(ShaderPrototype, NestedUseGetsAFreshObjectAndReleasedSpareIsReset) {
  SptDeclare();
  Ptr<CShader> psh = memNewTypedObject<CSptShader>(mdTypeOf<CSptShader>());
  SShaderArgsPrototype *psap = psh->GetPrototype();
  ASSERT_NE(psap, nullptr);
  ASSERT_NE(psap->sap_psaSpare, nullptr);
  EXPECT_EQ(psap->sap_pdtArgs, mdTypeOf<CSptArgs>());
  EXPECT_EQ(psh->GetDefaultArgs(), psap->sap_psaDefault);

  CShaderArgs *psaOuter = psap->Acquire();
  EXPECT_EQ(psaOuter, psap->sap_psaSpare);
  static_cast<CSptArgs *>(psaOuter)->sp_colBase.value = 0xFF0000FFUL;

  // The inner use gets an object of its own, deleted on release (the leak
  // check sees one that stays).
  CShaderArgs *psaInner = psap->Acquire();
  ASSERT_NE(psaInner, nullptr);
  EXPECT_NE(psaInner, psaOuter);
  EXPECT_EQ(psaInner->mdGetDataType(), mdTypeOf<CSptArgs>());
  EXPECT_EQ(psap->sap_ctUsed, 2);
  psap->Release(psaInner, TRUE);
  EXPECT_EQ(static_cast<CSptArgs *>(psaOuter)->sp_colBase.value, 0xFF0000FFUL);

  // Unused, the spare keeps its values; used, it goes back to the defaults.
  psap->Release(psaOuter, FALSE);
  EXPECT_EQ(static_cast<CSptArgs *>(psap->sap_psaSpare)->sp_colBase.value, 0xFF0000FFUL);
  psaOuter = psap->Acquire();
  psap->Release(psaOuter, TRUE);
  EXPECT_EQ(static_cast<CSptArgs *>(psap->sap_psaSpare)->sp_colBase.value, 0xFFFFFFFFUL);
  EXPECT_EQ(psap->sap_ctUsed, 0);
}

namespace {

// A shader whose arguments class is declared by its test alone, after the
// test has made the first shader of the class.
class CSptLateArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colBase;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSptLateArgs>(); }
  void CopyFrom(const CShaderArgs &saOther) override {
    CShaderCommonParams::CopyFrom(saOther);
    const CSptLateArgs *psa = dynamic_cast<const CSptLateArgs *>(&saOther);
    if (psa != nullptr) sp_colBase.CopyFrom(psa->sp_colBase);
  }
  CShaderArgs *Clone(void) const override { return shaCloneArgs(*this); }
};

class CSptLateShader : public CShader {
public:
  CSptLateShader() { sh_psapPrototype = shaObtainArgsPrototype<CSptLateArgs>(); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSptLateShader>(); }
};

constexpr SDeclMember _admSptLateArgs[] = {
  MD_MEMBER(CSptLateArgs, sp_colBase, "CShaderArgValCOLOR").Display("base color"),
};
constexpr SDeclRecord _adrShaderPrototypeLateTest[] = {
  mdStruct<CSptLateArgs>("CSptLateArgs").Base("CShaderCommonParams").Members(_admSptLateArgs),
  mdStruct<CSptLateShader>("CSptLateShader").Base("CShader"),
};

}  // namespace

MD_DECLARE_BLOCK("ShaderPrototypeLateTest", "Types", _adrShaderPrototypeLateTest);

// The class prototype lives as long as the process: made by a shader of a
// class not declared yet (a test that does not declare the project's
// classes makes one), it must still give scratch arguments once the class
// is declared, or every later surface of the class is drawn without its
// modifiers.
TEST(ShaderPrototype, AShaderMadeBeforeItsClassIsDeclaredSeesModifiersOnceItIs) {
  SptDeclare();
  Ptr<CShader> psh = memNewTypedObject<CSptLateShader>(mdTypeOf<CSptLateShader>());
  mdDeclareModuleBlocks("ShaderPrototypeLateTest");
  ASSERT_NE(mdTypeOf<CSptLateArgs>(), nullptr);

  CShaderModifierList sml;
  CConstantShaderModifier *pcsm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
  pcsm->csm_idDst = IDENT("base color");
  pcsm->csm_psav = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(), 0xFF0000FFUL);
  sml.Add(pcsm);
  CSptLateArgs sa;
  COLOR colSeen = 0;
  shaPushModifiers(&sml);
  {
    const CShaderArgsScope sas(psh.Get(), &sa);
    const CSptLateArgs *psaSeen = dynamic_cast<const CSptLateArgs *>(sas.GetArgs());
    if (psaSeen != nullptr) colSeen = psaSeen->sp_colBase.value;
  }
  shaPopModifiers();
  EXPECT_EQ(colSeen, 0xFF0000FFUL);
  EXPECT_EQ(sa.sp_colBase.value, 0xFFFFFFFFUL);
  SShaderArgsPrototype *psap = psh->GetPrototype();
  EXPECT_EQ(psap->sap_ctUsed, 0);
  ASSERT_NE(psap->sap_psaSpare, nullptr);
  EXPECT_EQ(static_cast<CSptLateArgs *>(psap->sap_psaSpare)->sp_colBase.value, 0xFFFFFFFFUL);
  EXPECT_EQ(shaGetModifierLayerCount(), 0);
}

TEST(ShaderPrototype, TheBaseDrawsNothingAndDescribesAFullBrightSurface) {
  SptDeclare();
  Ptr<CShader> psh = memNewTypedObject<CShader>(mdTypeOf<CShader>());
  EXPECT_EQ(psh->GetDefaultArgs(), nullptr);
  EXPECT_EQ(psh->Render(nullptr, 0), 0);
  const FLOAT afRange[2] = {0.0f, 1.0f};
  EXPECT_EQ(psh->RenderDepth(nullptr, afRange, FALSE), 0);

  SShaderState ss;
  ss.iMaxBones = 12;
  ss.bOpaque = FALSE;
  psh->GetShaderState(nullptr, &ss, TMM_DIFFUSE);
  EXPECT_EQ(ss.iMaxBones, 0);
  EXPECT_TRUE(ss.bOpaque);
  EXPECT_TRUE(ss.bFullBright);
  EXPECT_TRUE(ss.bOccluding);
  EXPECT_FALSE(ss.bInstancing);
  EXPECT_EQ(ss.fAlphaThreshold, -1.0f);
  EXPECT_EQ(ss.eBlendType, GFU_BT_OPAQUE);
  EXPECT_EQ(ss.eDepthCompare, GFX_LESS_EQUAL);

  // Instanced depth drawing takes the placement's rows; colour drawing
  // takes nothing.
  const Matrix34f m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  CShaderInstanceStack asInstances;
  psh->SetupStreams(nullptr, m, asInstances);
  EXPECT_EQ(asInstances.Count(), 0);
  psh->SetupDepthStreams(nullptr, m, asInstances);
  ASSERT_EQ(asInstances.Count(), 3);
  EXPECT_EQ(asInstances[1], Vector4f(5, 6, 7, 8));
  EXPECT_EQ(asInstances[2], Vector4f(9, 10, 11, 12));
}

namespace {

// The shader set's classes taken out of the type registry for the scope, as
// in a process where the set was never declared (a test of this process may
// have declared it), and put back as they were: registered again oldest
// first, so that a name finds its newest type, under their own numbers.
class CSptHiddenShaderClasses {
public:
  CSptHiddenShaderClasses() {
    for (INDEX i = 0; i < sha_ctShadersModule; i++) {
      const IDENT idClass = IDENT::FromString(sha_asmeShadersModule[i].sme_strClass);
      for (CDataType *pdt = mdFindDataType(idClass); pdt != nullptr; pdt = mdFindDataType(idClass)) {
        hsc_apdt.push_back(pdt);
        mdUnregisterDataType(pdt);
      }
    }
  }
  ~CSptHiddenShaderClasses() {
    for (auto it = hsc_apdt.rbegin(); it != hsc_apdt.rend(); ++it) {
      const INDEX iIndex = (*it)->dt_iIndex;
      mdRegisterDataType(*it);
      (*it)->dt_iIndex = iIndex;
    }
  }
  CSptHiddenShaderClasses(const CSptHiddenShaderClasses &) = delete;
  CSptHiddenShaderClasses &operator=(const CSptHiddenShaderClasses &) = delete;

private:
  std::vector<CDataType *> hsc_apdt;
};

}  // namespace

TEST(ShaderRegistry, ShadersModuleFileHasItsBeaconAndOnlyShadersThatExist) {
  SptDeclare();
  const CSptHiddenShaderClasses hsc;
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  shaFillShadersModuleFile(prf);
  Ptr<CResource> presBeacon = prf->GetResourceByID(100);
  ASSERT_NE(presBeacon.Get(), nullptr);
  EXPECT_EQ(presBeacon->mdGetDataType(), mdTypeOf<CModuleBeacon>());
  EXPECT_EQ(presBeacon->GetName(), CString("Beacon"));
  // The shader classes come with the shader set; none exists here.
  for (INDEX i = 0; i < sha_ctShadersModule; i++) {
    EXPECT_EQ(prf->GetResourceByID(sha_asmeShadersModule[i].sme_iID).Get(), nullptr);
  }
  presBeacon = nullptr;
  obDeleteObject(prf);
}

TEST(ShaderRegistry, TheShaderServiceRegistersTheFileType) {
  SptDeclare();
  svcStartResourceBrowseInfo();
  svcStartShader();
  auto ctShaderEntries = []() {
    const CStaticStackArray<SResourceBrowseInfo> *parbi = resGetBrowseInfo();
    INDEX ct = 0;
    for (INDEX i = 0; parbi != nullptr && i < parbi->Count(); i++) {
      const SResourceBrowseInfo &rbi = (*parbi)[i];
      ct += rbi.rbi_strClass == "CShader" && rbi.rbi_strTitle == "Shaders" && rbi.rbi_strFilter == "" &&
            rbi.rbi_strCreate == "CShader" && rbi.rbi_strName == "Shader";
    }
    return ct;
  };
  EXPECT_EQ(ctShaderEntries(), 1);
  svcStopShader();
  EXPECT_EQ(ctShaderEntries(), 0);
  svcStopResourceBrowseInfo();
}

TEST(ShaderRegistry, AReloadRequestRaisesTheFlag) {
  gfx_bRequiredShaderReload = FALSE;
  gfxShaderReloadRequired();
  EXPECT_TRUE(gfx_bRequiredShaderReload);
  gfx_bRequiredShaderReload = FALSE;
}
