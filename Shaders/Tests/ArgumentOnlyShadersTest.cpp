// The shaders that keep arguments without drawing: the module makes them
// under their stored identifiers, they draw nothing on any path, and every
// argument survives a save and a load.
#include "Shaders/Tests/ShaderArgsFileSupport.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

// Identifiers and classes of the argument-only shaders in the module's file.
static const struct SAostShader {
  // The number GetResourceByID is asked for. It belongs to stored data, so a shader that moves to
  // another number fails the first test below.
  INDEX as_iID;
  const char *as_strShader;
  const char *as_strArgs;
} _aostShaders[] = {
  {1000, "CShadeShader", "CShadeShaderArgs"},     {1010, "CSpecularShader", "CSpecularShaderArgs"},
  {1020, "CReflectionShader", "CReflectionShaderArgs"}, {1030, "CBlendLayersShader", "CBlendLayersShaderArgs"},
  {1040, "CTerrainShader", "CTerrainShaderArgs"}, {1050, "CPolyBumpShader", "CPolyBumpShaderArgs"},
  {1060, "CBillBoardShader", "CBillBoardShaderArgs"}, {1070, "CWaterShader", "CWaterShaderArgs"},
  {1080, "CBitmapShader", "CBitmapShaderArgs"},
};

// Shared base of the tests that find classes by name, which works only after the module's types
// have been declared.
class ArgumentOnlyShaders : public ::testing::Test {
protected:
  void SetUp(void) override { sftDeclareShadersModule(); }
};

// Fills a fresh module file and looks up each shader by number, then compares the class names of
// the shader and of its default arguments. A shader made with another shader's arguments would
// therefore be noticed too.
TEST_F(ArgumentOnlyShaders, TheModuleFileHoldsThemUnderTheirIdentifiers) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  shaFillShadersModuleFile(prf);
  for (const SAostShader &as : _aostShaders) {
    // The handle lives for one pass of the loop, so none still refers to a resource when the file
    // is deleted at the end.
    Ptr<CResource> pres = prf->GetResourceByID(as.as_iID);
    // An ASSERT rather than an EXPECT, because the next line goes through the pointer.
    ASSERT_NE(pres.Get(), nullptr) << as.as_strShader;
    EXPECT_STREQ(pres->mdGetDataType()->GetNameText(), as.as_strShader);
    CShader *psh = static_cast<CShader *>(pres.Get());
    ASSERT_NE(psh->GetDefaultArgs(), nullptr) << as.as_strShader;
    EXPECT_STREQ(psh->GetDefaultArgs()->mdGetDataType()->GetNameText(), as.as_strArgs);
  }
  // The drawing shaders of the module sit beside them.
  for (const SAostShader &as : {SAostShader{1130, "CStandardShader", "CStandardShaderArgs"},
                                SAostShader{1150, "CPlainShader", "CPlainShaderArgs"},
                                SAostShader{1025, "CRefractionShader", "CRefractionShaderArgs"},
                                SAostShader{1075, "CRippleShader", "CRippleShaderArgs"},
                                SAostShader{1170, "CZoomShader", "CZoomShaderArgs"},
                                SAostShader{1110, "CCubeReflectionShader", "CCubeReflectionShaderArgs"},
                                SAostShader{1120, "CSubSurfaceShader", "CSubSurfaceShaderArgs"},
                                SAostShader{1140, "CStainShader", "CStainShaderArgs"}}) {
    Ptr<CResource> pres = prf->GetResourceByID(as.as_iID);
    ASSERT_NE(pres.Get(), nullptr) << as.as_strShader;
    EXPECT_STREQ(pres->mdGetDataType()->GetNameText(), as.as_strShader);
    EXPECT_STREQ(static_cast<CShader *>(pres.Get())->GetDefaultArgs()->mdGetDataType()->GetNameText(), as.as_strArgs);
  }
  obDeleteObject(prf);
}

// One device records for all nine shaders, and its lists are checked once after the loop, so a
// single call from one of them is enough to fail the test.
TEST_F(ArgumentOnlyShaders, NoneDraws) {
  CCurrentDevice cd;
  const FLOAT afDepthRange[2] = {0.0f, 1.0f};
  for (const SAostShader &as : _aostShaders) {
    CShader *psh = static_cast<CShader *>(
      shaCreateObjectDerivedFrom(mdFindDataType(IDENT::FromString(as.as_strShader)), mdTypeOf<CShader>()));
    ASSERT_NE(psh, nullptr) << as.as_strShader;
    // The calls get a clone, so the shader's own default arguments stay as they were and the clone
    // is deleted separately.
    CShaderArgs *psa = psh->GetDefaultArgs()->Clone();
    EXPECT_EQ(psh->Render(psa, 0), 0) << as.as_strShader;
    // Run with the last argument FALSE and then TRUE, so that neither form of the depth pass
    // draws.
    EXPECT_EQ(psh->RenderDepth(psa, afDepthRange, FALSE), 0) << as.as_strShader;
    EXPECT_EQ(psh->RenderDepth(psa, afDepthRange, TRUE), 0) << as.as_strShader;
    obDeleteObject(psa);
    obDeleteObject(psh);
  }
  EXPECT_TRUE(cd.cd_rd.rd_ardDraws.empty());
  // Stricter than the check on draws: a shader that sets device state and then skips the draw
  // would still leave a recorded call.
  EXPECT_TRUE(cd.cd_rd.rd_astrCalls.empty());
}

// Every value away from its default, then into range as a read would
// leave it.
static void aostChangeEveryValue(CShaderArgs &sa) {
  // Walks the members through reflection, so a newly declared argument is covered without an edit
  // here. Each dynamic_cast gives null unless the member is of that kind, so at most the matching
  // line takes effect. A kind with no line here, such as a texture, keeps its default.
  sftForEachMember(sa.mdGetDataType(), [&](const CDataType_StructMember &stm) {
    CShaderArgumentValue *psav = sftMemberValue(sa, stm);
    if (auto *pf = dynamic_cast<CShaderArgValFLOAT *>(psav)) pf->value = 0.75f;
    // Four different bytes, so a colour whose channels were swapped on the way would not compare
    // equal.
    if (auto *pcol = dynamic_cast<CShaderArgValCOLOR *>(psav)) pcol->value = 0x80402010UL;
    if (auto *pb = dynamic_cast<CShaderArgValBOOL *>(psav)) pb->value = !pb->value;
    if (auto *puv = dynamic_cast<CShaderArgValUVMap *>(psav)) puv->value = IDENT::FromString("Texture");
    if (auto *pcm = dynamic_cast<CShaderArgValColorMap *>(psav)) pcm->value = IDENT::FromString("Colors");
    if (auto *pbt = dynamic_cast<CShaderArgValBlendType *>(psav)) pbt->value = GFU_BT_ADD;
    if (auto *pdc = dynamic_cast<CShaderArgValDepthCmp *>(psav)) pdc->value = GFX_GREATER;
  });
  // Brings the values into range before they are written. Otherwise a load that normalises them
  // could give a different value, and the comparison would fail although nothing was lost.
  sa.Validate();
}

TEST_F(ArgumentOnlyShaders, EachKeepsItsArgumentsThroughSaveAndLoad) {
  for (const SAostShader &as : _aostShaders) {
    CDataType *pdtArgs = mdFindDataType(IDENT::FromString(as.as_strArgs));
    CShaderArgs *psa = static_cast<CShaderArgs *>(shaCreateObjectDerivedFrom(pdtArgs, mdTypeOf<CShaderArgs>()));
    ASSERT_NE(psa, nullptr) << as.as_strArgs;
    aostChangeEveryValue(*psa);
    CDataType *pdtRead = nullptr;
    // The object is written to bytes and read into a new one. The reader also hands back the type
    // it found, which is compared by pointer with the type that was looked up by name.
    CObject *pobRead = sftReadObject(sftWriteArgs(*psa), &pdtRead);
    ASSERT_NE(pobRead, nullptr) << as.as_strArgs;
    EXPECT_EQ(pdtRead, pdtArgs);
    sftExpectSameValues(*psa, *static_cast<CShaderArgs *>(pobRead));
    // A clone keeps them as well.
    CShaderArgs *psaClone = psa->Clone();
    // The clone is compared with the original and not with the object that was read, so a failure
    // here points at Clone alone.
    sftExpectSameValues(*psa, *psaClone);
    obDeleteObject(psaClone);
    obDeleteObject(pobRead);
    obDeleteObject(psa);
  }
}

// Asks each shader for its bone limit at two register counts. Those with 0 in the table report no
// bones even with 256 registers.
TEST_F(ArgumentOnlyShaders, BoneLimitsFollowTheDevicesVertexRegisters) {
  struct SCase {
    const char *strShader;
    INDEX iAt256;
  } const acases[] = {{"CSpecularShader", 77}, {"CShadeShader", 77}, {"CReflectionShader", 77},
                      {"CPolyBumpShader", 78}, {"CBillBoardShader", 80}, {"CWaterShader", 0},
                      {"CBlendLayersShader", 0}, {"CBitmapShader", 0}, {"CTerrainShader", 0}};
  // The register count is a global, so it is kept here and put back after the loop for the tests
  // that follow.
  const INDEX ctWas = gfx_ctVertexConstantsF;
  for (const SCase &c : acases) {
    CShader *psh = static_cast<CShader *>(
      shaCreateObjectDerivedFrom(mdFindDataType(IDENT::FromString(c.strShader)), mdTypeOf<CShader>()));
    ASSERT_NE(psh, nullptr) << c.strShader;
    // One state serves both calls, so the second must overwrite the first. CSpecularShader leaves
    // 77 in it, which has to become 0 when 8 registers remain.
    SShaderState ss;
    gfx_ctVertexConstantsF = 256;
    psh->GetShaderState(psh->GetDefaultArgs(), &ss, TMM_DIFFUSE);
    EXPECT_EQ(ss.iMaxBones, c.iAt256) << c.strShader;
    // A device with fewer registers than the program keeps aside skins
    // nothing.
    gfx_ctVertexConstantsF = 8;
    psh->GetShaderState(psh->GetDefaultArgs(), &ss, TMM_DIFFUSE);
    EXPECT_EQ(ss.iMaxBones, 0) << c.strShader;
    obDeleteObject(psh);
  }
  gfx_ctVertexConstantsF = ctWas;
}
