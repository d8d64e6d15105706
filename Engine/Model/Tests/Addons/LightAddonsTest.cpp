// Flare and fast light addons: the flare's values made sound, nothing made
// without a configuration, the renderables they make and where those go
// when the model moves, removal (also after someone else deleted the
// renderable), names, the editor marker and its pick test.
#include "Engine/Model/Addons/FastLightAddon.h"
#include "Engine/Model/Addons/FlareAddon.h"
#include "Engine/Model/Addons/ModelAddonDataList.h"
#include "Engine/Model/Addons/ModelAddonHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// An entity with nothing of its own, used as the owner of renderables. It overrides the type query
// so that the type system sees CLatTestEntity and not its base.
class CLatTestEntity : public CBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLatTestEntity>(); }
};
// The declaration that gives CLatTestEntity its type data. It takes effect once SetUp declares the
// module of the same name as the block below.
constexpr SDeclRecord _adrLightAddonsTest[] = {
  mdStruct<CLatTestEntity>("CLatTestEntity").Base("CBaseEntity"),
};

}  // namespace
MD_DECLARE_BLOCK("LightAddonsTest", "Types", _adrLightAddonsTest);
namespace {

CScriptInterface *LatCreateInterface(void) { return scrCreateInterface(); }

// Compares the position component by component with a tolerance of 0.00001, since placements pass
// through float arithmetic. The rotation is not looked at.
void ExpectAt(const QuatVect &qv, const Vector3f &vExpected) {
  EXPECT_NEAR(qv.v.x, vExpected.x, 1e-5f);
  EXPECT_NEAR(qv.v.y, vExpected.y, 1e-5f);
  EXPECT_NEAR(qv.v.z, vExpected.z, 1e-5f);
}

// Puts an owned, active model at (1, 0, 0) into a current world. Tests make addons with the two
// helpers, call CreateData on the model, and then clean up in the order Remove, data, addon.
class LightAddons : public CAnimTestFixture {
protected:
  CWorld *la_pwo = nullptr;
  CLatTestEntity *la_pen = nullptr;
  CModelRenderable *la_pmr = nullptr;
  SEditorPickRay la_eprSaved;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    // SetUp runs for each test, but a declared module stays for the whole process, so it is
    // declared the first time and found after that.
    if (modFindModule("LightAddonsTest") == nullptr) mdDeclareModule("LightAddonsTest");
    // The pick ray is a global that the hit tests overwrite; TearDown writes this copy back.
    la_eprSaved = renEditorPickRay;
    sltDeclareScriptLua("Engine");
    // Set before the world is created, so that the world finds a working script interface if it
    // asks for one.
    scrSetInterfaceFactory(&LatCreateInterface);
    la_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(la_pwo, FALSE);
    la_pen = memNewTypedObject<CLatTestEntity>(mdTypeOf<CLatTestEntity>());
    la_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    // The addons pass this owner on to the renderables they make, which the tests check against
    // la_pen.
    la_pmr->as_penOwner = la_pen;
    la_pmr->SetModelConfiguration(CModelConfiguration::CreateObject());
    la_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
    la_pmr->Activate();
  }
  void TearDown() override {
    // The model goes before the entity, because it holds a plain pointer to its owner. Deleting
    // the subtree also takes care of fast lights that are still its children.
    if (la_pmr != nullptr) la_pmr->DeleteSubtree();
    obDeleteObject(la_pen);
    // The current world goes with the change.
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    renEditorPickRay = la_eprSaved;
    CAnimTestFixture::TearDown();
  }

  // Makes an addon complete enough for CreateData to produce a renderable: it has an empty
  // configuration and sits at vAt relative to the model. The caller deletes it or hands it to an
  // addon set.
  static CFlareAddon *NewFlare(const Vector3f &vAt) {
    CFlareAddon *pfa = new (mdTypeOf<CFlareAddon>()) CFlareAddon;
    pfa->m_pFlareCfg = new (mdTypeOf<CFlareConfiguration>()) CFlareConfiguration;
    pfa->bma_qvPlacement = QuatVect(Quaternion::Identity(), vAt);
    return pfa;
  }
  // The counterpart for fast lights, with fresh parameters in place of the configuration and the
  // same ownership.
  static CFastLightAddon *NewFastLight(const Vector3f &vAt) {
    CFastLightAddon *pfla = new (mdTypeOf<CFastLightAddon>()) CFastLightAddon;
    pfla->m_pParams = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
    pfla->bma_qvPlacement = QuatVect(Quaternion::Identity(), vAt);
    return pfla;
  }
};

TEST_F(LightAddons, AFlaresHotSpotIsAtLeastZeroAndItsFallOffAtLeastTheHotSpot) {
  // The hot spot is bounded first, and the fall-off then against the corrected value: -5 and -8
  // give 0 and 0, not 0 and -5. With 200 and 160 the fall-off is raised to 200 and the hot spot is
  // left alone.
  struct { FLOAT fHot, fFall, fHotAfter, fFallAfter; } const acases[] = {
    {-5.0f, 3.0f, 0.0f, 3.0f},
    {200.0f, 160.0f, 200.0f, 200.0f},
    {-5.0f, -8.0f, 0.0f, 0.0f},
    {50.0f, 80.0f, 50.0f, 80.0f},
    // Values from a file that are not numbers take the bounds too.
    {NAN, NAN, 0.0f, 0.0f},
    {10.0f, NAN, 10.0f, 10.0f},
  };
  for (const auto &c : acases) {
    CFlareAddon *pfa = NewFlare(Vector3f(0, 0, 0));
    pfa->m_fHotSpot = c.fHot;
    pfa->m_fFallOff = c.fFall;
    CFlareAddonData *pfad = static_cast<CFlareAddonData *>(pfa->CreateData(la_pmr));
    ASSERT_NE(pfad, nullptr);
    CFlareRenderable *pfre = pfad->m_hre.Get();
    ASSERT_NE(pfre, nullptr);
    EXPECT_EQ(pfre->re_fHotSpot, c.fHotAfter) << c.fHot << " " << c.fFall;
    EXPECT_EQ(pfre->re_fFallOff, c.fFallAfter) << c.fHot << " " << c.fFall;
    // The addon keeps the sound values.
    EXPECT_EQ(pfa->m_fHotSpot, c.fHotAfter);
    EXPECT_EQ(pfa->m_fFallOff, c.fFallAfter);
    // Remove deletes the renderable; the data object and the addon are separate and are deleted by
    // the test.
    pfad->Remove();
    obDeleteObject(pfad);
    obDeleteObject(pfa);
  }
}

TEST_F(LightAddons, TheRenderablesTakeTheAddonsValuesAndTheModelsOwner) {
  CFlareAddon *pfa = NewFlare(Vector3f(0, 2, 0));
  pfa->m_vColor = Color4f(0.5f, 0.25f, 1.0f, 0.75f);
  pfa->m_fctColorType = FCT_GAMMA;
  CFlareAddonData *pfad = static_cast<CFlareAddonData *>(pfa->CreateData(la_pmr));
  ASSERT_NE(pfad, nullptr);
  CFlareRenderable *pfre = pfad->m_hre.Get();
  ASSERT_NE(pfre, nullptr);
  // The renderable refers to the addon's own configuration object and not to a copy of it.
  EXPECT_EQ(pfre->re_pfcConfig.Get(), pfa->m_pFlareCfg.Get());
  EXPECT_EQ(pfre->re_vColor.b, 1.0f);
  EXPECT_EQ(pfre->re_vColor.a, 0.75f);
  EXPECT_EQ(pfre->re_fctColorType, FCT_GAMMA);
  EXPECT_EQ(pfre->GetOwner(), la_pen);
  EXPECT_TRUE(pfre->IsInitialized());
  EXPECT_TRUE(pfre->IsInDomain());
  // A flare stands in the world without a parent. Its place is worked out once, here (1, 0, 0) +
  // (0, 2, 0), which is why it does not follow the model later.
  EXPECT_EQ(pfre->as_pasParent, nullptr);
  ExpectAt(pfre->GetAbsolutePlacement(), Vector3f(1, 2, 0));

  CFastLightAddon *pfla = NewFastLight(Vector3f(0, 0, 3));
  pfla->m_bPersistant = FALSE;
  CFastLightAddonData *pflad = static_cast<CFastLightAddonData *>(pfla->CreateData(la_pmr));
  ASSERT_NE(pflad, nullptr);
  CFastLightRenderable *pflre = pflad->m_hre.Get();
  ASSERT_NE(pflre, nullptr);
  EXPECT_EQ(pflre->flre_pflpParams.Get(), pfla->m_pParams.Get());
  EXPECT_EQ(pflre->flre_tmStart.value, 0);
  EXPECT_EQ(pflre->flre_bPersistent, FALSE);
  EXPECT_EQ(pflre->GetOwner(), la_pen);
  EXPECT_TRUE(pflre->IsInitialized());
  // A fast light, in contrast, is a child of the model, and its absolute place of (1, 0, 3) comes
  // from the model's plus its own offset.
  EXPECT_EQ(pflre->as_pasParent, la_pmr);
  ExpectAt(pflre->GetAbsolutePlacement(), Vector3f(1, 0, 3));

  pfad->Remove();
  pflad->Remove();
  obDeleteObject(pfad);
  obDeleteObject(pflad);
  obDeleteObject(pfa);
  obDeleteObject(pfla);
}

TEST_F(LightAddons, WithoutConfigurationOrParametersNothingIsMade) {
  CFlareAddon *pfa = NewFlare(Vector3f(0, 0, 0));
  pfa->m_pFlareCfg = nullptr;
  // A value that CreateData would normally raise to 0. It shows further down whether the missing
  // configuration is noticed before the values are corrected.
  pfa->m_fHotSpot = -5.0f;
  CFastLightAddon *pfla = NewFastLight(Vector3f(0, 0, 0));
  pfla->m_pParams = nullptr;
  EXPECT_EQ(pfa->CreateData(la_pmr), nullptr);
  EXPECT_EQ(pfla->CreateData(la_pmr), nullptr);
  // Nothing touched either: not even the flare's values.
  EXPECT_EQ(pfa->m_fHotSpot, -5.0f);
  // Fast lights hang under the model, so an empty child list means that no half-made one was left
  // behind.
  EXPECT_EQ(la_pmr->as_pasFirstChild, nullptr);
  // Through the model's addons: no entry in the entity's list.
  Ptr<CModelAddonSet> pmas = new (mdTypeOf<CModelAddonSet>()) CModelAddonSet;
  // From here on the set owns both addons, so the test does not delete them.
  pmas->mas_cbmaAddons.Add(pfa);
  pmas->mas_cbmaAddons.Add(pfla);
  Ptr<CModelAddonHost> pmah = new (mdTypeOf<CModelAddonHost>()) CModelAddonHost;
  pmah->mah_apmasAddonSets.Push() = pmas;
  la_pmr->GetModelConfiguration()->mc_pmaoshAddOns = pmah;
  CModelAddonDataList cbmad;
  mdlCreateModelAddonData(la_pmr, cbmad);
  // CreateData returned null for both addons, and a null is left out of the list, so later code
  // need not expect empty entries.
  EXPECT_EQ(cbmad.Count(), 0);
  mdlDestroyModelAddonData(cbmad);
}

TEST_F(LightAddons, RemovingDataWhoseRenderableIsGoneDoesNothing) {
  CFlareAddon *pfa = NewFlare(Vector3f(0, 0, 0));
  CFastLightAddon *pfla = NewFastLight(Vector3f(0, 0, 0));
  // Flare and fast light data are handled through their common base, so the loop below puts both
  // kinds through the same steps.
  CBaseModelAddonData *apbmad[2] = {pfa->CreateData(la_pmr), pfla->CreateData(la_pmr)};
  // The casts match the order of the array above: index 0 is the flare's data and index 1 the fast
  // light's.
  CRenderable *apre[2] = {static_cast<CFlareAddonData *>(apbmad[0])->m_hre.Get(),
                          static_cast<CFastLightAddonData *>(apbmad[1])->m_hre.Get()};
  for (INDEX i = 0; i < 2; i++) {
    ASSERT_NE(apre[i], nullptr);
    // Someone else deletes the renderable; the data's handle goes stale.
    apre[i]->DeleteSubtree();
    apbmad[i]->Remove();
    // The second call finds the same stale handle as the first and again has nothing to do.
    apbmad[i]->Remove();
    obDeleteObject(apbmad[i]);
  }
  EXPECT_EQ(la_pmr->as_pasFirstChild, nullptr);
  obDeleteObject(pfa);
  obDeleteObject(pfla);
}

TEST_F(LightAddons, RemovingDeletesTheLightAndLeavesOtherEntitiesChildrenWhereTheyAre) {
  CFastLightAddon *pfla = NewFastLight(Vector3f(0, 1, 0));
  CFastLightAddonData *pflad = static_cast<CFastLightAddonData *>(pfla->CreateData(la_pmr));
  ASSERT_NE(pflad, nullptr);
  CFastLightRenderable *pflre = pflad->m_hre.Get();
  ASSERT_NE(pflre, nullptr);
  // A light of the same entity under it goes too; one of another entity
  // stays, at its place in the world.
  CLatTestEntity *penOther = memNewTypedObject<CLatTestEntity>(mdTypeOf<CLatTestEntity>());
  // Owned by the model's entity, like the light it is placed under. This shared owner is what
  // makes it go when that light is removed.
  CFastLightRenderable *pflreOwn = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
  pflreOwn->as_penOwner = la_pen;
  pflreOwn->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 1, 5)));
  pflreOwn->SetParent(pflre);
  // A handle turns null when its object is deleted. The plain pointer would give no sign of that
  // and must not be followed after the removal.
  const Handle<CFastLightRenderable> hOwn(pflreOwn);
  CFastLightRenderable *pflreOther = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
  // The different owner is the one thing that decides its fate: it is parented to the same light
  // as the other one.
  pflreOther->as_penOwner = penOther;
  pflreOther->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 1, 7)));
  pflreOther->SetParent(pflre);
  pflreOther->Activate();

  pflad->Remove();
  EXPECT_EQ(pflad->m_hre.Get(), nullptr);
  EXPECT_EQ(hOwn.Get(), nullptr);
  EXPECT_EQ(la_pmr->as_pasFirstChild, nullptr);
  // It was detached before its parent was deleted, and so it has become a root of its own.
  EXPECT_EQ(pflreOther->as_pasParent, nullptr);
  // The removed light stood at (1, 1, 0). Had the child kept its relative place when detached, it
  // would now be at (0, 0, 7).
  ExpectAt(pflreOther->GetAbsolutePlacement(), Vector3f(1, 1, 7));
  // With no parent left, nobody else deletes it. It goes before penOther, which it still names as
  // its owner.
  pflreOther->DeleteSubtree();
  obDeleteObject(penOther);
  obDeleteObject(pflad);
  obDeleteObject(pfla);
}

TEST_F(LightAddons, MovingTheModelMovesItsFastLightsButNotItsFlares) {
  CFlareAddon *pfa = NewFlare(Vector3f(0, 1, 0));
  CFastLightAddon *pfla = NewFastLight(Vector3f(0, 1, 0));
  // Stretched before the data is made, so the offset (0, 1, 0) counts as (0, 2, 0) for both kinds
  // and they start at (1, 2, 0).
  la_pmr->SetStretch(Vector3f(2, 2, 2));
  CFlareAddonData *pfad = static_cast<CFlareAddonData *>(pfa->CreateData(la_pmr));
  CFastLightAddonData *pflad = static_cast<CFastLightAddonData *>(pfla->CreateData(la_pmr));
  ASSERT_NE(pfad, nullptr);
  ASSERT_NE(pflad, nullptr);
  ExpectAt(pfad->m_hre->GetAbsolutePlacement(), Vector3f(1, 2, 0));
  ExpectAt(pflad->m_hre->GetAbsolutePlacement(), Vector3f(1, 2, 0));

  la_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 0, -4)));
  // The light keeps its scaled offset of 2 above the model: (10, 0, -4) + (0, 2, 0).
  ExpectAt(pflad->m_hre->GetAbsolutePlacement(), Vector3f(10, 2, -4));
  // The flare has no parent to follow and remains where it was created.
  ExpectAt(pfad->m_hre->GetAbsolutePlacement(), Vector3f(1, 2, 0));

  pfad->Remove();
  pflad->Remove();
  obDeleteObject(pfad);
  obDeleteObject(pflad);
  obDeleteObject(pfa);
  obDeleteObject(pfla);
}

TEST_F(LightAddons, UnnamedAddonsShowTheirKindAndTheUnitBox) {
  CFlareAddon *pfa = NewFlare(Vector3f(0, 0, 0));
  CFastLightAddon *pfla = NewFastLight(Vector3f(0, 0, 0));
  EXPECT_STREQ(pfa->GetName().ConstData(), "Flare");
  EXPECT_STREQ(pfla->GetName().ConstData(), "Fast light");
  pfa->bma_idName = IDENT("Lamp glow");
  EXPECT_STREQ(pfa->GetName().ConstData(), "Lamp glow");
  // The casts give the list one element type; the two addon pointers have different types on their
  // own.
  for (CBaseModelAddon *pbma : {(CBaseModelAddon *)pfa, (CBaseModelAddon *)pfla}) {
    // The box is the same for both kinds and does not depend on the configuration or on any size
    // set in the addon.
    const Box3f box = pbma->GetLocalBox();
    EXPECT_EQ(box.Min(), Vector3f(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(box.Max(), Vector3f(0.5f, 0.5f, 0.5f));
  }
  obDeleteObject(pfa);
  obDeleteObject(pfla);
}

TEST_F(LightAddons, ThePickTestHitsASphereTwiceAsWideAsTheStretch) {
  CFlareAddon *pfa = NewFlare(Vector3f(0, 0, 0));
  CFastLightAddon *pfla = NewFastLight(Vector3f(0, 0, 0));
  // Stretch (2, 1, 2): the sphere's radius is 3, its centre at (0, 0, 0).
  const Vector3f vStretch(2, 1, 2);
  for (CBaseModelAddon *pbma : {(CBaseModelAddon *)pfa, (CBaseModelAddon *)pfla}) {
    // A fresh ray has 3e38 as its nearest distance, so any hit counts. Without the reset, the
    // second addon would be measured against the first one's hit.
    renEditorPickRay = SEditorPickRay();
    EXPECT_TRUE(pbma->HitTest(Vector3f(0, 0, 10), Vector3f(0, 0, -1), vStretch));
    // The ray starts 10 away and meets the sphere's near side at 10 - 3 = 7. The repeated call
    // finds 7 again, which is not less than 7, and reports no hit.
    EXPECT_NEAR(renEditorPickRay.epr_fNearest, 7.0f, 1e-4f);
    // Not nearer than the nearest so far: no hit.
    EXPECT_FALSE(pbma->HitTest(Vector3f(0, 0, 10), Vector3f(0, 0, -1), vStretch));
    // Beside the sphere: no hit.
    renEditorPickRay = SEditorPickRay();
    // 3.1 to the side is just outside the radius of 3, and a miss must leave the nearest distance
    // as it was.
    EXPECT_FALSE(pbma->HitTest(Vector3f(3.1f, 0, 10), Vector3f(0, 0, -1), vStretch));
    EXPECT_EQ(renEditorPickRay.epr_fNearest, 3e38f);
  }
  obDeleteObject(pfa);
  obDeleteObject(pfla);
}

TEST_F(LightAddons, NewAddonsHaveTheirDefaultsAndReadBackFromAHostsFile) {
  CMetaPointer mpFlare, mpLight;
  // Created through the type data, as a reader or editor would do it, so the defaults checked
  // below are those of an object made without the test's helpers.
  mdCreateObjectOfType(mpFlare, mdTypeOf<CFlareAddon>());
  mdCreateObjectOfType(mpLight, mdTypeOf<CFastLightAddon>());
  CFlareAddon *pfa = static_cast<CFlareAddon *>(mpFlare.mp_pvObject);
  CFastLightAddon *pfla = static_cast<CFastLightAddon *>(mpLight.mp_pvObject);
  ASSERT_NE(pfa, nullptr);
  ASSERT_NE(pfla, nullptr);
  EXPECT_EQ(pfa->m_pFlareCfg.Get(), nullptr);
  EXPECT_EQ(pfa->m_vColor.r, 1.0f);
  EXPECT_EQ(pfa->m_vColor.a, 1.0f);
  EXPECT_EQ(pfa->m_fHotSpot, 100.0f);
  EXPECT_EQ(pfa->m_fFallOff, 160.0f);
  EXPECT_EQ(pfa->m_fctColorType, FCT_LINEAR);
  EXPECT_EQ(pfla->m_pParams.Get(), nullptr);
  EXPECT_EQ(pfla->m_bPersistant, TRUE);

  // Deliberately out of range. Neither writing nor reading corrects it, because that happens in
  // CreateData, which this test does not call.
  pfa->m_fHotSpot = -5.0f;
  pfa->m_fFallOff = 3.0f;
  pfa->m_vColor = Color4f(0.25f, 0.5f, 0.75f, 1.0f);
  pfa->m_fctColorType = FCT_GAMMA;
  pfa->bma_idName = IDENT("Glint");
  pfla->m_bPersistant = FALSE;
  Ptr<CModelAddonSet> pmas = new (mdTypeOf<CModelAddonSet>()) CModelAddonSet;
  pmas->mas_cbmaAddons.Add(pfa);
  pmas->mas_cbmaAddons.Add(pfla);
  Ptr<CModelAddonHost> pmah = new (mdTypeOf<CModelAddonHost>()) CModelAddonHost;
  pmah->mah_apmasAddonSets.Push() = pmas;
  // Both addons are written through the host, so this also covers the way from host to set to
  // addon, with each addon's real type restored.
  Ptr<CModelAddonHost> pmahRead = mftReadObject<CModelAddonHost>(mftWrite(mdTypeOf<CModelAddonHost>(), pmah.Get()));
  ASSERT_NE(pmahRead.Get(), nullptr);
  ASSERT_EQ(pmahRead->mah_apmasAddonSets.Count(), 1);
  const CModelAddonSet *pmasRead = pmahRead->mah_apmasAddonSets[0].Get();
  ASSERT_NE(pmasRead, nullptr);
  ASSERT_EQ(pmasRead->mas_cbmaAddons.Count(), 2);
  // The dynamic casts give null if an addon came back as another type or if the order in the set
  // was not kept.
  const CFlareAddon *pfaRead = dynamic_cast<const CFlareAddon *>(pmasRead->mas_cbmaAddons[0]);
  const CFastLightAddon *pflaRead = dynamic_cast<const CFastLightAddon *>(pmasRead->mas_cbmaAddons[1]);
  ASSERT_NE(pfaRead, nullptr);
  ASSERT_NE(pflaRead, nullptr);
  // Read as written: the values are made sound where they are used.
  EXPECT_EQ(pfaRead->m_fHotSpot, -5.0f);
  EXPECT_EQ(pfaRead->m_fFallOff, 3.0f);
  EXPECT_EQ(pfaRead->m_vColor.b, 0.75f);
  EXPECT_EQ(pfaRead->m_fctColorType, FCT_GAMMA);
  EXPECT_EQ(pfaRead->bma_idName, IDENT("Glint"));
  EXPECT_EQ(pflaRead->m_bPersistant, FALSE);
}

// Keeps the colour stream and the blend type of the last draw.
class CMarkerDevice : public CRecordingDevice {
public:
  // Replaced as a whole by each colour stream. Tests clear it before a draw, so that an empty
  // vector means nothing was drawn.
  std::vector<COLOR> md_acol;
  // The greatest distance of any vertex from the origin, which for a sphere around the origin is
  // its radius.
  FLOAT md_fRadius = 0.0f;
  GfxBlend md_gbSrc = GFX_ZERO;
  GfxBlend md_gbDst = GFX_ZERO;
  void SetBlendFunction(GfxBlend gbSrc, GfxBlend gbDst) override {
    md_gbSrc = gbSrc;
    md_gbDst = gbDst;
    CRecordingDevice::SetBlendFunction(gbSrc, gbDst);
  }
  // Copies what is needed at once, since the caller's memory may not last beyond the call, and
  // then hands everything on to the recording device. The element count is the byte size divided
  // by the element's size, so the data is taken as tightly packed.
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    if (iStream == GFU_SSI_COL && pv != nullptr) {
      md_acol.assign((const COLOR *)pv, (const COLOR *)pv + slSize / (SLONG)sizeof(COLOR));
    } else if (iStream == GFU_SSI_POS && pv != nullptr) {
      // Starts again for each position stream; otherwise a larger sphere drawn earlier would hide
      // the size of a later one.
      md_fRadius = 0.0f;
      const Vector3f *av = (const Vector3f *)pv;
      for (SLONG i = 0; i < slSize / (SLONG)sizeof(Vector3f); i++) md_fRadius = std::max(md_fRadius, Length(av[i]));
    }
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
  }
};

TEST_F(LightAddons, TheMarkerIsASphereInTheKindsColour) {
  CGfxDevice *pgdSaved = gfx_pGfxDevice;
  CMarkerDevice md;
  // Installed after SetUp, so for this test it takes the place of the device the fixture works
  // with.
  gfx_pGfxDevice = &md;
  CFlareAddon *pfa = NewFlare(Vector3f(0, 0, 0));
  CFastLightAddon *pfla = NewFastLight(Vector3f(0, 0, 0));
  struct { CBaseModelAddon *pbma; COLOR col; } const acases[] = {
    {pfa, FLARE_ADDON_MARKER_COLOR},
    {pfla, FASTLIGHT_ADDON_MARKER_COLOR},
  };
  for (const auto &c : acases) {
    md.md_acol.clear();
    // The stretch (0, 3, 4) has length 5, which is the expected radius. With the identity matrix
    // the recorded vertices lie around the origin.
    c.pbma->RenderInEditor(Matrix34f::Identity(), Vector3f(0, 3, 4));
    ASSERT_FALSE(md.md_acol.empty());
    // The marker's alpha (0x80) shows through the fake light's shading.
    EXPECT_EQ(md.md_acol[0] >> 24, c.col >> 24);
    EXPECT_NEAR(md.md_fRadius, 5.0f, 1e-4f);
    // Blend type 501: the first pair of blend factors.
    EXPECT_EQ(md.md_gbSrc, GFX_SRC_ALPHA);
    EXPECT_EQ(md.md_gbDst, GFX_INV_SRC_ALPHA);
  }
  // Put back before md, a local object, goes out of scope, and before TearDown deletes the world
  // and the model.
  gfx_pGfxDevice = pgdSaved;
  obDeleteObject(pfa);
  obDeleteObject(pfla);
}

}  // namespace
