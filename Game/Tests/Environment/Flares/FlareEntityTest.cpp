// The flare in a test world: the settings it brings into their limits, the
// distances its configuration scales, its coverage, the editor sphere,
// hiding and showing through its life, hanging from a parent's part, values
// read that it cannot use, and its place in a world's file.

#include "Game/Environment/Flares/FlareEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Creates flares from property objects and checks what arrives in the entity, in its renderable
// and in the editor sphere hanging below that. NewProperties gives the settings a placement, a
// test changes some fields, and Place has the base class create the entity from them. On that way
// the limits are written back into the properties, while the distances scaled by the configuration
// appear only in the renderable. The last test goes without Place: it builds a world file by hand,
// reads it back and checks that the copy stands on its own.
class FlareEntity : public EntityCommandsFixture {
protected:
  CEntityClass *fe_pec = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // Forgotten here as well as in TearDown, so that reports left by tests of other fixtures do
    // not count either.
    gmForgetValueRepairReports();
    fe_pec = RegisterClass("CFlareEntity", "CFlareProperties", 0x13002);
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  CFlareProperties *NewProperties(void) {
    CFlareProperties *p = static_cast<CFlareProperties *>(fe_pec->CreateProperties());
    // Away from the origin, so a placement that gets lost on the way to the entity or its
    // renderable shows.
    p->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    return p;
  }
  static CFlareEntity *Place(CFlareProperties *pfp) {
    // The qualified name runs the base class's CreateEntity. The entity comes back through
    // ep_penEntity and not as a return value.
    pfp->CEntityProperties::CreateEntity();
    CFlareEntity *pen = dynamic_cast<CFlareEntity *>(pfp->ep_penEntity);
    // The fatal assertions of GoogleTest need a void function, so this one only records the
    // failure and returns null. Callers have to assert on the pointer before they use it.
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // A configuration of parts with these fall-off factors.
  static Ptr<CFlareConfiguration> NewConfig(std::vector<FLOAT> afFactors) {
    Ptr<CFlareConfiguration> pfc = new (mdTypeOf<CFlareConfiguration>()) CFlareConfiguration;
    pfc->fc_afpParts.New((INDEX)afFactors.size());
    // Only the fall-off factor is set; the other fields of a part keep their defaults. An empty
    // list gives a configuration without parts.
    for (INDEX i = 0; i < (INDEX)afFactors.size(); i++) pfc->fc_afpParts[i].fp_fFallOffFactor = afFactors[(size_t)i];
    return pfc;
  }
  static CEditorPrimitiveRenderable *SphereOf(CFlareEntity *pen) {
    // The handle is null once the renderable is gone. Only the first child is looked at, so the
    // result is also null when something other than an editor primitive comes first.
    CFlareRenderable *pfr = pen->en_hre.Get();
    return pfr != nullptr ? dynamic_cast<CEditorPrimitiveRenderable *>(pfr->as_pasFirstChild) : nullptr;
  }
};

// Records the order in which an ordered pass visits the entities.
class COrderRecorder : public CEntityIterator {
public:
  std::vector<CEntity *> or_apen;
  void Visit(CEntity *pen) override { or_apen.push_back(pen); }
};

}  // namespace

TEST_F(FlareEntity, TheRenderableTakesTheSettingsWithTheEditorSphereUnderIt) {
  CFlareProperties *pfp = NewProperties();
  // The blue of 2.0 reaches the renderable unchanged; of the colour, only the alpha is held to the
  // range from 0 to 1.
  pfp->ep_vColor = Color4f(0.5f, 0.25f, 2.0f, 0.75f);
  pfp->ep_fctColorType = FCT_GAMMA;
  pfp->ep_fCoverageOverride = 0.25f;
  CFlareEntity *pen = Place(pfp);
  ASSERT_NE(pen, nullptr);
  CFlareRenderable *pfr = pen->en_hre.Get();
  ASSERT_NE(pfr, nullptr);
  EXPECT_EQ(pfr->as_penOwner, pen);
  EXPECT_TRUE(pfr->IsInitialized());
  EXPECT_EQ(pfr->re_vColor, Color4f(0.5f, 0.25f, 2.0f, 0.75f));
  // The distances were not set above, so 100 and 160 are the defaults. The glare of -1 likewise
  // means that nothing overrides it.
  EXPECT_EQ(pfr->re_fHotSpot, 100.0f);
  EXPECT_EQ(pfr->re_fFallOff, 160.0f);
  EXPECT_EQ(pfr->re_fCoverageOverride, 0.25f);
  EXPECT_EQ(pfr->re_fGlaringOverride, -1.0f);
  EXPECT_EQ(pfr->re_fctColorType, FCT_GAMMA);
  EXPECT_EQ(pfr->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->en_qvInitialPlacement.v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(1, 2, 3));
  // The sphere spans the coverage, and the editor's box is its cube.
  CEditorPrimitiveRenderable *pre = SphereOf(pen);
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  // The size is a diameter, twice the coverage of 0.25, while the editor's box reaches 0.25 to
  // each side of the centre.
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pre->re_colColor, FLR_MARKER_COLOR);
  EXPECT_EQ(pre->as_penOwner, pen);
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pfp->GetEditorBox(), Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  // Particle effects bound to it replicate with it and hang from it.
  EXPECT_TRUE(pen->IsReplicationParent());
  EXPECT_EQ(pen->GetAspect(IDENT()), pfr);
  pen->Delete();
}

TEST_F(FlareEntity, TheDistancesTheGlareAndTheAlphaAreBroughtIntoTheirLimits) {
  // The first row raises a negative hot spot to 0 and cuts glare and alpha to 1. In the second,
  // the fall-off of 10 lies inside the hot spot of 50 and is raised to it, and the glare of -1
  // stays because it means no override. The third lies within the limits and passes unchanged.
  const struct {
    FLOAT fHotSpot, fFallOff, fGlaring, fAlpha;
    FLOAT fHotSpotOut, fFallOffOut, fGlaringOut, fAlphaOut;
  } acase[] = {
    {-5.0f, 20.0f, 3.0f, 2.0f, 0.0f, 20.0f, 1.0f, 1.0f},
    {50.0f, 10.0f, -1.0f, -0.5f, 50.0f, 50.0f, -1.0f, 0.0f},
    {10.0f, 30.0f, 0.5f, 0.5f, 10.0f, 30.0f, 0.5f, 0.5f},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fHotSpot);
    CFlareProperties *pfp = NewProperties();
    pfp->ep_fHotSpot = c.fHotSpot;
    pfp->ep_fFallOff = c.fFallOff;
    pfp->ep_fGlaringOverride = c.fGlaring;
    pfp->ep_vColor = Color4f(1, 1, 1, c.fAlpha);
    CFlareEntity *pen = Place(pfp);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pfp->ep_fHotSpot, c.fHotSpotOut);
    EXPECT_EQ(pfp->ep_fFallOff, c.fFallOffOut);
    EXPECT_EQ(pfp->ep_fGlaringOverride, c.fGlaringOut);
    EXPECT_EQ(pfp->ep_vColor.a, c.fAlphaOut);
    CFlareRenderable *pfr = pen->en_hre.Get();
    ASSERT_NE(pfr, nullptr);
    EXPECT_EQ(pfr->re_fHotSpot, c.fHotSpotOut);
    // Equal distances still leave the renderable a fade.
    EXPECT_FLOAT_EQ(pfr->re_fFallOff, std::max(c.fFallOffOut, c.fHotSpotOut + FLR_MIN_FADE));
    EXPECT_EQ(pfr->re_fGlaringOverride, c.fGlaringOut);
    EXPECT_EQ(pfr->re_vColor.a, c.fAlphaOut);
    pen->Delete();
  }
}

TEST_F(FlareEntity, TheConfigurationsWidestPartScalesBothDistances) {
  // The largest factor multiplies both distances: of 0.5, 2 and 1 it is 2, so 100 and 160 become
  // 200 and 320. The smallest fade is added after the scaling, which is why 50 and 50 with a
  // factor of 2 end as 100 and 100.01. If the only factor is infinite, it is left out and the
  // distances stay as they are.
  const struct {
    std::vector<FLOAT> afFactors;
    FLOAT fHotSpot, fFallOff;
    FLOAT fHotSpotOut, fFallOffOut;
  } acase[] = {
    {{0.5f, 2.0f, 1.0f}, 100.0f, 160.0f, 200.0f, 320.0f},
    {{2.0f}, 50.0f, 50.0f, 100.0f, 100.01f},
    // Factors that are no number are left out.
    {{std::numeric_limits<FLOAT>::quiet_NaN(), 3.0f}, 10.0f, 20.0f, 30.0f, 60.0f},
    {{std::numeric_limits<FLOAT>::infinity()}, 10.0f, 20.0f, 10.0f, 20.0f},
    // A configuration without parts turns them negative.
    {{}, 100.0f, 160.0f, -100.0f, -99.99f},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.afFactors.size());
    CFlareProperties *pfp = NewProperties();
    pfp->ep_pfcConfig = NewConfig(c.afFactors);
    pfp->ep_fHotSpot = c.fHotSpot;
    pfp->ep_fFallOff = c.fFallOff;
    CFlareEntity *pen = Place(pfp);
    ASSERT_NE(pen, nullptr);
    CFlareRenderable *pfr = pen->en_hre.Get();
    ASSERT_NE(pfr, nullptr);
    EXPECT_EQ(pfr->re_pfcConfig.Get(), pfp->ep_pfcConfig.Get());
    EXPECT_FLOAT_EQ(pfr->re_fHotSpot, c.fHotSpotOut);
    EXPECT_FLOAT_EQ(pfr->re_fFallOff, c.fFallOffOut);
    // The properties keep the unscaled distances.
    EXPECT_EQ(pfp->ep_fHotSpot, c.fHotSpot);
    pen->Delete();
  }
}

TEST_F(FlareEntity, TheCoverageAndGlareComeFromTheOverrideElseTheConfiguration) {
  // Without a renderable.
  CFlareEntity *penBare = memNewTypedObject<CFlareEntity>(mdTypeOf<CFlareEntity>());
  // Without a renderable the answer is a fixed 0.5. That differs from the 0.01 of a flare that has
  // a renderable but neither override nor configuration.
  EXPECT_EQ(penBare->GetCoverage(), 0.5f);
  obDeleteObject(penBare);
  CFlareProperties *pfpLoose = NewProperties();
  // Properties that have no entity yet show a box reaching one unit to each side.
  EXPECT_EQ(pfpLoose->GetEditorBox(), Box3f(-1, -1, -1, 1, 1, 1));
  obDeleteObject(pfpLoose);

  // A negative override means none, and then the configuration decides; without one the coverage
  // is 0.01 and the glare 0. Zero is a real override: in the third row a glare of 0 beats the
  // configuration's 0.6. The coverage has no upper limit of 1, as the 2.0 there shows.
  const struct {
    BOOL bConfig;
    FLOAT fCoverageOverride, fGlaringOverride;
    FLOAT fCoverage, fGlaring;
  } acase[] = {
    {FALSE, -1.0f, -1.0f, 0.01f, 0.0f},
    {TRUE, -1.0f, -1.0f, 0.3f, 0.6f},
    {TRUE, 2.0f, 0.0f, 2.0f, 0.0f},
    {FALSE, 0.0f, 0.2f, 0.0f, 0.2f},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fCoverageOverride);
    CFlareProperties *pfp = NewProperties();
    if (c.bConfig) {
      pfp->ep_pfcConfig = NewConfig({1.0f});
      pfp->ep_pfcConfig->fc_fCoverage = 0.3f;
      pfp->ep_pfcConfig->fc_fGlaring = 0.6f;
    }
    pfp->ep_fCoverageOverride = c.fCoverageOverride;
    pfp->ep_fGlaringOverride = c.fGlaringOverride;
    CFlareEntity *pen = Place(pfp);
    ASSERT_NE(pen, nullptr);
    EXPECT_FLOAT_EQ(pen->GetCoverage(), c.fCoverage);
    ASSERT_NE(pen->en_hre.Get(), nullptr);
    EXPECT_FLOAT_EQ(pen->en_hre->GetGlaring(), c.fGlaring);
    ASSERT_NE(SphereOf(pen), nullptr);
    EXPECT_FLOAT_EQ(SphereOf(pen)->re_pdPrimitive.GetSize().x, 2.0f * c.fCoverage);
    pen->Delete();
  }
}

TEST_F(FlareEntity, ShutDownAndDestroyedItIsHiddenAndBootedItIsShownWhereItWasPlaced) {
  CFlareEntity *pen = Place(NewProperties());
  ASSERT_NE(pen, nullptr);
  CFlareRenderable *pfr = pen->en_hre.Get();
  ASSERT_NE(pfr, nullptr);
  EXPECT_FALSE(pfr->IsHidden());
  pen->OnShutDown();
  EXPECT_TRUE(pfr->IsHidden());
  // Moved while hidden, to show that booting puts the renderable back to the entity's initial
  // placement and does not just unhide it.
  pfr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(7, 7, 7)));
  pen->OnBoot();
  EXPECT_FALSE(pfr->IsHidden());
  EXPECT_EQ(pfr->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // Destroying hides the flare but keeps its renderable, so pfr can still be read until Delete.
  pen->Destroy(0);
  EXPECT_TRUE(pfr->IsHidden());
  pen->Delete();
}

TEST_F(FlareEntity, ItHangsFromItsParentsPartWhichIsOrderedFirstAndKeepsWhatHangsFromItWhenDeleted) {
  SHandModel hm;
  // A fatal failure inside the helper only leaves the helper. The wrapper ends the test too,
  // before it uses a half-filled hm.
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));

  CFlareProperties *pfp = NewProperties();
  // Part and parent have to be set before Place, because the renderable is hung from the part
  // during creation.
  pfp->ep_idParentPart = IDENT("Hand");
  pfp->ep_pepParent = hm.hm_psmp;
  CFlareEntity *pen = Place(pfp);
  ASSERT_NE(pen, nullptr);
  CFlareRenderable *pfr = pen->en_hre.Get();
  ASSERT_NE(pfr, nullptr);
  EXPECT_EQ(pfr->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(pen->en_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(pen->en_idParentPart, IDENT("Hand"));
  // Booting hangs it again.
  pfr->SetParent(nullptr);
  pen->OnBoot();
  EXPECT_EQ(pfr->as_pasParent, hm.hm_pasPart);

  COrderRecorder orr;
  wldIterateEntitiesInOrder(orr);
  // Gives an entity's position in the recorded order. The parent has to come before the flare that
  // hangs from it.
  const auto At = [&orr](CEntity *penAt) {
    return std::find(orr.or_apen.begin(), orr.or_apen.end(), penAt) - orr.or_apen.begin();
  };
  EXPECT_LT(At(hm.hm_pen), At(pen));

  // Another entity's aspect hanging from the flare stays when it goes.
  const Handle<CAspect> hasSphere(SphereOf(pen));
  ASSERT_NE(hasSphere.Get(), nullptr);
  // Placed beside the flare's own sphere but owned by the model's entity. On deletion the owner
  // decides: the sphere goes with the flare, and this one is only unhooked.
  CEditorPrimitiveRenderable *preForeign = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preForeign->as_penOwner = hm.hm_pen;
  preForeign->SetParent(pfr);
  pfp->ep_pepParent = nullptr;
  pen->Delete();
  EXPECT_EQ(hasSphere.Get(), nullptr);
  EXPECT_EQ(preForeign->as_pasParent, nullptr);
  // It has no parent any more, so nothing else would delete it.
  preForeign->DeleteSubtree();
  hm.hm_pen->Delete();
}

TEST_F(FlareEntity, ValuesReadThatCannotBeUsedTakeTheirDefaultsBeforeTheLimits) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CFlareProperties *pfp = NewProperties();
  pfp->ep_fHotSpot = fNaN;
  pfp->ep_fFallOff = -fInf;
  pfp->ep_fCoverageOverride = fInf;
  pfp->ep_fGlaringOverride = fNaN;
  // A single bad component replaces the whole colour with white.
  pfp->ep_vColor = Color4f(fNaN, 1, 1, 1);
  pfp->ep_fctColorType = (FlareColorType)7;
  // The repair has to come before the limits. Limited first, a fall-off of minus infinity would be
  // raised to the hot spot; repaired first, it becomes the default of 160.
  pfp->mdPostRead();
  CFlareEntity *pen = Place(pfp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pfp->ep_fHotSpot, 100.0f);
  EXPECT_EQ(pfp->ep_fFallOff, 160.0f);
  EXPECT_EQ(pfp->ep_fCoverageOverride, -1.0f);
  EXPECT_EQ(pfp->ep_fGlaringOverride, -1.0f);
  EXPECT_EQ(pfp->ep_vColor, Color4f(1, 1, 1, 1));
  EXPECT_EQ(pfp->ep_fctColorType, FCT_LINEAR);
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->en_hre->re_fFallOff, 160.0f);
  // The infinite override became -1, which means none, and without a configuration 0.01 remains.
  EXPECT_EQ(pen->GetCoverage(), 0.01f);
  pen->Delete();
}

TEST_F(FlareEntity, AFlareComesBackFromAWorldsFileWithItsConfigurationAndSphere) {
  CCoreFileTypesScope cft;
  // The fixture's world waits while the file's world is current.
  const Ptr<CWorld> pwoFixture(ecf_pwo);
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = wldCreateEmptyWorldFile();
  // wldAddEntity takes no world, so the new one has to be current before the flare is added.
  wldSetCurrentWorld(pwo, FALSE);
  Ptr<CFlareConfiguration> pfc = NewConfig({2.0f});
  pfc->fc_fCoverage = 0.2f;
  // The configuration joins the world's own file, so that the flare's reference to it can be found
  // again when the file is read.
  pwo->GetFile()->AssignResourceID(pfc.Get(), -1);
  CFlareProperties *pfp = new (mdTypeOf<CFlareProperties>()) CFlareProperties;
  pfp->ep_pfcConfig = pfc;
  pfp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6)));
  CFlareEntity *pen = new (mdTypeOf<CFlareEntity>()) CFlareEntity;
  pen->en_ulEntityID = 1;
  wldAddEntity(pen);
  // Comes after the ID and the entry into the world. The properties are only needed during this
  // call and are deleted right after it.
  pen->OnCreate(pfp);
  obDeleteObject(pfp);

  CResourceFile *prfRead = tstReadBackResourceFile(pwo->GetFile());
  // The fixture's world becomes current again before the file's world is deleted, so that the
  // current world is never a deleted one.
  wldSetCurrentWorld(ecf_pwo, FALSE);
  pfc = nullptr;
  // The original goes before the copy is checked, so nothing read below can still come from it.
  obDeleteObject(pwo->GetFile());
  ASSERT_NE(prfRead, nullptr);
  CWorld *pwoRead = dynamic_cast<CWorld *>(prfRead->GetDefaultResource().Get());
  ASSERT_NE(pwoRead, nullptr);
  CFlareEntity *penRead = nullptr;
  for (INDEX i = 0; i < pwoRead->wo_cenEntities.Count(); i++) {
    if (CFlareEntity *penAt = dynamic_cast<CFlareEntity *>(pwoRead->wo_cenEntities[i])) penRead = penAt;
  }
  ASSERT_NE(penRead, nullptr);
  CFlareRenderable *pfrRead = penRead->en_hre.Get();
  ASSERT_NE(pfrRead, nullptr);
  EXPECT_EQ(pfrRead->as_penOwner, penRead);
  // 100 times the factor of 2, as at creation. Scaling again on reading would give 400.
  EXPECT_EQ(pfrRead->re_fHotSpot, 200.0f);
  ASSERT_NE(pfrRead->re_pfcConfig.Get(), nullptr);
  EXPECT_EQ(pfrRead->re_pfcConfig->fc_fCoverage, 0.2f);
  EXPECT_EQ(pfrRead->GetAbsolutePlacement().v, Vector3f(4, 5, 6));
  EXPECT_EQ(penRead->en_qvInitialPlacement.v, Vector3f(4, 5, 6));
  ASSERT_NE(SphereOf(penRead), nullptr);
  EXPECT_EQ(SphereOf(penRead)->as_penOwner, penRead);
  obDeleteObject(prfRead);
}
