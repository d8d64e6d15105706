// The default material and the service that offers it with the material
// file types.
#include "Engine/Graphics/Tests/Shader/Materials/MaterialTestKit.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include <gtest/gtest.h>

namespace {

// What the default factories of the test answer.
Ptr<CResource> _presDpsDefaultShader;
Ptr<CResource> _presDpsDefaultTexture;
// The registry is given this function, not the resource itself, so a test changes what the default
// class yields by assigning the global pointer, without registering again.
CResource *DpsDefaultShader(void) { return _presDpsDefaultShader.Get(); }
CResource *DpsDefaultTexture(void) { return _presDpsDefaultTexture.Get(); }

// Puts one shader and one texture behind the default factories for the length of a test. The tests
// reach them through the two globals, which the factory functions read at each call.
class DefaultShaderPreset : public ::testing::Test {
protected:
  CRtkScene dps_rs;
  void SetUp(void) override {
    mtkDeclareKitTypes();
    // The global takes its own reference to the scene's default shader, so the shader is held both
    // here and by the scene.
    _presDpsDefaultShader = dps_rs.rs_pshDefault.Get();
    _presDpsDefaultTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    resRegisterDefaultResource(IDENT::FromString("CShader"), DpsDefaultShader);
    resRegisterDefaultResource(IDENT::FromString("CTexture"), DpsDefaultTexture);
  }
  void TearDown(void) override {
    // The factories are withdrawn first and the globals cleared after, so no registered function
    // is left answering from an emptied pointer. Clearing matters because the globals outlive the
    // fixture: a reference left here would keep the shader alive after the scene member is gone.
    resUnregisterDefaultResource(IDENT::FromString("CTexture"), DpsDefaultTexture);
    resUnregisterDefaultResource(IDENT::FromString("CShader"), DpsDefaultShader);
    _presDpsDefaultShader = nullptr;
    _presDpsDefaultTexture = nullptr;
  }
};

// How many browse entries have the five names.
INDEX DpsCountBrowseEntries(const char *strClass, const char *strTitle, const char *strFilter, const char *strCreate,
                            const char *strName) {
  // A null list is tested for in the loop condition and counts as no entries.
  const CStaticStackArray<SResourceBrowseInfo> *parbi = resGetBrowseInfo();
  INDEX ct = 0;
  for (INDEX i = 0; parbi != nullptr && i < parbi->Count(); i++) {
    const SResourceBrowseInfo &rbi = (*parbi)[i];
    // The whole && chain yields one bool, so an entry adds 1 when all five names agree and 0
    // otherwise. Returning a count rather than a flag lets a caller notice an entry registered
    // twice.
    ct += rbi.rbi_strClass == strClass && rbi.rbi_strTitle == strTitle && rbi.rbi_strFilter == strFilter &&
          rbi.rbi_strCreate == strCreate && rbi.rbi_strName == strName;
  }
  return ct;
}

}  // namespace

TEST_F(DefaultShaderPreset, ShowsTheDefaultShaderAsAWhiteWireOverTheDefaultTexture) {
  Ptr<CResource> pres = resCreateDefaultShaderPreset();
  CShaderPreset *psp = dynamic_cast<CShaderPreset *>(pres.Get());
  ASSERT_NE(psp, nullptr);
  ASSERT_EQ(psp->sc_ascShaderConfigs.Count(), 1);
  const CShaderConfig &sc = psp->sc_ascShaderConfigs[0];
  EXPECT_EQ(sc.sc_pshShader.Get(), dps_rs.rs_pshDefault.Get());
  const CDefaultShaderArgs *psa = dynamic_cast<const CDefaultShaderArgs *>(sc.sc_pspParams);
  ASSERT_NE(psa, nullptr);
  // The preset must own a separate argument object. Were it the shader's own defaults, editing
  // this preset would change every other user of the shader.
  EXPECT_NE(sc.sc_pspParams, dps_rs.rs_pshDefault->GetDefaultArgs());
  EXPECT_EQ(psa->sp_colWire.value, 0xFFFFFFFFUL);
  EXPECT_EQ(psa->sp_colFill.value, 0u);
  EXPECT_TRUE(psa->sp_bFullBright.value);
  EXPECT_STREQ(psa->sp_idUVMap.value.GetName(), "Default");
  EXPECT_EQ(psa->sp_ptxTexture.value.Get(), _presDpsDefaultTexture.Get());
  EXPECT_EQ(psa->sp_fTexStretchU.value, 10.0f);
  EXPECT_EQ(psa->sp_fTexStretchV.value, 10.0f);
  // What the default arguments have beside keeps the class default.
  EXPECT_EQ(psa->sp_fTexOffsetU.value, 0.0f);
}

TEST_F(DefaultShaderPreset, DefaultsOfTheWrongClassAreNotUsed) {
  // The "shader" and "texture" are a texture and a shader.
  Ptr<CResource> presTexture = _presDpsDefaultTexture;
  // The swap works at once because the factory functions read the globals when called. The local
  // pointer keeps the texture alive while its global is overwritten.
  _presDpsDefaultTexture = _presDpsDefaultShader;
  _presDpsDefaultShader = presTexture;
  Ptr<CResource> pres = resCreateDefaultShaderPreset();
  CShaderPreset *psp = dynamic_cast<CShaderPreset *>(pres.Get());
  ASSERT_NE(psp, nullptr);
  // A default of the wrong class still leaves one configuration, but with neither shader nor
  // arguments.
  ASSERT_EQ(psp->sc_ascShaderConfigs.Count(), 1);
  EXPECT_EQ(psp->sc_ascShaderConfigs[0].sc_pshShader.Get(), nullptr);
  EXPECT_EQ(psp->sc_ascShaderConfigs[0].sc_pspParams, nullptr);
  // A shader of other arguments gets a copy of its own defaults.
  Ptr<CRtkShader> pshOther = rtkNewShader(FALSE);
  _presDpsDefaultShader = pshOther.Get();
  pres = resCreateDefaultShaderPreset();
  // Assigning pres gave up its reference to the first preset, so psp has to be taken again before
  // it is used.
  psp = static_cast<CShaderPreset *>(pres.Get());
  const CRtkArgs *psa = dynamic_cast<const CRtkArgs *>(psp->sc_ascShaderConfigs[0].sc_pspParams);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(psa->rta_colBase.value, 0xFF808080UL);
}

TEST_F(DefaultShaderPreset, TheServiceOffersTheDefaultAndTheFileTypesUntilItStops) {
  // The browse service starts before the material service and stops after it. The counts of 0
  // further down are therefore read while browsing still runs, and show that the material service
  // withdrew its own entries.
  svcStartResourceBrowseInfo();
  svcStartMaterialAttributes();
  EXPECT_EQ(DpsCountBrowseEntries("CShaderPreset", "Material attributes", "*.mtr", "CShaderPreset", "ShaderPreset"), 1);
  EXPECT_EQ(DpsCountBrowseEntries("CMaterialAttributes", "Material attributes", "", "CMaterialAttributes",
                                  "MaterialAttributes"), 1);
  Ptr<CResource> pres = resCreateDefaultResource(IDENT::FromString("CShaderPreset"));
  ASSERT_NE(dynamic_cast<CShaderPreset *>(pres.Get()), nullptr);
  EXPECT_TRUE(pres->rs_ulResourceFlags & RSRF_DEFAULTRESOURCE);
  // The physics' default attributes go with the stop.
  Ptr<CMaterialAttributes> pma = phyGetDefaultMaterial();
  EXPECT_EQ(phyGetDefaultMaterial(), pma.Get());
  // One reference is the local pointer and the other is the one the stop gives up, hence 2 before
  // it and 1 after.
  EXPECT_EQ(pma->so_ctReferences, 2);
  svcStopMaterialAttributes();
  EXPECT_EQ(pma->so_ctReferences, 1);
  EXPECT_EQ(resCreateDefaultResource(IDENT::FromString("CShaderPreset")), nullptr);
  EXPECT_EQ(DpsCountBrowseEntries("CShaderPreset", "Material attributes", "*.mtr", "CShaderPreset", "ShaderPreset"), 0);
  EXPECT_EQ(DpsCountBrowseEntries("CMaterialAttributes", "Material attributes", "", "CMaterialAttributes",
                                  "MaterialAttributes"), 0);
  svcStopResourceBrowseInfo();
}
