// The light-map texel under the current renderable: the ray down finds the
// nearest light-mapped model below, its "Shadow" map gives the texel, the
// distance gives the weight; and the bilinear light-map sample with its
// edge handling.
#include "Engine/Rendering/RenCmds/Surroundings/UnderneathLightMap.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/OvenShaderModifiers.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// A light map of the tests: a device texture of the recording device with
// the light-map flag and an atlas mapping.
class CUlmTexture : public CTexture {
public:
  INDEX ut_iTexture = -1;
  ULONG ut_ulFlags = TXF_LIGHTMAP;
  Vector4f ut_vMad = Vector4f(1, 1, 0, 0);

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CUlmTexture>(); }
  PIX GetWidth(void) override { return 4; }
  PIX GetHeight(void) override { return 4; }
  Vector4f GetUVMapping(void) override { return ut_vMad; }
  SQUAD GetMemorySize(void) override { return 0; }
  ULONG GetFlags(void) override { return ut_ulFlags; }
  void SetFlags(ULONG ul) override { ut_ulFlags = ul; }
  TexFormat GetFormat(void) override { return TXF_RGB8; }
  COLOR GetBorderColor(void) override { return 0; }
  GfxTexWrap GetWrapU(void) override { return GFX_CLAMP; }
  GfxTexWrap GetWrapV(void) override { return GFX_CLAMP; }
  void GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) override { gtwU = gtwV = GFX_CLAMP; }
  void SetBorderColor(COLOR) override {}
  void SetWrapU(GfxTexWrap) override {}
  void SetWrapV(GfxTexWrap) override {}
  void SetWrapping(GfxTexWrap, GfxTexWrap) override {}
  INDEX GetGfxTexture(void) override { return ut_iTexture; }
  UBYTE *LockPixels(INDEX) override { return nullptr; }
};

constexpr SDeclRecord _adrUnderneathLightMapTest[] = {
  mdStruct<CUlmTexture>("CUlmTexture").Base("CTexture"),
};

// The recording device with textures whose pixels it keeps, cut out by
// lock rectangles as a real device returns them; counts the locks.
class CUlmDevice : public CRecordingDevice {
public:
  std::vector<ULONG> ud_aulPixels;  // of every texture, 4 x 4
  INDEX ud_ctLocks = 0;
  std::vector<SLONG> ud_aslLastRect;
  std::vector<ULONG> ud_aulLocked;

  void *LockTexture(INDEX iTexture, GfxCubeFace, const SLONG *pslRect, INDEX, GfxAccessType) override {
    PIX w = 0, h = 0;
    gfxGetTextureSize(iTexture, w, h);
    if (w <= 0 || h <= 0) return nullptr;
    ud_ctLocks++;
    ud_aslLastRect.assign(pslRect, pslRect + 4);
    ud_aulLocked.clear();
    for (SLONG y = pslRect[1]; y < pslRect[3]; y++) {
      for (SLONG x = pslRect[0]; x < pslRect[2]; x++) ud_aulLocked.push_back(ud_aulPixels[y * 4 + x]);
    }
    return ud_aulLocked.data();
  }
  void UnlockTexture(INDEX) override {}
};

class UnderneathLightMap : public testing::Test {
protected:
  CGfxDevice *ulm_pgdPrevious = gfx_pGfxDevice;
  // Initializing the device sets these for the whole program.
  const ULONG ulm_ulCapabilitiesPrevious = gfx_ulCapabilities;
  const GfxAPI ulm_gaPrevious = gfx_gaCurrentAPI;
  CUlmDevice ulm_ud;
  CWorld *ulm_pwo = nullptr;
  INDEX ulm_iTexture = -1;
  std::vector<Ptr<CMesh>> ulm_apmesh;
  std::vector<Ptr<CModelConfiguration>> ulm_apmc;
  std::vector<CAspect *> ulm_apas;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    ulm_ud.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &ulm_ud;
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    ulm_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(ulm_pwo, FALSE);
    ulm_iTexture = ulm_ud.CreateTexture(4, 4, 1, FALSE, GFX_RGBA8);
    // Texel (x, y) has red x + 1, green y + 1, blue 0, each in 1/4s.
    ulm_ud.ud_aulPixels.resize(16);
    for (INDEX y = 0; y < 4; y++) {
      for (INDEX x = 0; x < 4; x++) ulm_ud.ud_aulPixels[y * 4 + x] = gfxEncodeRGBE8((x + 1) * 0.25f, (y + 1) * 0.25f, 0);
    }
  }
  void TearDown(void) override {
    for (CAspect *pas : ulm_apas) pas->DeleteSubtree();
    ulm_apas.clear();
    ulm_apmc.clear();
    ulm_apmesh.clear();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    GfxTestForgetTables();
    gfx_pGfxDevice = ulm_pgdPrevious;
    gfx_ulCapabilities = ulm_ulCapabilitiesPrevious;
    gfx_gaCurrentAPI = ulm_gaPrevious;
  }

  // A floor of half size 2 (UVs 0..1 across it) at the height, light-mapped
  // with the test texture unless told otherwise.
  CModelRenderable *Floor(FLOAT fHeight, BOOL bLightMapped = TRUE, ULONG ulFlags = TXF_LIGHTMAP) {
    CMesh *pmesh = tstNewFloorMesh(2.0f, nullptr);
    ulm_apmesh.push_back(pmesh);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, 1000.0f);
    ulm_apmc.push_back(pmc);
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, fHeight, 0)));
    if (bLightMapped) {
      CLightmapOvenShaderModifier *psm =
        memNewTypedObject<CLightmapOvenShaderModifier>(mdTypeOf<CLightmapOvenShaderModifier>());
      CUlmTexture *ptx = new (mdTypeOf<CUlmTexture>()) CUlmTexture;
      ptx->ut_iTexture = ulm_iTexture;
      ptx->ut_ulFlags = ulFlags;
      psm->sm_valTex.value = ptx;
      pmr->GetModelInstance()->ObtainModifierList()->Add(psm);
    }
    pmr->Activate();
    ulm_apas.push_back(pmr);
    return pmr;
  }
  // A box of half size 0.5 (half diagonal sqrt(0.75)) centred at the point.
  CBoxRenderable *Box(const Vector3f &vCentre) {
    CBoxRenderable *pbr = tstCreateBoxRenderable(Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), 0xFFFFFFFFUL);
    pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCentre));
    pbr->Activate();
    ulm_apas.push_back(pbr);
    return pbr;
  }
  static CLightmapOvenShaderModifier *Modifier(CModelRenderable *pmr) {
    return static_cast<CLightmapOvenShaderModifier *>((*pmr->GetModelInstance()->mi_psmlModifiers)[0]);
  }
};

Vector3f Decoded(COLOR col) {
  Vector3f v;
  gfxDecodeRGBE8(col, v.x, v.y, v.z);
  return v;
}

}  // namespace

MD_DECLARE_BLOCK("UnderneathLightMapTest", "UnderneathLightMapTest", _adrUnderneathLightMapTest);

TEST_F(UnderneathLightMap, NothingWithoutACurrentRenderableOrALightMappedModelBelow) {
  Floor(0.0f);
  EXPECT_EQ(renGetUnderneathLightMapTexel(), Vector4f(0, 0, 0, 0));
  CBoxRenderable *pbr = Box(Vector3f(5, 1, 5));  // beside the floor
  CCurrentRenderableScope crs(pbr);
  EXPECT_EQ(renGetUnderneathLightMapTexel(), Vector4f(0, 0, 0, 0));
  EXPECT_EQ(ulm_ud.ud_ctLocks, 0);
}

TEST_F(UnderneathLightMap, OnlyLightMappedModelsCountAndTheirShadowMapIsNeeded) {
  CModelRenderable *pmrPlain = Floor(0.0f, FALSE);
  CModelRenderable *pmrOther = Floor(-1.0f, TRUE, 0);  // a modifier whose texture is no light map
  CCurrentRenderableScope crs(Box(Vector3f(0, 1, 0)));
  EXPECT_EQ(renGetUnderneathLightMapTexel(), Vector4f(0, 0, 0, 0));
  (void)pmrPlain;
  (void)pmrOther;
  // A light-mapped floor whose surface lacks the "Shadow" map.
  CModelRenderable *pmr = Floor(-2.0f);
  CRenderMeshSurface &rms = pmr->GetModelConfiguration()->GetMesh(0)->GetRenderMesh()->rm_aMeshLODs[0].rml_armsSurfaces[0];
  for (INDEX i = 0; i < rms.rms_ctUVMaps; i++) {
    if (rms.rms_aidUVMapIDs[i] == IDENT("Shadow")) rms.rms_aidUVMapIDs[i] = IDENT("Other");
  }
  EXPECT_EQ(renGetUnderneathLightMapTexel(), Vector4f(0, 0, 0, 0));
}

TEST_F(UnderneathLightMap, TheTexelUnderTheCentreWithFullWeightUpToHalfTheDiagonal) {
  CModelRenderable *pmr = Floor(0.0f);
  // Half size 2 with UVs 0..1 from the corner (-2, 2): the point (x, z) is
  // at u = (x + 2) / 4, v = (2 - z) / 4, so (-0.5, -0.5) is the centre of
  // texel (1, 2) of 4 x 4.
  CBoxRenderable *pbr = Box(Vector3f(-0.5f, 0.5f, -0.5f));
  CCurrentRenderableScope crs(pbr);
  const Vector4f v = renGetUnderneathLightMapTexel();
  const FLOAT fHalf = std::sqrt(0.75f);
  EXPECT_FLOAT_EQ(v.w, 1.0f);
  EXPECT_NEAR(v.x, 0.5f, 0.01f);
  EXPECT_NEAR(v.y, 0.75f, 0.01f);
  EXPECT_EQ(v.z, 0.0f);

  // Farther down the weight falls linearly: 1 - (d - half) / (half + 10).
  pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-0.5f, 5.0f, -0.5f)));
  EXPECT_NEAR(renGetUnderneathLightMapTexel().w, 1.0f - (5.0f - fHalf) / (fHalf + 10.0f), 1e-5f);
  // Beyond the range the floor is not found.
  pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-0.5f, fHalf + 10.5f, -0.5f)));
  EXPECT_EQ(renGetUnderneathLightMapTexel(), Vector4f(0, 0, 0, 0));

  // The atlas mapping places the light map in its page: scale 0.5, offset
  // 0.5 moves (1.5, 1.5) of the map to (0.75 x 4 + 2 ...) in texels.
  pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-0.5f, 0.5f, -0.5f)));
  static_cast<CUlmTexture *>(Modifier(pmr)->sm_valTex.value.Get())->ut_vMad = Vector4f(0.5f, 0.5f, 0.5f, 0.5f);
  const Vector4f vAtlas = renGetUnderneathLightMapTexel();
  EXPECT_GT(vAtlas.x, v.x);
  EXPECT_GT(vAtlas.y, v.y);
}

TEST_F(UnderneathLightMap, TheNearestModelWinsAndTheOwnModelIsNeverHit) {
  Floor(-3.0f);
  CModelRenderable *pmrNear = Floor(0.0f);
  static_cast<CUlmTexture *>(Modifier(pmrNear)->sm_valTex.value.Get())->ut_vMad = Vector4f(0, 0, 0.99f, 0.99f);
  {
    CCurrentRenderableScope crs(Box(Vector3f(0, 1, 0)));
    // The near floor maps every point to the last texel (4, 4 in 1/4s).
    const Vector4f v = renGetUnderneathLightMapTexel();
    EXPECT_NEAR(v.x, 1.0f, 0.01f);
    EXPECT_NEAR(v.y, 1.0f, 0.01f);
  }
  // The near floor as the current renderable: its own triangles are under
  // its centre, but the floor below it answers.
  CCurrentRenderableScope crs(pmrNear);
  const Vector4f v = renGetUnderneathLightMapTexel();
  EXPECT_GT(v.w, 0.0f);
  EXPECT_LT(v.x, 0.9f);
}

TEST_F(UnderneathLightMap, SamplingBlendsTheTwoByTwoBlockAndRepeatsTheEdgeTexel) {
  struct SCase {
    FLOAT c_fU, c_fV;
    Vector3f c_vExpected;
    SLONG c_aslRect[4];
  } acCases[] = {
    // Texel centres give the texel; halfway between blends evenly.
    {1.5f, 2.5f, Vector3f(0.5f, 0.75f, 0), {1, 2, 3, 4}},
    {2.0f, 1.5f, Vector3f(0.625f, 0.5f, 0), {1, 1, 3, 3}},
    // The last column and row: the block is cut, the edge texel read twice.
    {3.9f, 3.9f, Vector3f(1.0f, 1.0f, 0), {3, 3, 4, 4}},
    // Before the first texel centre the block starts at 0 and is cut to one
    // column, which stands in for both.
    {0.1f, 0.5f, Vector3f(0.25f, 0.25f, 0), {0, 0, 1, 2}},
  };
  for (const SCase &c : acCases) {
    const Vector3f v = Decoded(renSampleLightMapTexel(ulm_iTexture, c.c_fU, c.c_fV, 0));
    EXPECT_NEAR(v.x, c.c_vExpected.x, 0.01f) << c.c_fU << "," << c.c_fV;
    EXPECT_NEAR(v.y, c.c_vExpected.y, 0.01f) << c.c_fU << "," << c.c_fV;
    EXPECT_EQ(ulm_ud.ud_aslLastRect, std::vector<SLONG>(c.c_aslRect, c.c_aslRect + 4)) << c.c_fU << "," << c.c_fV;
  }
  // A texture that cannot be locked answers the failure colour.
  EXPECT_EQ(renSampleLightMapTexel(-1, 1.0f, 1.0f, 0), 0xFFFF00FFUL);
}

namespace {

// A surface of three vertices whose UV map 1 holds (i + 0.5, -i) at vertex
// i, after a map 0 of another layout.
Ptr<CMesh> UlmUVMesh(void) {
  Ptr<CMesh> pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  pmesh->NewSurfaces(0, 1, 3.0e38f, Box3f(0, 0, 0, 1, 1, 1));
  FLOAT af[3 * 3 + 3 * 2] = {};
  for (INDEX i = 0; i < 3; i++) {
    af[9 + i * 2] = (FLOAT)i + 0.5f;
    af[9 + i * 2 + 1] = -(FLOAT)i;
  }
  const INDEX iVertices = pmesh->AddVertexBuffer(af, sizeof(af));
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_ctVertices = 3;
  rms.rms_ctUVMaps = 2;
  rms.rms_armepUVMaps[0].Set(RMET_FLOAT3, iVertices, 0);
  rms.rms_armepUVMaps[1].Set(RMET_FLOAT2, iVertices, 9 * 4);
  return pmesh;
}

}  // namespace

TEST_F(UnderneathLightMap, AVertexUVIsReadFromItsMapsBufferAndNothingOutsideIt) {
  Ptr<CMesh> pmesh = UlmUVMesh();
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  EXPECT_EQ(renGetVertexUV(rm, rms, 1, 0), Vector2f(0.5f, 0.0f));
  EXPECT_EQ(renGetVertexUV(rm, rms, 1, 2), Vector2f(2.5f, -2.0f));
  // Map 0 steps by its own element size (three floats).
  EXPECT_EQ(renGetVertexUV(rm, rms, 0, 0), Vector2f(0.0f, 0.0f));
  // Maps, vertices and bytes the surface or its buffer does not have.
  for (const auto &c : {std::pair<INDEX, INDEX>{1, 3}, {1, -1}, {2, 0}, {-1, 0}, {RMS_MAX_MAPS, 0}}) {
    EXPECT_EQ(renGetVertexUV(rm, rms, c.first, c.second), Vector2f(0, 0)) << c.first << " " << c.second;
  }
  rms.rms_armepUVMaps[1].rmep_ulOffset = 0xFFFFFFF0UL;
  EXPECT_EQ(renGetVertexUV(rm, rms, 1, 1), Vector2f(0, 0));
  rms.rms_armepUVMaps[1].rmep_ubIndex = 7;
  EXPECT_EQ(renGetVertexUV(rm, rms, 1, 1), Vector2f(0, 0));
}

// The weights come from x and y + z: a point in the plane gets its own
// weights; one off the plane is taken along (0, 1, -1), which leaves both
// coordinates alone; a triangle with no x extent from C is solved in y and
// x + z; one whose normal has equal y and z falls back to the plane.
TEST(UnderneathLightMapWeights, BarycentricWeightsSolveXAndYPlusZ) {
  const struct {
    const char *strWhat;
    Vector3f vP, vA, vB, vC, vExpected;
  } aCases[] = {
    {"in the plane", Vector3f(0.2f, 0.3f, 0.0f), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 0),
     Vector3f(0.2f, 0.3f, 0.5f)},
    {"a tilted triangle", Vector3f(1.4f, 2.0f, 3.8f), Vector3f(2, 1, 3), Vector3f(1, 4, 5), Vector3f(1, 0, 3),
     Vector3f(0.4f, 0.4f, 0.2f)},
    {"outside the triangle", Vector3f(2, -1, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 0),
     Vector3f(2, -1, 0)},
    {"off the plane", Vector3f(0.2f, 0.3f, 0.7f), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 0),
     Vector3f(0.2f, 1.0f, -0.2f)},
    {"no x extent", Vector3f(5, 0.2f, 0.3f), Vector3f(5, 1, 0), Vector3f(5, 0, 1), Vector3f(5, 0, 0),
     Vector3f(0.2f, 0.3f, 0.5f)},
    {"equal y and z in the normal", Vector3f(0.2f, 0.3f, -0.3f), Vector3f(1, 0, 0), Vector3f(0, 1, -1),
     Vector3f(0, 0, 0), Vector3f(0.2f, 0.3f, 0.5f)},
  };
  for (const auto &c : aCases) {
    Vector3f vWeights(-9, -9, -9);
    renGetBarycentricWeights(vWeights, c.vP, c.vA, c.vB, c.vC);
    EXPECT_NEAR(vWeights.x, c.vExpected.x, 1e-5f) << c.strWhat;
    EXPECT_NEAR(vWeights.y, c.vExpected.y, 1e-5f) << c.strWhat;
    EXPECT_NEAR(vWeights.z, c.vExpected.z, 1e-5f) << c.strWhat;
  }
}
