// The standard shader's arguments: their ranges, the upgrade of what older
// content stored, and the checks of their textures and UV maps.
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Tests/ShaderArgsFileSupport.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <cmath>

// Exercises the standard shader's arguments without drawing anything. Values are put straight into
// the members and then go through Validate, mdPostRead or a whole file round trip, which can also
// stamp the data with an older format number to trigger the upgrade on reading. The tests of
// reports capture the log around the calls, with the console started before and stopped after.
// Every test relies on the fixture having declared the module, which happens only once per process
// however often SetUp runs.
class StandardShaderArgs : public ::testing::Test {
protected:
  void SetUp(void) override { sftDeclareShadersModule(); }
};

namespace {

// A texture of the format and flags, on the engine heap.
Ptr<CTexture> ssatTexture(TexFormat eFormat, ULONG ulFlags = 0) {
  CStaticTexture *ptex = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Format and flags are all that the tests here set up; the texture gets no pixels.
  ptex->tx_eFormat = eFormat;
  // Added to the flags rather than assigned, so whatever the constructor set stays.
  ptex->tx_ulFlags |= ulFlags;
  return Ptr<CTexture>(ptex);
}

}  // namespace

TEST_F(StandardShaderArgs, DeclaredWithTheStoredIdentifiersAndFlags) {
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CStandardShaderArgs>());
  // The format number and the member count are pinned on purpose: adding a member or raising the
  // format must be followed here, and by the upgrade tests that store older formats.
  EXPECT_EQ(pdts->dt_slFormat, 35);
  ASSERT_EQ(pdts->dtst_ctMembers, 54);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    // The colour map's name is the one member declared without the 0x40 flag, so it is the
    // exception in an otherwise uniform table.
    const BOOL bColorMap = stm.stm_idName == IDENT::FromString("sp_idColorMap");
    EXPECT_EQ(stm.stm_ulFlags, bColorMap ? 0u : 0x40u) << stm.stm_idName.GetName();
  }
  const CDataType_StructMember &stmFirst = pdts->dtst_astmMembers[0];
  EXPECT_STREQ(stmFirst.stm_idDisplayName.GetName(), "base color");
  EXPECT_STREQ(stmFirst.stm_idAlias.GetName(), "100");
  EXPECT_STREQ(stmFirst.stm_idGroup.GetName(), "Base");
  // The defaults.
  CStandardShaderArgs sa;
  EXPECT_EQ(sa.sp_colBase.value, 0xFFFFFFFFUL);
  EXPECT_EQ(sa.sp_colCoat.value, 0u);
  EXPECT_EQ(sa.sp_fHeightBias.value, 5.0f);
  EXPECT_EQ(sa.sp_fReflBumpAtt.value, 0.1f);
  EXPECT_EQ(sa.sp_vcolReflection.value, Color3f(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(sa.sp_vcolIlluminate.value, Color3f(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(sa.sp_fMaskStretchV.value, 1.0f);
}

TEST_F(StandardShaderArgs, ValidateBringsEveryMemberIntoRange) {
  CStandardShaderArgs sa;
  sa.sp_fDetStrength.value = 3.0f;
  sa.sp_fBaseRotation.value = -370.0f;
  sa.sp_fNormRotation.value = 725.0f;
  // NaN compares false with every number, so plain limit checks would let it through; it has to
  // come out as 0.
  sa.sp_fMaskRotation.value = NAN;
  sa.sp_fGlosRotation.value = 400.0f;  // not reduced
  sa.sp_fBaseSpec.value = NAN;
  sa.sp_fFresnel.value = 1.5f;
  sa.sp_fHeightBias.value = 250.0f;
  sa.sp_fReflBumpAtt.value = -1.0f;
  sa.sp_iSmoothAngle.value = 120;
  sa.sp_fAlphaThreshold.value = 1.7f;
  sa.sp_colCoat.value = 0x80112233UL;
  // This setting is global, not a member, yet Validate limits it too (7 becomes 3). It is saved
  // and put back so that other tests see their own value. The checks in between do not leave the
  // test, so the restore is reached.
  const INDEX iParallaxWas = sha_iParallaxMaxDistance;
  sha_iParallaxMaxDistance = 7;
  sa.Validate();
  EXPECT_EQ(sa.sp_fDetStrength.value, 2.0f);
  // Whole turns are removed but the sign is kept: -370 + 360 is -10, not 350.
  EXPECT_EQ(sa.sp_fBaseRotation.value, -10.0f);
  EXPECT_EQ(sa.sp_fNormRotation.value, 5.0f);
  EXPECT_EQ(sa.sp_fMaskRotation.value, 0.0f);
  EXPECT_EQ(sa.sp_fGlosRotation.value, 400.0f);
  EXPECT_EQ(sa.sp_fBaseSpec.value, 0.0f);
  EXPECT_EQ(sa.sp_fFresnel.value, 1.0f);
  EXPECT_EQ(sa.sp_fHeightBias.value, 100.0f);
  EXPECT_EQ(sa.sp_fReflBumpAtt.value, 0.0f);
  EXPECT_EQ(sa.sp_iSmoothAngle.value, 90);
  EXPECT_EQ(sa.sp_fAlphaThreshold.value, 1.0f);
  // Only the top byte is cleared: 0x80 goes, and 0x112233 stays.
  EXPECT_EQ(sa.sp_colCoat.value, 0x00112233UL);
  EXPECT_EQ(sha_iParallaxMaxDistance, 3);
  sha_iParallaxMaxDistance = iParallaxWas;
}

TEST_F(StandardShaderArgs, AHeightMapWithoutAlphaTurnsParallaxOff) {
  struct SCase {
    TexFormat eFormat;
    BOOL bKept;
  } const acases[] = {{TXF_RGB8, FALSE}, {TXF_RGBA8, TRUE}, {TXF_A8, TRUE}, {TXF_RGBcA, TRUE}};
  for (const SCase &c : acases) {
    CStandardShaderArgs sa;
    sa.sp_ptxHeight.value = ssatTexture(c.eFormat);
    sa.sp_fHeightBias.value = 7.0f;
    sa.Validate();
    EXPECT_EQ(sa.sp_fHeightBias.value, c.bKept ? 7.0f : 0.0f) << c.eFormat;
    EXPECT_EQ(sa.sp_fHeightDepth.value, c.bKept ? 0.5f : 0.0f) << c.eFormat;
  }
}

TEST_F(StandardShaderArgs, KeepsItsArgumentsThroughSaveAndLoad) {
  CStandardShaderArgs sa;
  // The base colour and the illumination differ from their defaults, opaque white and black, so a
  // member dropped by the file would show up.
  sa.sp_colBase.value = 0xFF102030UL;
  sa.sp_idBaseUVMap.value = IDENT::FromString("Texture");
  sa.sp_fNormOffsetV.value = 0.25f;
  sa.sp_vcolIlluminate.value = Color3f(0.5f, 0.25f, 0.0f);
  sa.sp_idColorMap.value = IDENT::FromString("Colors");
  sa.sp_bDoubleSided.value = TRUE;
  sa.sp_fFresnel.value = 0.05f;  // kept: written in the current format
  CStandardShaderArgs *psa = sftRoundTrip(sa);
  ASSERT_NE(psa, nullptr);
  // The object remembers the format its data was read from, here the current one.
  EXPECT_EQ(psa->sa_slReadFormat, 35);
  EXPECT_EQ(psa->sp_colBase.value, 0xFF102030UL);
  EXPECT_EQ(psa->sp_idBaseUVMap.value, IDENT::FromString("Texture"));
  EXPECT_EQ(psa->sp_fNormOffsetV.value, 0.25f);
  EXPECT_EQ(psa->sp_vcolIlluminate.value, Color3f(0.5f, 0.25f, 0.0f));
  EXPECT_EQ(psa->sp_idColorMap.value, IDENT::FromString("Colors"));
  EXPECT_TRUE(psa->sp_bDoubleSided.value);
  EXPECT_EQ(psa->sp_fFresnel.value, 0.05f);
  obDeleteObject(psa);
}

TEST_F(StandardShaderArgs, OlderDataLosesAWeakFresnelTerm) {
  struct SCase {
    SLONG slFormat;
    FLOAT fStored, fLoaded;
  } const acases[] = {{30, 0.1f, 0.0f}, {30, 0.2f, 0.2f}, {31, 0.1f, 0.1f}};
  for (const SCase &c : acases) {
    CStandardShaderArgs sa;
    sa.sp_fFresnel.value = c.fStored;
    CStandardShaderArgs *psa = sftRoundTrip(sa, c.slFormat);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(psa->sp_fFresnel.value, c.fLoaded) << c.slFormat << " " << c.fStored;
    obDeleteObject(psa);
  }
}

TEST_F(StandardShaderArgs, ShadeBlendingLoadsAsUnlitMultiply) {
  struct SCase {
    Color3f colStored, colLoaded;
  } const acases[] = {{Color3f(0.5f, 0.0f, 0.0f), Color3f(1.0f, 0.0f, 0.0f)},
                      {Color3f(0.0f, 0.0f, 0.0f), Color3f(2.0f, 2.0f, 2.0f)}};
  for (const SCase &c : acases) {
    CStandardShaderArgs sa;
    sa.sp_eBlendType.value = GFU_BT_SHADE;
    sa.sp_vcolIlluminate.value = c.colStored;
    CLogLines ll(LL_WARNING);
    // No older format is asked for: the replacement also happens to data stored in the current
    // one.
    CStandardShaderArgs *psa = sftRoundTrip(sa);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(psa->sp_eBlendType.value, GFU_BT_MULTIPLY);
    EXPECT_TRUE(psa->sp_bFullBright.value);
    EXPECT_EQ(psa->sp_vcolIlluminate.value, c.colLoaded);
    EXPECT_TRUE(ll.HasSubstring("\"shade\" blending mode was replaced with \"multiply\" and \"no dynamic\" lighting!\n"));
    EXPECT_TRUE(ll.HasPrefix("Standard shader in object ["));
    obDeleteObject(psa);
  }
}

TEST_F(StandardShaderArgs, ALoneDetailMapBecomesTheNormalMap) {
  const IDENT idDetail = IDENT::FromString("Detail");
  Ptr<CTexture> ptexDetail = ssatTexture(TXF_RGBA8, TXF_NORMAP);
  CStandardShaderArgs sa;
  sa.sp_ptxDetail.value = ptexDetail;
  sa.sp_idDetailUVMap.value = idDetail;
  sa.sp_fDetStrength.value = 1.5f;
  sa.sp_fDetStretchU.value = 4.0f;
  sa.sp_fDetStretchV.value = 3.0f;
  sa.sp_fDetOffsetU.value = 0.5f;
  sa.sp_fDetOffsetV.value = 0.25f;
  // Belongs to the old normal mapping and must not carry over to the map that moves in; it is
  // expected to be 0 afterwards.
  sa.sp_fNormRotation.value = 45.0f;
  // Called directly, as the step after loading, so no file is needed.
  sa.mdPostRead();
  // The texture moves together with its UV map, strength, stretch and offset, so that it looks the
  // same in its new role; the detail slot is left empty.
  EXPECT_EQ(sa.sp_ptxNormal.value.Get(), ptexDetail.Get());
  EXPECT_EQ(sa.sp_idNormalUVMap.value, idDetail);
  EXPECT_EQ(sa.sp_ptxDetail.value.Get(), nullptr);
  EXPECT_EQ(sa.sp_idDetailUVMap.value, IDENT());
  EXPECT_EQ(sa.sp_fBumpStrength.value, 1.5f);
  EXPECT_EQ(sa.sp_fNormStretchU.value, 4.0f);
  EXPECT_EQ(sa.sp_fNormStretchV.value, 3.0f);
  EXPECT_EQ(sa.sp_fNormOffsetU.value, 0.5f);
  EXPECT_EQ(sa.sp_fNormOffsetV.value, 0.25f);
  EXPECT_EQ(sa.sp_fNormRotation.value, 0.0f);
  EXPECT_EQ(sa.sp_fDetStrength.value, 1.0f);
  EXPECT_EQ(sa.sp_fDetStretchU.value, 1.0f);
  EXPECT_EQ(sa.sp_fDetOffsetU.value, 0.0f);
  EXPECT_EQ(sa.sp_fDetOffsetV.value, 0.25f);  // kept

  // A height map on another UV map keeps the detail map where it is, and
  // so does a detail map without a UV map.
  CStandardShaderArgs saHeight;
  saHeight.sp_ptxDetail.value = ptexDetail;
  saHeight.sp_idDetailUVMap.value = idDetail;
  saHeight.sp_ptxHeight.value = ssatTexture(TXF_RGBA8);
  // The height map is sampled with the normal map's UV mapping. Moving the detail map would switch
  // that from "Texture" to "Detail" and shift the height map, so nothing moves.
  saHeight.sp_idNormalUVMap.value = IDENT::FromString("Texture");
  saHeight.mdPostRead();
  EXPECT_EQ(saHeight.sp_ptxDetail.value.Get(), ptexDetail.Get());
  EXPECT_EQ(saHeight.sp_ptxNormal.value.Get(), nullptr);
  CStandardShaderArgs saNoMap;
  saNoMap.sp_ptxDetail.value = ptexDetail;
  saNoMap.mdPostRead();
  EXPECT_EQ(saNoMap.sp_ptxDetail.value.Get(), ptexDetail.Get());
}

TEST_F(StandardShaderArgs, ChecksNameTheStandardShaderAndTheMember) {
  // The block below ends the log capture before the console stops.
  svcStartConsole();
  {
    // Reports name the owner by its handle: it lives on the engine heap.
    CStandardShaderArgs &sa = *memNewTypedObject<CStandardShaderArgs>(mdTypeOf<CStandardShaderArgs>());
    sa.sp_ptxNormal.value = ssatTexture(TXF_RGBA8);                 // not a normal map
    sa.sp_idNormalUVMap.value = IDENT::FromString("Lightmap");      // the mesh lacks it
    sa.sp_ptxDetail.value = ssatTexture(TXF_RGBA8, TXF_NORMAP);
    sa.sp_idDetailUVMap.value = IDENT::FromString("Texture");
    sa.sp_idBaseUVMap.value = IDENT::FromString("Lightmap");        // no base texture: not checked
    // The mesh offers a single map, "Texture": the normal map's "Lightmap" is missing, and the
    // detail map's name is found.
    const IDENT aidMesh[] = {IDENT::FromString("Texture")};
    CLogLines ll(LL_WARNING | LL_ERROR);
    sa.CheckUVMaps(1, aidMesh);
    // The normal texture lacks the normal map flag and fails; the detail texture has it and adds
    // no report.
    EXPECT_FALSE(sa.CheckNormalMapTextures());
    const std::vector<std::string> astr = ll.Lines();
    // One line from each call, in call order. The count has to hold before the lines are indexed.
    ASSERT_EQ(astr.size(), 2u);
    EXPECT_NE(astr[0].find("Standard shader in object ["), std::string::npos);
    EXPECT_NE(astr[0].find("has invalid UV-map ('Lightmap') set for normal uvmap!\n"), std::string::npos);
    EXPECT_NE(astr[1].find("has wrong texture set for normal map!\n"), std::string::npos);
    EXPECT_EQ(ll.Count(LL_ERROR, "wrong texture"), 1);
    obDeleteObject(&sa);
  }
  svcStopConsole();
}

TEST_F(StandardShaderArgs, AMeshSurfaceHandsItsUVMapsToThePresetsArguments) {
  svcStartConsole();
  {
    Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    psp->sc_ascShaderConfigs.New(1);
    CStandardShaderArgs *psa = memNewTypedObject<CStandardShaderArgs>(mdTypeOf<CStandardShaderArgs>());
    psa->sp_ptxDetail.value = ssatTexture(TXF_RGBA8, TXF_NORMAP);
    psa->sp_idDetailUVMap.value = IDENT::FromString("Lightmap");  // the surface lacks it
    // From here on the preset holds the arguments, and the test does not delete them itself.
    psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
    CRenderMeshSurface rms;
    rms.SetShaderPreset(psp, nullptr);
    // Both names are filled in from the start; only the count set before each call decides how
    // many of them the surface offers.
    rms.rms_aidUVMapIDs[0] = IDENT::FromString("Texture");
    rms.rms_aidUVMapIDs[1] = IDENT::FromString("Lightmap");
    CLogLines ll(LL_WARNING | LL_ERROR);
    rms.rms_ctUVMaps = 0;  // no maps: nothing is bound
    rms.BindUVMaps();
    rms.rms_ctUVMaps = 1;  // only the first name counts
    rms.BindUVMaps();
    rms.rms_ctUVMaps = 2;
    rms.BindUVMaps();
    const std::vector<std::string> astr = ll.Lines();
    // The single report comes from the call with one map, where "Lightmap" is not yet counted.
    // With no maps nothing is checked, and with two the name is found.
    ASSERT_EQ(astr.size(), 1u);
    EXPECT_NE(astr[0].find("has invalid UV-map ('Lightmap') set for detail uvmap!\n"), std::string::npos) << astr[0];
  }
  svcStopConsole();
}
