// The fast-light, shaker, sound and blood kinds as the editor sees them and
// as they reach the players: their boxes and picks, the shapes drawn at
// their placements, a new sound's cone, and splashes on screens with and
// without a place for blood.

#include "Engine/Effects/Destruction/Kinds/DFXFastLight.h"
#include "Engine/Effects/Destruction/Kinds/DFXHUDBloodSpray.h"
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Effects/Tests/Support/DestructionWorldFixture.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// NaN fails every ordered comparison, while infinity passes a plain greater-than-zero check, so
// the two constants together try both ways a bad distance can get past a range test.
constexpr FLOAT LSB_NAN = std::numeric_limits<FLOAT>::quiet_NaN();
constexpr FLOAT LSB_INF = std::numeric_limits<FLOAT>::infinity();

// Keeps, for every draw, how far its positions reach from the object's
// origin and where the object stood.
class CShapeDevice : public CRecordingDevice {
public:
  // Reach of the position stream set last. It is kept until the next position stream arrives, so
  // several draws from one stream all record the same reach.
  FLOAT sd_fReach = 0.0f;
  std::vector<FLOAT> sd_afReach;
  std::vector<Vector3f> sd_avAt;
  // The base class records the call first. Only three-float position streams are measured;
  // colours, normals and the like leave the reach as it was.
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    if (iStream != GFU_SSI_POS || gut != GFX_FLOAT3) return;
    sd_fReach = 0.0f;
    // The bound asks for a whole vector, not just a start inside the buffer: with 28 bytes and a
    // stride of 16 it reads at 0 and 16, and a short tail is left alone. The cast keeps the
    // comparison signed. The stride has to be positive or the loop would not advance.
    for (SLONG sl = 0; sl + (SLONG)sizeof(Vector3f) <= slSize; sl += iStride) {
      sd_fReach = std::max(sd_fReach, Length(*(const Vector3f *)((const UBYTE *)pv + sl)));
    }
  }
  // Adds one entry to each list per draw, next to the one the base class records, so an index
  // means the same draw in all three only while they are cleared together.
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    sd_afReach.push_back(sd_fReach);
    // The translation column of the object matrix as it stands at the draw, so a matrix set
    // afterwards does not count.
    sd_avAt.push_back(Vector3f(gd_mObject.m03, gd_mObject.m13, gd_mObject.m23));
  }
};

// The shape device current for one test; the previous device comes back.
class CShapeDeviceInUse {
public:
  // Declared before the shape device, so it is built first and destroyed last.
  CCurrentDevice sdu_cd;
  CShapeDevice sdu_sd;
  CShapeDeviceInUse() {
    CExceptionContext ec;
    PIX w = 0, h = 0;
    sdu_sd.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &sdu_sd;
  }
  // The body runs before the members are destroyed, so the global pointer has left the shape
  // device by the time that device goes away, and the outer device's destructor finds its own
  // device current.
  ~CShapeDeviceInUse() { gfx_pGfxDevice = &sdu_cd.cd_rd; }
};

class LightShakeSoundBlood : public DestructionWorldFixture {
protected:
  // Gives the effect a box distribution with the wanted number of placements. It can be called
  // again on the same effect, since the distribution it holds is deleted before the pointer is
  // overwritten.
  static void Placements(CBaseDFX &dfx, INDEX ct) {
    CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
    pddb->dfxdb_ctPlacements = ct;
    if (dfx.bde_pdepDistribution != nullptr) obDeleteObject(dfx.bde_pdepDistribution);
    dfx.bde_pdepDistribution = pddb;
  }
  // The union of cubes of that half-size around the effect's placements.
  static Box3f CubesAround(const CBaseDFX &dfx, INDEX iSeed, FLOAT fHalf) {
    // The empty box adds nothing to a union, so an effect with no placements yields the empty box
    // itself.
    Box3f box = Box3f::Empty();
    const CDFXDistribution *pdd = dfx.GetDistribution();
    for (INDEX i = 0; i < pdd->GetPlacementCount(); i++) {
      QuatVect qv;
      // Placement i is drawn from the seed plus i, so seed 7 with three placements uses 7, 8 and
      // 9. The result matches the effect's own box only while both use the same seeds.
      pdd->GetPlacement(qv, i, iSeed + i);
      box.Include(Box3f(qv.v.x - fHalf, qv.v.y - fHalf, qv.v.z - fHalf, qv.v.x + fHalf, qv.v.y + fHalf, qv.v.z + fHalf));
    }
    return box;
  }
  // A blood effect of one stain reaching 100, its splash reaching that far.
  static void Blood(CDFXHUDBloodSpray &dfxbs, FLOAT fMaxDistance) {
    dfxbs.dfx_phbspEffectParams = new (mdTypeOf<CDFXHUDBloodSprayParams>()) CDFXHUDBloodSprayParams;
    dfxbs.dfx_phbspEffectParams->hbsp_ctMaxStains = 4;
    dfxbs.dfx_phbspEffectParams->hbsp_fMaxDistance = fMaxDistance;
    // The stain is filled in place through the reference into the array, so nothing may be pushed
    // between taking it and the last assignment.
    CHUDBloodSprayStain &hbss = dfxbs.dfx_phbspEffectParams->hbsp_ahbssStains.Push();
    hbss.hbss_ptxStainTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    hbss.hbss_fMaxDistance = 100.0f;
  }
  void Spawn(CBaseDFX &dfx) {
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = dwf_pdfw->dfw_pmr;
    dep.dep_bFirstLoopInCascade = TRUE;
    dfx.Spawn(&dep, FALSE, &dfx);
  }
  INDEX Stains(INDEX iPlayer) { return dwf_pdfw->dfw_apPlayers[iPlayer]->Stains(); }
};

}  // namespace

TEST_F(LightShakeSoundBlood, AFastLightReachesHalfTheRootOfItsFallOffAroundEachPlacement) {
  // The half-size is the root of the fall off divided by two: 16 gives 4 / 2 = 2, and 1 gives 0.5.
  // Zero, negative and non-finite fall offs give 0, which still leaves a box around the bare
  // placement points and not an empty one.
  const struct {
    FLOAT fFallOff;
    FLOAT fHalf;
  } acase[] = {{16.0f, 2.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {-4.0f, 0.0f}, {LSB_NAN, 0.0f}, {LSB_INF, 0.0f}};
  CDFXFastLight dfxfl;
  Placements(dfxfl, 3);
  for (const auto &c : acase) {
    dfxfl.dfx_pflpFastLightParams->flp_fFallOff = c.fFallOff;
    EXPECT_EQ(dfxfl.GetEditorBox(7, dfx_boxUnit), CubesAround(dfxfl, 7, c.fHalf)) << c.fFallOff;
  }
  // Without placements, or without parameters, it reaches nowhere.
  Placements(dfxfl, 0);
  EXPECT_EQ(dfxfl.GetEditorBox(7, dfx_boxUnit), Box3f::Empty());
  // The placements come back before the parameters are removed, so the second empty box has the
  // missing parameters as its only cause.
  Placements(dfxfl, 3);
  dfxfl.dfx_pflpFastLightParams = nullptr;
  EXPECT_EQ(dfxfl.GetEditorBox(7, dfx_boxUnit), Box3f::Empty());
}

TEST_F(LightShakeSoundBlood, AShakerIsTheUnitCubeAtEachPlacementOrAboutTheOriginWithoutAny) {
  CDFXShaker dfxs;
  Placements(dfxs, 0);
  // Written out by hand because the helper would return an empty box for zero placements.
  EXPECT_EQ(dfxs.GetEditorBox(7, dfx_boxUnit), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  Placements(dfxs, 4);
  EXPECT_EQ(dfxs.GetEditorBox(7, dfx_boxUnit), CubesAround(dfxs, 7, 0.5f));
  // The editor picks it there.
  QuatVect qv;
  // The first placement uses the seed unchanged, so this is the centre of a cube in the box
  // compared above.
  dfxs.GetDistribution()->GetPlacement(qv, 0, 7);
  FLOAT fNearest = 1e6f;
  // The ray starts 50 above that centre and meets the cube's top face after 49.5. Another
  // placement's cube may lie in the way and be hit sooner, so only an upper bound is checked. The
  // nearest distance starts large so that a hit can lower it.
  EXPECT_TRUE(dfxs.TestEditorRay(Ray3f(qv.v + Vector3f(0, 0, 50), Vector3f(0, 0, -1)), 0.0f, fNearest, 7, dfx_boxUnit));
  EXPECT_LE(fNearest, 50.0f);
}

TEST_F(LightShakeSoundBlood, TheEditorDrawsALightsReachAsAWhiteSphereAndAShakeAsAnOrangeBox) {
  CShapeDeviceInUse sdu;
  CShapeDevice &sd = sdu.sdu_sd;
  CModelRenderable *pmr = dwf_pdfw->dfw_pmr;
  CDFXFastLight dfxfl;
  dfxfl.dfx_pflpFastLightParams->flp_fFallOff = 16.0f;
  Placements(dfxfl, 2);
  dfxfl.RenderInEditor(pmr);
  ASSERT_EQ(sd.rd_ardDraws.size(), 2u);
  CJorrDFXParams dep;
  dep.dep_pmrModelRenderable = pmr;
  // The expected places come from the effect's own seed for this renderable. The index is passed
  // beside the seed, so the seed is not advanced by hand here.
  const INDEX iSeed = dfxfl.GetSeed(pmr);
  for (size_t i = 0; i < 2; i++) {
    // A sphere of radius 2, seen from inside too, at the placement.
    EXPECT_NEAR(sd.sd_afReach[i], 2.0f, 1e-3f);
    EXPECT_EQ(sd.rd_ardDraws[i].rd_gpfCull, GFX_NONE);
    const Vector3f vAt = dfxfl.GetSpawnPlacement(dep, (INDEX)i, iSeed, FALSE).v;
    EXPECT_LT(Length(sd.sd_avAt[i] - vAt), 1e-4f);
  }
  // Read after drawing, so these are the states the spheres left on the device: opaque, tested
  // against depth and written to it.
  EXPECT_TRUE(sd.gd_bDepthTest);
  EXPECT_TRUE(sd.gd_bDepthWrite);
  EXPECT_FALSE(sd.gd_bAlphaBlend);
  // Without parameters or placements, nothing.
  sd.rd_ardDraws.clear();
  Placements(dfxfl, 0);
  dfxfl.RenderInEditor(pmr);
  // Restores the placements so that the missing parameters alone must stop the drawing.
  Placements(dfxfl, 2);
  dfxfl.dfx_pflpFastLightParams = nullptr;
  dfxfl.RenderInEditor(pmr);
  EXPECT_TRUE(sd.rd_ardDraws.empty());
  // A shake: a unit box, culled as usual.
  CDFXShaker dfxs;
  dfxs.RenderInEditor(pmr);
  ASSERT_EQ(sd.rd_ardDraws.size(), 1u);
  // Index 2, because only the recorded draws were cleared above and the reaches of the two spheres
  // are still listed. A unit box reaches farthest at its corners: the root of 3 * 0.25, about
  // 0.866.
  EXPECT_NEAR(sd.sd_afReach[2], std::sqrt(0.75f), 1e-3f);
  EXPECT_NE(sd.rd_ardDraws[0].rd_gpfCull, GFX_NONE);
}

TEST_F(LightShakeSoundBlood, ASoundShowsItsConeFromTheSourceOnlyWhenDirectional) {
  CShapeDeviceInUse sdu;
  CShapeDevice &sd = sdu.sdu_sd;
  CModelRenderable *pmr = dwf_pdfw->dfw_pmr;
  CDFXSound dfxs;
  dfxs.dfxs_bShowRange = TRUE;
  dfxs.dfxs_fFallOff = 100.0f;
  // The source and its two spheres.
  dfxs.RenderInEditor(pmr);
  EXPECT_EQ(sd.rd_ardDraws.size(), 3u);
  // A cone of 90 degrees inside a soft one of 120, their slants as long as
  // the fall off, from the source along its forward axis.
  dfxs.dfxs_iConeAngle = 90;
  dfxs.dfxs_iSoftAngle = 120;
  // All three lists are cleared together, so their indices agree again: 0 to 2 are the source and
  // the spheres, 3 and 4 the cones.
  sd.rd_ardDraws.clear();
  sd.sd_afReach.clear();
  sd.sd_avAt.clear();
  dfxs.RenderInEditor(pmr);
  ASSERT_EQ(sd.rd_ardDraws.size(), 5u);
  const Vector3f vSource = pmr->GetAbsolutePlacement().v;
  const FLOAT afHalf[] = {45.0f, 60.0f};
  for (INDEX i = 0; i < 2; i++) {
    const FLOAT fHalf = afHalf[i] * std::numbers::pi_v<FLOAT> / 180.0f;
    // The slant is 100, so the radius is 100 times the sine and the full height 100 times the
    // cosine of the half angle. For 45 degrees that is a radius of 70.7 and a half height of 35.4;
    // for 60 degrees, 86.6 and 25.
    const FLOAT fRadius = 100.0f * std::sin(fHalf), fHalfHeight = 50.0f * std::cos(fHalf);
    // The cone's mesh is centred at half its height, so for its tip to sit on the source its
    // origin lies half a height forward, along -z.
    EXPECT_LT(Length(sd.sd_avAt[3 + i] - (vSource + Vector3f(0, 0, -fHalfHeight))), 1e-3f) << i;
    // The rim is farther from the mesh's origin than the tip is: about 79.1 for the inner cone and
    // 90.1 for the soft one.
    EXPECT_NEAR(sd.sd_afReach[3 + i], std::sqrt(fRadius * fRadius + fHalfHeight * fHalfHeight), 1e-2f) << i;
  }
  // Without the range shown, the source alone.
  dfxs.dfxs_bShowRange = FALSE;
  sd.rd_ardDraws.clear();
  dfxs.RenderInEditor(pmr);
  EXPECT_EQ(sd.rd_ardDraws.size(), 1u);
}

TEST_F(LightShakeSoundBlood, ANewSoundIsNotDirectional) {
  CDFXSound dfxs;
  EXPECT_EQ(dfxs.dfxs_pbsSound.Get(), nullptr);
  // A full circle leaves no cone to draw, which is why the untouched sound in the test above makes
  // three draws.
  EXPECT_EQ(dfxs.dfxs_iConeAngle, 360);
  EXPECT_EQ(dfxs.dfxs_iSoftAngle, 360);
  EXPECT_EQ(dfxs.dfxs_fConeVolume, 1.0f);
  EXPECT_EQ(dfxs.dfxs_fVolume, 1.0f);
  EXPECT_EQ(dfxs.dfxs_fPitch, 1.0f);
  EXPECT_EQ(dfxs.dfxs_fRndPitch, 0.05f);
  EXPECT_EQ(dfxs.dfxs_fHotSpot, 10.0f);
  EXPECT_EQ(dfxs.dfxs_fFallOff, 100.0f);
  EXPECT_EQ(dfxs.dfxs_ulSoundFlags, 2u);
  EXPECT_FALSE(dfxs.dfxs_bShowRange);
}

TEST_F(LightShakeSoundBlood, BloodNeverWidensTheEditorsBoxNorCatchesItsPicks) {
  CDFXHUDBloodSpray dfxbs;
  Blood(dfxbs, 10.0f);
  for (INDEX ct : {0, 1, 5}) {
    Placements(dfxbs, ct);
    for (INDEX iSeed : {0, 7, -3}) {
      EXPECT_EQ(dfxbs.GetEditorBox(iSeed, dfx_boxUnit), Box3f::Empty());
      FLOAT fNearest = 1e6f;
      EXPECT_FALSE(dfxbs.TestEditorRay(Ray3f(Vector3f(0, 0, 50), Vector3f(0, 0, -1)), -1e6f, fNearest, iSeed, dfx_boxUnit));
      // A miss has to leave the nearest distance alone, or it would spoil the comparison for
      // whatever is tested next.
      EXPECT_EQ(fNearest, 1e6f);
    }
  }
}

TEST_F(LightShakeSoundBlood, AHudWithoutABloodElementGetsNoStainsAndNoMessage) {
  CDFXHUDBloodSpray dfxbs;
  Blood(dfxbs, 10.0f);
  // The first player's HUD holds an element of another kind only.
  CDfxTestPlayer &plA = *dwf_pdfw->dfw_apPlayers[0];
  CBloodSprayHudElement *pbshe = plA.tp_pbshe;
  // The element is taken out of the HUD but not deleted, so the test can still look into it after
  // the spawn and has to delete it itself.
  plA.tp_penHud->hud_cheHudElements.Remove(pbshe);
  // Keeps the HUD from being empty, so the search has to pass over an element of the wrong kind.
  plA.tp_penHud->AddElement(memNewTypedObject<CHudElement>(mdTypeOf<CHudElement>()));
  CLogLines ll;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Spawn(dfxbs);
  EXPECT_TRUE(ll.Take().empty());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_EQ(pbshe->he_arbssRenderedBloodSprayStains.Count(), 0);
  // The second player's stains prove that the splash did happen, so the first player's zero is not
  // due to a spawn that did nothing.
  EXPECT_GT(Stains(1), 0);
  obDeleteObject(pbshe);
  // Cleared so that nothing reaches the deleted element through the player.
  plA.tp_pbshe = nullptr;
}

TEST_F(LightShakeSoundBlood, SplashReachesThatAreNotFiniteReachNoOne) {
  // The first row is the control with both reaches finite; each other row spoils just one of the
  // two.
  const struct {
    FLOAT fEffect, fStain;
    BOOL bSplashed;
  } acase[] = {{10.0f, 100.0f, TRUE}, {LSB_INF, 100.0f, FALSE}, {LSB_NAN, 100.0f, FALSE},
               {10.0f, LSB_INF, FALSE}, {10.0f, LSB_NAN, FALSE}, {-LSB_INF, 100.0f, FALSE}};
  for (const auto &c : acase) {
    CDFXHUDBloodSpray dfxbs;
    Blood(dfxbs, c.fEffect);
    dfxbs.dfx_phbspEffectParams->hbsp_ahbssStains[0].hbss_fMaxDistance = c.fStain;
    Spawn(dfxbs);
    EXPECT_EQ(Stains(0) > 0, c.bSplashed) << c.fEffect << " " << c.fStain;
    // The players outlive each case, so stains left from the first row would be counted in the
    // rows that expect none.
    for (CDfxTestPlayer *ppl : dwf_pdfw->dfw_apPlayers) ppl->tp_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
  }
}

TEST_F(LightShakeSoundBlood, FilesNameTheKindsMembersInOrderWithTheirNumbers) {
  const struct {
    const char *strType, *strDisplay;
    std::vector<std::array<const char *, 3>> aMembers;  // name, display name, number
  } atype[] = {
    {"CDFXFastLight", "Fast light", {{"dfx_pflpFastLightParams", "Fast light params", "1"}}},
    {"CDFXShaker", "Shaker",
     {{"dfxs_spShakingParams", "Shaking params", ""}, {"dfxs_pvfxShakingVibration", "Shaking vibration", "5"}}},
    {"CDFXSound", "Sound",
     {{"dfxs_pbsSound", "Sound", "1"}, {"dfxs_fVolume", "Volume", "2"}, {"dfxs_fPitch", "Pitch", "3"},
      {"dfxs_fRndPitch", "Random pitch", "11"}, {"dfxs_fHotSpot", "Hot Spot", "4"}, {"dfxs_fFallOff", "Fall Off", "5"},
      {"dfxs_iConeAngle", "Cone angle", "16"}, {"dfxs_iSoftAngle", "Soft angle", "17"},
      {"dfxs_fConeVolume", "Cone volume", "8"}, {"dfxs_ulSoundFlags", "Flags", "9"},
      {"dfxs_bShowRange", "Show range", "10"}}},
    {"CDFXHUDBloodSpray", "HUD blood spray", {{"dfx_phbspEffectParams", "HUD blood spray effect params", "1"}}},
    {"CDFXHUDBloodSprayParams", "HUD blood spray effect params",
     {{"hbsp_ctMaxStains", "Max. stains", "1"}, {"hbsp_fMaxDistance", "Max. distance for effect", "2"},
      {"hbsp_ahbssStains", "Stains", "3"}}},
    {"CHUDBloodSprayStain", "",
     {{"hbss_ptxStainTexture", "Stain texture", "1"}, {"hbss_fTextureStretch", "Texture stretch", "9"},
      {"hbss_btBlendType", "Blend type", "6"}, {"hbss_grColorGradient", "Color gradient", "7"},
      {"hbss_fDuration", "Duration", "8"}, {"hbss_pgrAlphaThresholdGraph", "Alpha threshold graph", "2"},
      {"hbss_bCanBeRotated", "Can be rotated", "4"}, {"hbss_fMaxDistance", "Max. distance for stain", "5"}}},
  };
  for (const auto &t : atype) {
    SCOPED_TRACE(t.strType);
    CDataType *pdt = mdFindDataTypeByName(t.strType);
    ASSERT_NE(pdt, nullptr);
    // The static cast below checks nothing itself, so the kind has to be settled first.
    ASSERT_TRUE(pdt->IsStruct());
    const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
    if (t.strDisplay[0] != 0) EXPECT_STREQ(pdts->dtst_idDisplayName.GetName(), t.strDisplay);
    // Fatal on a mismatch, because the loop indexes the expected rows by the type's own member
    // count.
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)t.aMembers.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
      EXPECT_STREQ(stm.stm_idName.GetName(), t.aMembers[i][0]);
      EXPECT_STREQ(stm.stm_idDisplayName.GetName(), t.aMembers[i][1]);
      // The numbers are compared as text and need not follow the member order: the sound's random
      // pitch is 11 and stands between 3 and 4.
      EXPECT_STREQ(stm.stm_idAlias.GetName(), t.aMembers[i][2]);
    }
  }
  // A stain template's blend type multiplies; its parameters grow by 16.
  CHUDBloodSprayStain hbss;
  EXPECT_EQ(hbss.hbss_btBlendType, GFU_BT_MULTIPLY);
  // Pins the value as well as the name, so renumbering the enumeration fails here.
  EXPECT_EQ((INDEX)GFU_BT_MULTIPLY, 505);
  EXPECT_TRUE(hbss.hbss_bCanBeRotated);
  EXPECT_EQ(hbss.hbss_fMaxDistance, 1.0f);
  EXPECT_EQ(hbss.hbss_pgrAlphaThresholdGraph, nullptr);
}
