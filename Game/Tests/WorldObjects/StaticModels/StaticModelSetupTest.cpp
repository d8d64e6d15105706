// Static model set-up: the placed settings with their repairs and editor
// answers, initialisation (light-map checks, probe light, sound range,
// collision layers, bodies), visibility and activity, usage, network
// answers, the boot reset, the rendering group and a save and restore.
#include "Game/Tests/WorldObjects/StaticModels/StaticModelTestSupport.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/Environment/RenderingGroups/RenderingGroupEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Support/SoundEventModel.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Shader/Modifiers/OvenShaderModifiers.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Places static models in a test world and checks the state their set-up, events, boot and restore
// leave behind. A test fills a properties record, Place turns it into an entity, and the checks
// read the entity, its renderable, the layer of its mechanism's hulls and the log. Records made
// here by hand are never placed; they serve the tests of defaults, editor answers and repairs,
// which delete them again. For saving, WriteAndReadAlone passes an entity through a memory stream,
// after which the test calls OnAfterRestore or OnBoot to build its components. Network state,
// world info and repair reports are global, so the fixture resets them around each test.
CStaticModelProperties *NewLooseProperties(void) {
  return new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
}

// The category every hull of the mechanism has, or empty when they differ
// or there is none.
IDENT LayerOf(CMechanism *pmch) {
  IDENT idLayer;
  // A null mechanism skips the loop and gives the empty name, so a test that expects a named layer
  // fails instead of crashing.
  for (INDEX i = 0; pmch != nullptr && i < pmch->GetPartCount(); i++) {
    CHull *phu = dynamic_cast<CHull *>(pmch->GetPartAspect(i));
    if (phu == nullptr) return IDENT();
    // The first part sets the name and the others are held against it, so one hull left on an old
    // layer is enough to give the empty name.
    if (i > 0 && phu->hu_caCategory.ca_idCategory != idLayer) return IDENT();
    idLayer = phu->hu_caCategory.ca_idCategory;
  }
  return idLayer;
}

// Sets the two sizes and no picture data; the light-map check these textures are made for looks at
// the sizes.
Ptr<CStaticTexture> NewTexture(PIX pixW, PIX pixH) {
  Ptr<CStaticTexture> ptex = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptex->tx_pixWidth = pixW;
  ptex->tx_pixHeight = pixH;
  return ptex;
}

// The entities in the order a pass visits them.
class CSmsOrderRecorder : public CEntityIterator {
public:
  std::vector<CEntity *> or_apen;
  void Visit(CEntity *pen) override { or_apen.push_back(pen); }
};

// The log is searched for this text, so its spelling and its line end have to stay the same as in
// the message of the model's set-up.
const char *const smst_strNonPowerOfTwo =
  "Static model \"%1\" (ID = %2 at %3) has a non power of two light map size (%4x%5) in texture owen shader "
  "modifier!\n";

// Adds to the world fixture a saved network state, ways to place and to re-read a model, and the
// switch between client and server.
class StaticModelSetup : public StaticModelWorldFixture {
protected:
  SNetworkState sms_nsSaved;
  void SetUp() override {
    StaticModelWorldFixture::SetUp();
    sms_nsSaved = netGetState();
    // Forgotten before and after each test, so that no test depends on what an earlier one had
    // repaired.
    gmForgetValueRepairReports();
  }
  void TearDown() override {
    netSetState(sms_nsSaved);
    // A test may have set a world info that is a local of its own body, so the pointer is cleared
    // before the world is torn down.
    wldSetWorldInfo(nullptr);
    gmForgetValueRepairReports();
    StaticModelWorldFixture::TearDown();
  }
  // The entity written alone, as a saved game or a world file writes the
  // live entity, and read back into the world without its placed record
  // (which goes); null with a failure when it does not come back. The
  // test's class lives in a module of no file: it is set again.
  CStaticModelEntity *WriteAndReadAlone(CStaticModelEntity *pen, CStaticModelProperties *pep) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    pen->en_pecClass = nullptr;
    // The class is cleared just for this call and set again right after it, because the live
    // entity still has to be deleted in the normal way.
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStaticModelEntity>(), pen);
    pen->SetClass(smt_pec);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Done before the early return, so the original entity is gone whether or not the writing
    // worked.
    pep->DeleteEntity();
    if (ec.HasException()) return nullptr;
    // Writing has left the stream at its end; reading has to start from the beginning.
    strm.SetPos_t(ec, 0);
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_EQ(mp.mp_pdtDataType, mdTypeOf<CStaticModelEntity>());
    // The object comes back as an untyped pointer, so its type has to be known before the cast
    // below.
    if (ec.HasException() || mp.mp_pdtDataType != mdTypeOf<CStaticModelEntity>()) return nullptr;
    CStaticModelEntity *penRead = static_cast<CStaticModelEntity *>(mp.mp_pvObject);
    // Components are not saved. The caller has to call OnAfterRestore or OnBoot before it uses the
    // model.
    EXPECT_EQ(penRead->en_pecoModel, nullptr);
    penRead->SetClass(smt_pec);
    // No properties record created this entity, so it is entered into the world's list by hand.
    smt_pwo->wo_cenEntities.Add(penRead);
    return penRead;
  }
  CStaticModelEntity *PlaceModel(CModelConfiguration *pmc, CollisionType clt = CT_NORMAL_COLLISION) {
    CStaticModelProperties *pep = NewProperties(pmc, "Default", Vector3f(0, 0, 0));
    pep->ep_cltCollisionType = clt;
    return Place(pep);
  }
  // Server and authority are the opposite of client, and the interface flag is set in both cases.
  static void SetClient(BOOL bClient) {
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bConnectedClient = bClient;
    ns.ns_bServer = !bClient;
    ns.ns_bAuthority = !bClient;
    netSetState(ns);
  }
  static std::string Text(const char *strFormat, const CString &str1, ULONG ul2, const CString &str3, INDEX i4,
                          INDEX i5) {
    // Returned as a std::string because the CString that owns the characters is gone at the end of
    // this statement.
    return CString::PrintF(strFormat, str1, ul2, str3, i4, i5).ConstData();
  }
};

// Reflection's types declared for the records' variants.
class StaticModelProperties : public StaticModelSetup {};

}  // namespace

// ---- the placed settings

TEST_F(StaticModelProperties, ANewRecordHasItsDefaultsAndAnswersTheEditor) {
  // The record is not placed and has no entity, which is why it answers null for the renderable
  // below.
  CStaticModelProperties *pep = NewLooseProperties();
  EXPECT_EQ(pep->ep_vStretch, Vector3f(1, 1, 1));
  EXPECT_EQ(pep->ep_idMechanism, IDENT("Default"));
  EXPECT_EQ(pep->ep_cltCollisionType, CT_NORMAL_COLLISION);
  EXPECT_EQ(pep->ep_fCullDistance, -1.0f);
  EXPECT_EQ(pep->ep_fFadeLength, -1.0f);
  EXPECT_EQ(pep->ep_fSndFallOff, 10.0f);
  EXPECT_EQ(pep->ep_fSndHotSpot, 5.0f);
  EXPECT_EQ(pep->ep_pixCachedTextureSize, 64);
  EXPECT_TRUE(pep->ep_bActive);
  EXPECT_TRUE(pep->ep_bCastShadow);
  EXPECT_TRUE(pep->ep_bOcclusionCulling);
  // Without a model the box is a cube of 1.1 around the origin, while the editor size is the
  // stretch, here 1 on each axis.
  EXPECT_EQ(pep->GetEditorBox(), Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f));
  Vector3f vSize(0, 0, 0);
  EXPECT_TRUE(pep->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(1, 1, 1));
  EXPECT_FALSE(pep->IsImportant());
  pep->ep_bIsImportant = TRUE;
  EXPECT_TRUE(pep->IsImportant());
  EXPECT_EQ(pep->GetEntityModelRenderable(), nullptr);
  EXPECT_TRUE(pep->IsModelHolder_EDT());

  // One context command: to the mesh editor.
  CString strLabel, strCommand;
  CVariantList vl;
  ASSERT_TRUE(pep->GetContextCommands_EDT(0, strLabel, strCommand, vl));
  EXPECT_STREQ(strLabel, "Switch to mesh editor");
  EXPECT_STREQ(strCommand, "Command.SwitchToEditor");
  ASSERT_EQ(vl.vl_avnt.Count(), 1);
  EXPECT_EQ(vl.vl_avnt[0], CVariant::FromString("Mesh editor"));
  // Index 0 is the one command, so index 1 is past the end. That is how a caller that counts
  // upwards finds the end.
  EXPECT_FALSE(pep->GetContextCommands_EDT(1, strLabel, strCommand, vl));
  CString strExecute;
  CVariantList vlExecute;
  ASSERT_TRUE(pep->GetExecutionCommand_EDT(strExecute, vlExecute));
  EXPECT_STREQ(strExecute, "Command.SwitchToEditor");
  ASSERT_EQ(vlExecute.vl_avnt.Count(), 1);
  EXPECT_EQ(vlExecute.vl_avnt[0], CVariant::FromString("Mesh editor"));
  obDeleteObject(pep);
}

// With a negative stretch the lower and upper ends of an axis change places, so the box has to be
// sorted again after scaling.
TEST_F(StaticModelProperties, TheEditorBoxIsTheModelsStretchedPerAxisAndSortedAgain) {
  CStaticModelProperties *pep = NewLooseProperties();
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->SetBoundingBox(Box3f(-1, 0, -2, 3, 1, 2));
  pep->ep_pmcModel = pmc;
  pep->ep_vStretch = Vector3f(2, -1, 0.5f);
  // X goes from -1..3 to -2..6 and Z from -2..2 to -1..1. Y goes from 0..1 to 0..-1, which is
  // sorted to -1..0.
  EXPECT_EQ(pep->GetEditorBox(), Box3f(-2, -1, -1, 6, 0, 1));
  obDeleteObject(pep);
}

// The factor is the length of the new stretch over that of the old one: from (1,1,1) to (2,2,2) it
// is 2, so 50 becomes 100. A distance of -1 is the default and no length, so it stays -1.
TEST_F(StaticModelProperties, AnEditorSizeScalesTheCullDistanceByTheStretchLength) {
  const struct {
    Vector3f vOld, vNew;
    FLOAT fCull, fExpected;
  } atc[] = {
    {Vector3f(1, 1, 1), Vector3f(2, 2, 2), 50.0f, 100.0f},
    {Vector3f(1, 1, 1), Vector3f(2, 2, 2), -1.0f, -1.0f},
    {Vector3f(2, 2, 2), Vector3f(1, 1, 1), 50.0f, 25.0f},
    // No length to scale by: the distance stays.
    {Vector3f(0, 0, 0), Vector3f(1, 1, 1), 50.0f, 50.0f},
  };
  for (const auto &tc : atc) {
    CStaticModelProperties *pep = NewLooseProperties();
    pep->ep_vStretch = tc.vOld;
    pep->ep_fCullDistance = tc.fCull;
    EXPECT_TRUE(pep->SetEditorSize(tc.vNew));
    EXPECT_NEAR(pep->ep_fCullDistance, tc.fExpected, 1e-4f) << tc.fCull;
    EXPECT_EQ(pep->ep_vStretch, tc.vNew);
    obDeleteObject(pep);
  }
}

// mdPostRead is called by hand on a record with bad values, in place of reading one from a file.
TEST_F(StaticModelProperties, ReadValuesOutOfRangeTakeTheirDefaults) {
  gmForgetValueRepairReports();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CStaticModelProperties *pep = NewLooseProperties();
  // -1 and 8 are the first values outside the range on either side, 0 and 7 the last ones inside,
  // so the rows hold both limits.
  const struct {
    SLONG slCollision;
    CollisionType cltExpected;
  } atc[] = {{-1, CT_NORMAL_COLLISION}, {8, CT_NORMAL_COLLISION}, {0, CT_NO_COLLISION}, {7, CT_GHOST_EFFECTOR}};
  for (const auto &tc : atc) {
    *(SLONG *)&pep->ep_cltCollisionType = tc.slCollision;
    pep->mdPostRead();
    EXPECT_EQ(pep->ep_cltCollisionType, tc.cltExpected) << tc.slCollision;
  }
  pep->ep_fCullDistance = fNaN;
  pep->ep_fFadeLength = fInf;
  pep->ep_fSndFallOff = -fInf;
  pep->ep_fSndHotSpot = fNaN;
  // The repair works per axis: the two bad ones become 1 and the 2 between them stays.
  pep->ep_vStretch = Vector3f(fNaN, 2, fInf);
  // Created after the collision rows, so the lines it gathers come from the repairs of the numbers
  // below.
  CLogLines ll(LL_WARNING);
  pep->mdPostRead();
  EXPECT_EQ(pep->ep_fCullDistance, -1.0f);
  EXPECT_EQ(pep->ep_fFadeLength, -1.0f);
  EXPECT_EQ(pep->ep_fSndFallOff, 10.0f);
  EXPECT_EQ(pep->ep_fSndHotSpot, 5.0f);
  EXPECT_EQ(pep->ep_vStretch, Vector3f(1, 2, 1));
  EXPECT_FALSE(ll.Lines().empty());
  obDeleteObject(pep);
  gmForgetValueRepairReports();
}

// A modifier stays when its platforms share a bit with the mask: 0x3 and 0x1 do, 0x4 and 0x1 do
// not.
TEST_F(StaticModelProperties, APlatformMaskDropsTheModifiersNotMeantForIt) {
  CStaticModelProperties *pep = NewLooseProperties();
  CShaderModifier *psmBoth = new (mdTypeOf<CLightmapOvenShaderModifier>()) CLightmapOvenShaderModifier;
  CShaderModifier *psmOther = new (mdTypeOf<CLightmapOvenShaderModifier>()) CLightmapOvenShaderModifier;
  psmBoth->sm_ulPlatforms = 0x3;
  psmOther->sm_ulPlatforms = 0x4;
  // The one to be dropped is added first, so the other has to move up to index 0.
  pep->ep_smlModifiers.Add(psmOther);
  pep->ep_smlModifiers.Add(psmBoth);
  pep->OnPlatformMask(0x1);
  ASSERT_EQ(pep->ep_smlModifiers.Count(), 1);
  EXPECT_EQ(pep->ep_smlModifiers[0], psmBoth);
  obDeleteObject(pep);
}

// ---- initialisation

TEST_F(StaticModelSetup, TheSoundRangeIsClampedAndWrittenBack) {
  // The hot spot is kept at 0 or more and the fall-off at no less than the hot spot: -3 becomes 0,
  // and a fall-off of 4 below a hot spot of 6 is raised to 6.
  const struct {
    FLOAT fHotSpot, fFallOff, fHotSpotExpected, fFallOffExpected;
  } atc[] = {{-3, 2, 0, 2}, {6, 4, 6, 6}, {5, 10, 5, 10}};
  for (const auto &tc : atc) {
    CStaticModelProperties *pep = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
    pep->ep_fSndHotSpot = tc.fHotSpot;
    pep->ep_fSndFallOff = tc.fFallOff;
    CStaticModelEntity *pen = Place(pep);
    ASSERT_NE(pen, nullptr);
    // Both sides are checked, because the set-up writes the corrected range into the record as
    // well as into the entity.
    EXPECT_EQ(pep->ep_fSndHotSpot, tc.fHotSpotExpected) << tc.fHotSpot;
    EXPECT_EQ(pep->ep_fSndFallOff, tc.fFallOffExpected) << tc.fHotSpot;
    EXPECT_EQ(pen->en_fSoundHotSpot, tc.fHotSpotExpected);
    EXPECT_EQ(pen->en_fSoundFallOff, tc.fFallOffExpected);
  }
}

// Either side alone is enough for a report, but a side of 0 silences it even when the other would
// pass. 64 by 128 shows that the sides need not be equal.
TEST_F(StaticModelSetup, ATextureOvenOfANonPowerOfTwoSizeIsReportedUnlessASideIsZero) {
  const struct {
    PIX pixW, pixH;
    BOOL bReported;
  } atc[] = {{100, 64, TRUE}, {64, 100, TRUE}, {0, 64, FALSE}, {64, 0, FALSE}, {64, 128, FALSE}};
  for (const auto &tc : atc) {
    CStaticModelProperties *pep = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(1, 2, 3));
    pep->ep_strName = "Crate";
    CTextureOvenShaderModifier *ptosm = new (mdTypeOf<CTextureOvenShaderModifier>()) CTextureOvenShaderModifier;
    Ptr<CStaticTexture> ptex = NewTexture(tc.pixW, tc.pixH);
    ptosm->sm_valTex.value = ptex.Get();
    pep->ep_smlModifiers.Add(ptosm);
    CLogLines ll(LL_ALL);
    CStaticModelEntity *pen = Place(pep);
    ASSERT_NE(pen, nullptr);
    // The text holds the entity's ID, so it can be put together only after the model has been
    // placed.
    const std::string strExpected = Text(smst_strNonPowerOfTwo, CString("Crate"), pen->en_ulEntityID,
                                         CString::FromWorldLocation(Vector3f(1, 2, 3)), tc.pixW, tc.pixH);
    EXPECT_EQ(ll.Has(strExpected.c_str()), tc.bReported) << tc.pixW << "x" << tc.pixH << " "
                                                         << ::testing::PrintToString(ll.Lines());
    // Each row starts without the model of the row before.
    pen->Delete();
  }
}

// The message concerns a record that has both a light-map oven and a probe. Three records are
// placed: one with a probe, one with both and one with an oven.
TEST_F(StaticModelSetup, ALightMapOvenDropsTheCustomProbeLightOfThePropertiesOnly) {
  Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  // A probe alone lights the model through a light source of the entity.
  {
    CStaticModelProperties *pep = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
    pep->ep_pprProbeLight = ppr;
    CStaticModelEntity *pen = Place(pep);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_pprProbeLight.Get(), ppr.Get());
    // The entity wraps the probe resource in a light source, and that is what the renderable
    // holds.
    CProbeLightSource *ppls = pen->GetModelRenderable()->mr_pprProbeLight.Get();
    ASSERT_NE(ppls, nullptr);
    EXPECT_EQ(ppls->ls_ppr.Get(), ppr.Get());
    EXPECT_EQ(pep->ep_pprProbeLight.Get(), ppr.Get());
    pen->Delete();
  }
  // With a light-map oven the properties lose it; this set-up keeps it.
  CStaticModelProperties *pep = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
  pep->ep_pprProbeLight = ppr;
  pep->ep_smlModifiers.Add(new (mdTypeOf<CLightmapOvenShaderModifier>()) CLightmapOvenShaderModifier);
  CLogLines ll(LL_ALL);
  CStaticModelEntity *pen = Place(pep);
  ASSERT_NE(pen, nullptr);
  // The message names the entity by its address, so the expected text needs the placed entity.
  const CString strExpected =
    CString::PrintF("Model %1 has both lightmap oven and custom probe light, and that is not allowed.\n",
                    CString::FromObjectAddress(pen, "CStaticModelEntity"));
  EXPECT_TRUE(ll.Has(strExpected.ConstData())) << ::testing::PrintToString(ll.Lines());
  // The record has lost the probe, so another set-up from it would find none.
  EXPECT_EQ(pep->ep_pprProbeLight.Get(), nullptr);
  EXPECT_EQ(pen->en_pprProbeLight.Get(), ppr.Get());
  // Without a probe nothing is said.
  CStaticModelProperties *pepPlain = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
  pepPlain->ep_smlModifiers.Add(new (mdTypeOf<CLightmapOvenShaderModifier>()) CLightmapOvenShaderModifier);
  // Empties the log gathered so far, so that the check below sees the lines of the plain model
  // alone.
  ll.Take();
  Place(pepPlain);
  // The text after the check is evaluated just when it fails, and then there is a first line to
  // show.
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
}

TEST_F(StaticModelSetup, TheRenderableTakesTheShadowLightAndGIFlagsOfTheProperties) {
  CStaticModelProperties *pep = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
  // Shadow is on by default and is turned off here, while the others are turned on, so each check
  // sees a value that came from the record.
  pep->ep_bCastShadow = FALSE;
  pep->ep_bIgnoreDistantLights = TRUE;
  pep->ep_bExportToGI = TRUE;
  pep->ep_bIgnoredByNavigation = TRUE;
  CStaticModelEntity *pen = Place(pep);
  ASSERT_NE(pen, nullptr);
  const ULONG ulFlags = pen->GetModelRenderable()->as_ulFlags;
  EXPECT_EQ(ulFlags & ASF_CAST_SHADOW, 0u);
  EXPECT_NE(ulFlags & ASF_IGNORE_DIST_LIGHTS, 0u);
  EXPECT_NE(ulFlags & ASF_EXPORT_TO_GI, 0u);
  // The navigation flag goes to the entity's own flags, not to those of the renderable.
  EXPECT_NE(pen->en_ulFlags & ENF_IGNOREDBYNAVIGATION, 0u);
  // Once placed, the record finds the renderable through its entity; a record without an entity
  // answers null.
  EXPECT_EQ(pep->GetEntityModelRenderable(), pen->GetModelRenderable());
}

// ---- collision

TEST_F(StaticModelSetup, EachCollisionTypeGivesItsLayerAndNoCollisionLeavesTheRenderablesBox) {
  // The seven types that build a mechanism, each with the layer its hulls must get.
  // CT_NO_COLLISION builds none and is tested after the loop.
  const struct {
    CollisionType clt;
    const char *strLayer;
  } atc[] = {{CT_NORMAL_COLLISION, "solid"},          {CT_SHOOTABLE_GHOST, "shootable_ghost"},
             {CT_SHOOT_TROUGH_SOLID, "shoot_trough_solid"}, {CT_BLOCK_CHARACTERS, "block_characters"},
             {CT_BLOCK_PLAYER, "block_player"},        {CT_BREAK_ON_TOUCH, "break_on_touch"},
             {CT_GHOST_EFFECTOR, "ghost_effector"}};
  for (const auto &tc : atc) {
    CStaticModelEntity *pen = PlaceModel(smtThreePartModel("Default"), tc.clt);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->GetMechanism(), nullptr) << tc.strLayer;
    EXPECT_EQ(LayerOf(pen->GetMechanism()), IDENT(tc.strLayer));
    pen->Delete();
  }
  CStaticModelEntity *pen = PlaceModel(smtThreePartModel("Default"), CT_NO_COLLISION);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  Box3f box = Box3f::Empty();
  // Without a mechanism there are no hulls to measure, so the entity answers with the box of its
  // renderable.
  pen->GetBoundingBox(box);
  EXPECT_EQ(box, pen->GetModelRenderable()->GetBoundingBox());
  // Hiding and showing build nothing either.
  pen->Disappear();
  pen->Appear();
  // Disappear and Appear change the layers of a mechanism, so they have to cope with a model that
  // has none.
  EXPECT_EQ(pen->GetMechanism(), nullptr);
}

// Both entities share one configuration, so two reports show that the message belongs to each
// entity's set-up and not to the model.
TEST_F(StaticModelSetup, AMechanismWithBodiesIsReportedOncePerModelSetUp) {
  Ptr<CModelConfiguration> pmc = smtThreePartModel("Default");
  // One body on the root part is enough to make the mechanism one that contains bodies.
  pmc->mc_pmthMechanisms->mts_cmtMechanisms[0]->mt_mptRoot.mpt_pbtBody =
    new (mdTypeOf<CKinematicBodyTemplate>()) CKinematicBodyTemplate;
  CLogLines ll(LL_ALL);
  CStaticModelProperties *pepA = NewProperties(pmc, "Default", Vector3f(0, 0, 0));
  pepA->ep_strName = "Lever";
  CStaticModelProperties *pepB = NewProperties(pmc, "Default", Vector3f(5, 0, 0));
  pepB->ep_strName = "Gear";
  CStaticModelEntity *penA = Place(pepA);
  CStaticModelEntity *penB = Place(pepB);
  ASSERT_NE(penA, nullptr);
  ASSERT_NE(penB, nullptr);
  // The mechanism stays.
  EXPECT_NE(penA->GetMechanism(), nullptr);
  INDEX ctReports = 0;
  // Counted by a part of the message that is the same for both entities, since names and IDs
  // differ.
  for (const std::string &str : ll.Lines()) {
    if (str.find("which contains bodies! Remove all bodies from the mechanism!") != std::string::npos) ctReports++;
  }
  EXPECT_EQ(ctReports, 2);
  // The message names the entity, its ID, the model and the mechanism.
  const CString strExpected =
    CString::PrintF("Static model \"%1\" (ID = %2, model = %3) is set up to use mechanism \"%4\"\n", "Gear",
                    penB->en_ulEntityID, pmc->GetFileName(), "Default");
  EXPECT_TRUE(ll.Has(strExpected.ConstData())) << ::testing::PrintToString(ll.Lines());
}

// ---- visibility and activity

TEST_F(StaticModelSetup, DisappearIgnoresAllAndAppearRestoresTheStoredLayer) {
  // This layer is not the one of the default collision type, so Appear has to bring back the
  // stored one to pass.
  CStaticModelEntity *pen = PlaceModel(smtThreePartModel("Default"), CT_BLOCK_PLAYER);
  ASSERT_NE(pen, nullptr);
  EXPECT_FALSE(pen->IsDisappeared());
  pen->Disappear();
  EXPECT_TRUE(pen->IsDisappeared());
  EXPECT_TRUE(pen->GetModelRenderable()->IsHidden());
  // A hidden model keeps its mechanism; its hulls just move to a layer that ignores everything.
  EXPECT_EQ(LayerOf(pen->GetMechanism()), IDENT("ignoreall"));
  pen->Appear();
  EXPECT_FALSE(pen->IsDisappeared());
  EXPECT_EQ(LayerOf(pen->GetMechanism()), IDENT("block_player"));
}

// Active and visible are two states. Disappear and Appear leave en_bActive alone, so a test can
// put them at odds and see whether a repeated event touches the visibility.
TEST_F(StaticModelSetup, ActivityEventsChangeVisibilityOnlyWhenTheyChangeIt) {
  CStaticModelEntity *pen = PlaceModel(smtThreePartModel("Default"));
  ASSERT_NE(pen, nullptr);
  // Active already: a hidden model stays hidden.
  pen->Disappear();
  pen->HandleEvent(EActivate());
  // The model was active before the event, so nothing changed and the hidden model is not shown.
  EXPECT_TRUE(pen->IsDisappeared());
  EXPECT_TRUE(pen->en_bActive);
  pen->Appear();
  pen->HandleEvent(EDeactivate());
  EXPECT_TRUE(pen->IsDisappeared());
  EXPECT_FALSE(pen->en_bActive);
  // Inactive already: a shown model stays shown.
  pen->Appear();
  pen->HandleEvent(EDeactivate());
  EXPECT_FALSE(pen->IsDisappeared());
  pen->HandleEvent(EActivate());
  EXPECT_TRUE(pen->en_bActive);
  // Other events are ignored.
  pen->HandleEvent(ETrigger());
  // ETrigger stands for the events the model does not act on.
  EXPECT_TRUE(pen->en_bActive);
}

TEST_F(StaticModelSetup, AnInactiveModelIsHiddenAtBootUnlessTheWorldBootsTemplates) {
  CTestWorldInfo wi;
  // The world keeps a pointer to this local, so the rows can change the boot type in place;
  // TearDown clears the pointer.
  wldSetWorldInfo(&wi);
  const struct {
    ChapterBootType cbt;
    BOOL bHidden;
  } atc[] = {{CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, TRUE}, {CBT_INGAME_MENU_RESTART_CHAPTER, TRUE},
             {CBT_BOOT_TEMPLATES, FALSE}};
  for (const auto &tc : atc) {
    wi.en_cbtChapterBootType = tc.cbt;
    CStaticModelProperties *pep = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
    pep->ep_bActive = FALSE;
    CStaticModelEntity *pen = Place(pep);
    ASSERT_NE(pen, nullptr);
    EXPECT_FALSE(pen->en_bActive);
    // Placing takes over the inactive flag, and the boot is what hides the model, depending on the
    // world's boot type.
    pen->OnBoot();
    EXPECT_EQ(pen->IsDisappeared(), tc.bHidden) << tc.cbt;
    // Activating shows it.
    pen->HandleEvent(EActivate());
    EXPECT_FALSE(pen->IsDisappeared());
    pen->Delete();
  }
}

// Each row hides the model by hand and then boots it. A client ends up as en_bHidden says, while
// the server shows the model even when that flag is set.
TEST_F(StaticModelSetup, AtBootAClientKeepsTheServersHiddenStateAndTheServerShows) {
  const struct {
    BOOL bClient;
    BOOL bHiddenSent;
    BOOL bHiddenAfterBoot;
  } atc[] = {{TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}};
  for (const auto &tc : atc) {
    // Set before the model is placed, so set-up and boot both run in the same role.
    SetClient(tc.bClient);
    CStaticModelEntity *pen = PlaceModel(smtThreePartModel("Default"));
    ASSERT_NE(pen, nullptr);
    // Hidden on purpose: a boot that did nothing would otherwise pass the two rows that expect a
    // shown model.
    pen->en_pecoModel->Hide();
    pen->en_bHidden = tc.bHiddenSent;
    pen->OnBoot();
    EXPECT_EQ(pen->IsDisappeared(), tc.bHiddenAfterBoot) << tc.bClient << tc.bHiddenSent;
    pen->Delete();
  }
}

// Everything the boot has to reset is first given another value, so a step left out of it shows.
TEST_F(StaticModelSetup, TheBootResetKeepsOnlyThePropertiesFlagAndLoopsTheAutoStartAnimation) {
  Ptr<CModelConfiguration> pmc = smtThreePartModel("Default");
  semAddHumAnimations(pmc);
  CStaticModelProperties *pep = NewProperties(pmc, "Default", Vector3f(3, 0, 0));
  pep->ep_bDisableDestruction = TRUE;
  pep->ep_idAutoStartAnim = IDENT("Still");
  CStaticModelEntity *pen = Place(pep);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_mfFlags, MF_PROPERTIES_DISABLE_DESTRUCTION);
  // Of the four flags now set, the boot keeps the one that comes from the record.
  pen->en_mfFlags |= MF_CAN_BE_USED | MF_DISABLE_ANIM_EVENTS | MF_BLOWUP_BY_DAMAGER;
  pen->en_slAccuDamage = 40;
  pen->en_slLastDamage = 12;
  // Away from the record's (3,0,0), to which the boot has to bring it back.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(9, 0, 0)));
  CAnimQueue *paq = &pen->GetModelRenderable()->GetModelInstance()->mi_aqAnimQueue;
  // Clears the newest state, so the "Still" found later was started by this boot and not by the
  // set-up.
  CAnimQueue::NewClearState(paq, 0.0f);
  pen->OnBoot();
  EXPECT_EQ(pen->en_mfFlags, MF_PROPERTIES_DISABLE_DESTRUCTION);
  // A time well before the start of the world, so the last damage counts as long past.
  EXPECT_EQ(pen->en_tmLastDamage, timFromSeconds(-100.0f));
  EXPECT_EQ(pen->en_slAccuDamage, 0);
  EXPECT_EQ(pen->en_slLastDamage, 0);
  QuatVect qv;
  pen->GetPlacement(qv);
  EXPECT_EQ(qv.v, Vector3f(3, 0, 0));
  const PlayedAnim pa = CAnimQueue::FindAnim(paq, IDENT("Still"));
  const PlayedAnimImp *ppai = CAnimQueue::FindPlayingAnim(&pa);
  ASSERT_NE(ppai, nullptr);
  EXPECT_NE(ppai->pai_ulFlags & PAF_LOOPING, 0u);
  // A name the model lacks plays nothing.
  CStaticModelProperties *pepMissing = NewProperties(pmc, "Default", Vector3f(0, 0, 0));
  pepMissing->ep_idAutoStartAnim = IDENT("Nowhere");
  CStaticModelEntity *penMissing = Place(pepMissing);
  ASSERT_NE(penMissing, nullptr);
  CAnimQueue *paqMissing = &penMissing->GetModelRenderable()->GetModelInstance()->mi_aqAnimQueue;
  ASSERT_NE(paqMissing->aq_paqi, nullptr);
  const CStaticStackArray<PlayedListImp> &apli = paqMissing->aq_paqi->aq_aplLists;
  ASSERT_GT(apli.Count(), 0);
  // The last list is the newest state. It exists but is empty, because the model has no animation
  // of that name.
  EXPECT_EQ(apli[apli.Count() - 1].pli_apaPlayedAnims.Count(), 0);
}

// ---- usage and the network's questions

TEST_F(StaticModelSetup, TheModelFlagsGiveTheUsageFlagsAndAMessageReplacesTheHint) {
  // One model serves all the rows: GetUsageFlags works its answer out from en_mfFlags at each
  // call.
  CStaticModelEntity *pen = PlaceModel(smtThreePartModel("Default"));
  ASSERT_NE(pen, nullptr);
  // Being usable gives two usage flags, the analysing flags one each, and flags that concern
  // damage none.
  const struct {
    ULONG ulModelFlags;
    ULONG ulUsage;
  } atc[] = {{0, 0},
             {MF_CAN_BE_USED, OMF_CAN_BE_USED | OMF_SHOW_MESSAGE},
             {MF_CAN_BE_ANALYZED, OMF_CAN_BE_ANALYZED},
             {MF_CAN_BE_ANALYZED_WITH_BLACKLIGHT, OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT},
             {MF_REPORT_DAMAGE | MF_IGNORE_DAMAGE, 0}};
  for (const auto &tc : atc) {
    pen->en_mfFlags = tc.ulModelFlags;
    EXPECT_EQ(pen->GetUsageFlags(), tc.ulUsage) << tc.ulModelFlags;
  }
  pen->en_mfFlags = 0;
  pen->EnableUsage();
  EXPECT_EQ(pen->en_mfFlags, MF_CAN_BE_USED);
  CString strHint;
  pen->GetUsageMessage(strHint);
  // Without a message of its own the model still answers with a hint; the message set below takes
  // its place.
  EXPECT_FALSE(strHint.IsEmpty());
  pen->SetUsageMessage("Pull the lever");
  CString strMessage;
  pen->GetUsageMessage(strMessage);
  EXPECT_STREQ(strMessage, "Pull the lever");
  pen->DisableUsage();
  EXPECT_EQ(pen->en_mfFlags, 0u);
  pen->EnableAnalyzing();
  pen->EnableAnalyzingWithBlacklight();
  EXPECT_EQ(pen->en_mfFlags, MF_CAN_BE_ANALYZED | MF_CAN_BE_ANALYZED_WITH_BLACKLIGHT);
  // One analysis clears both ways of analysing, whichever of them was used.
  pen->OnAfterBeingAnalyzed();
  EXPECT_EQ(pen->en_mfFlags, 0u);
  pen->EnableAnalyzing();
  pen->DisableAnalyzing();
  pen->DisableAnimationEvents();
  // Compared with the whole value, so this also shows that DisableAnalyzing took its flag away
  // again.
  EXPECT_EQ(pen->en_mfFlags, MF_DISABLE_ANIM_EVENTS);
}

// The server has to send a model that can change: one controlled by macro or one with
// destructions. A plain model without control is not sent.
TEST_F(StaticModelSetup, NetworkAnswersFollowTheControlAndTheDestructionsOfTheInitialModel) {
  Ptr<CModelConfiguration> pmcPlain = smtThreePartModel("Default");
  Ptr<CModelConfiguration> pmcBreaks = smtThreePartModel("Default");
  pmcBreaks->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  // The destruction set-up counts here with the game's own custom data attached to the
  // configuration.
  pdc->dc_pdcCustomData = new (mdTypeOf<CModelDestructionCustomData>()) CModelDestructionCustomData;
  pmcBreaks->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
  const struct {
    CModelConfiguration *pmc;
    BOOL bControlByMacro;
    ENetBehavior neb;
  } atc[] = {{pmcPlain, FALSE, NEB_NONE}, {pmcPlain, TRUE, NEB_STATIC}, {pmcBreaks, FALSE, NEB_STATIC}};
  for (const auto &tc : atc) {
    CStaticModelProperties *pep = NewProperties(tc.pmc, "Default", Vector3f(0, 0, 0));
    pep->ep_bControlByMacro = tc.bControlByMacro;
    CStaticModelEntity *pen = Place(pep);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetNetBehavior(), tc.neb) << tc.bControlByMacro;
    EXPECT_EQ(pen->HasDestruction(), tc.pmc == pmcBreaks.Get());
    pen->Delete();
  }
  CStaticModelProperties *pep = NewProperties(pmcPlain, "Default", Vector3f(0, 0, 0));
  CStaticModelEntity *pen = Place(pep);
  EXPECT_TRUE(pen->IsReplicationParent());
  pep->ep_bDisableDestruction = TRUE;
  pen->Delete();
  // The record is changed after the first placing, so the model is deleted and placed again to
  // take the new value.
  pen = Place(pep);
  EXPECT_FALSE(pen->IsReplicationParent());
}

// ---- the rendering group

TEST_F(StaticModelSetup, ANamedRenderingGroupDrawsTheModelWithTheCachedTextureSize) {
  CEntityClass *pecGroup = RegisterClass("CRenderingGroupEntity", "CRenderingGroupProperties", 0xB);
  CEntityProperties *pepGroup = pecGroup->CreateProperties();
  // The group's entity exists before the model is placed, so the model can join it during its own
  // set-up.
  pepGroup->CreateEntity();
  CRenderingGroupEntity *penGroup = dynamic_cast<CRenderingGroupEntity *>(pepGroup->ep_penEntity);
  ASSERT_NE(penGroup, nullptr);
  ASSERT_NE(penGroup->en_pmgrModelGroup, nullptr);
  CStaticModelProperties *pep = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
  pep->ep_hepRenderingGroup = Handle<CEntityProperties>(pepGroup);
  // Not the default of 64, so the group's entry must have taken the size from the record.
  pep->ep_pixCachedTextureSize = 128;
  CStaticModelEntity *pen = Place(pep);
  ASSERT_NE(pen, nullptr);
  CModelGroupRenderable *pmgr = penGroup->en_pmgrModelGroup;
  const INDEX iMember = pmgr->FindMember(pen->GetModelRenderable());
  ASSERT_GE(iMember, 0);
  EXPECT_EQ(pmgr->mgr_amgeGroupModels.Count(), 1);
  EXPECT_EQ(pmgr->mgr_amgeGroupModels[iMember].mge_pixCachedTextureSize, 128);
  // Both sides know each other: the group lists the renderable, and the renderable points back to
  // the group.
  EXPECT_EQ(pen->GetModelRenderable()->mr_pmgrGroup, pmgr);
  // The group goes first: the model is drawn by itself again.
  pepGroup->DeleteEntity();
  EXPECT_EQ(pen->GetModelRenderable()->mr_pmgrGroup, nullptr);
}

// ---- saving

TEST_F(StaticModelSetup, ASavedModelComesBackWithItsModelPlacementAndVisibilityWithoutItsProperties) {
  // Two models, so that a restore can be checked both for an entity on its first model and for one
  // that was changed to another.
  Ptr<CModelConfiguration> pmcOwn = smtThreePartModel("Default");
  Ptr<CModelConfiguration> pmcOther = smtThreePartModel("Default");
  const struct {
    BOOL bHidden;
    BOOL bChanged;
  } atc[] = {{FALSE, FALSE}, {TRUE, TRUE}};
  for (const auto &tc : atc) {
    CStaticModelProperties *pep = NewProperties(pmcOwn, "Default", Vector3f(1, 0, 0));
    pep->ep_cltCollisionType = CT_BLOCK_CHARACTERS;
    CStaticModelEntity *pen = Place(pep);
    ASSERT_NE(pen, nullptr);
    const QuatVect qvMoved(Quaternion::Identity(), Vector3f(4, 5, 6));
    // Away from the record's (1,0,0): the position must come back from the saved entity, as the
    // record no longer exists.
    pen->SetPlacement(qvMoved);
    pen->SetStretch(2.0f);
    if (tc.bChanged) pen->en_pecoModel->ChangeToModel(pmcOther);
    if (tc.bHidden) pen->Disappear();

    // As a saved game writes the live entity; its placed record is gone.
    CStaticModelEntity *penRead = WriteAndReadAlone(pen, pep);
    ASSERT_NE(penRead, nullptr);
    // Builds the model component, the renderable and the mechanism from the saved members.
    penRead->OnAfterRestore();

    ASSERT_NE(penRead->en_pecoModel, nullptr);
    CModelRenderable *pmr = penRead->GetModelRenderable();
    ASSERT_NE(pmr, nullptr);
    // The models of memory come back as copies of their own.
    ASSERT_NE(penRead->en_pmcOrgModel.Get(), nullptr);
    ASSERT_NE(pmr->GetModelConfiguration(), nullptr);
    // For an unchanged entity the first and the current model are one object and come back as one
    // copy; after a change they come back as two.
    EXPECT_EQ(pmr->GetModelConfiguration() != penRead->en_pmcOrgModel.Get(), tc.bChanged);
    EXPECT_EQ(pmr->GetModelConfiguration(), penRead->en_pmcCurrentModel.Get());
    QuatVect qv;
    penRead->GetPlacement(qv);
    EXPECT_EQ(qv.v, qvMoved.v);
    EXPECT_EQ(penRead->en_pecoModel->GetStretch(), Vector3f(2, 2, 2));
    EXPECT_EQ(penRead->IsDisappeared(), tc.bHidden);
    ASSERT_NE(penRead->GetMechanism(), nullptr);
    EXPECT_EQ(penRead->GetMechanism()->GetPartCount(), 3);
    // The layer follows the restored visibility, so a hidden model comes back ignoring everything
    // while its collision type stays stored.
    EXPECT_EQ(LayerOf(penRead->GetMechanism()), IDENT(tc.bHidden ? "ignoreall" : "block_characters"));
    // Restoring again changes nothing.
    CModelComponent *pmco = penRead->en_pecoModel;
    penRead->OnAfterRestore();
    // The same pointer means the second call found its components in place and did not build them
    // again.
    EXPECT_EQ(penRead->en_pecoModel, pmco);
    penRead->Delete();
  }
}

// A world file keeps the live entity without its components, and a fresh
// world boots without a restore: the boot builds them.
TEST_F(StaticModelSetup, AModelReadFromAWorldFileBuildsItsComponentsAtBoot) {
  Ptr<CModelConfiguration> pmc = smtThreePartModel("Default");
  CStaticModelProperties *pep = NewProperties(pmc, "Default", Vector3f(1, 0, 0));
  pep->ep_cltCollisionType = CT_BLOCK_CHARACTERS;
  CStaticModelEntity *pen = Place(pep);
  ASSERT_NE(pen, nullptr);
  CStaticModelEntity *penRead = WriteAndReadAlone(pen, pep);
  ASSERT_NE(penRead, nullptr);
  // No OnAfterRestore comes before this, so the boot itself has to notice that the components are
  // missing.
  penRead->OnBoot();
  ASSERT_NE(penRead->GetModelRenderable(), nullptr);
  EXPECT_EQ(penRead->GetModelRenderable()->GetModelConfiguration(), penRead->en_pmcOrgModel.Get());
  EXPECT_FALSE(penRead->GetModelRenderable()->IsHidden());
  QuatVect qv;
  penRead->GetPlacement(qv);
  // The placed record is gone, so the position comes from the placement saved with the entity.
  EXPECT_EQ(qv.v, Vector3f(1, 0, 0));
  ASSERT_NE(penRead->GetMechanism(), nullptr);
  EXPECT_EQ(LayerOf(penRead->GetMechanism()), IDENT("block_characters"));
  // A second boot builds nothing new.
  CModelComponent *pmco = penRead->en_pecoModel;
  penRead->OnBoot();
  EXPECT_EQ(penRead->en_pecoModel, pmco);
  penRead->Delete();
}

// The entity is created directly and not placed, and mdPostRead is called as it would be after
// reading. Every bad value is put in first, so one call has to repair them all.
TEST_F(StaticModelSetup, ASavedEntitysValuesItCannotUseTakeTheirDefaultsAfterReading) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  *(SLONG *)&pen->en_cltCollisionType = 12;
  *(SLONG *)&pen->en_smaaAnimAction = 7;
  *(SLONG *)&pen->en_smaaNetAnimAction = -1;
  // All bits set: the bits without a meaning go and every defined one stays, which is why the mask
  // itself is expected.
  pen->en_mfFlags = 0xFFFFFFFFUL;
  pen->en_fAnimFadeInTime = fNaN;
  pen->en_fAnimSpeedMultiplier = std::numeric_limits<FLOAT>::infinity();
  pen->en_fNetAnimLoopsCount = fNaN;
  pen->en_fSoundFallOff = fNaN;
  // Repaired per axis, so the two values of 3 stay.
  pen->en_vSavedStretch = Vector3f(fNaN, 3, 3);
  // Both halves are unusable: a quaternion of length zero is no rotation, and one coordinate is no
  // number.
  pen->en_qvSavedPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(fNaN, 0, 0));
  pen->mdPostRead();
  EXPECT_EQ(pen->en_cltCollisionType, CT_NORMAL_COLLISION);
  EXPECT_EQ(pen->en_smaaAnimAction, SMAA_NONE);
  EXPECT_EQ(pen->en_smaaNetAnimAction, SMAA_NONE);
  EXPECT_EQ(pen->en_mfFlags, MF_MASK_DEFINED);
  EXPECT_EQ(pen->en_fAnimFadeInTime, 0.2f);
  EXPECT_EQ(pen->en_fAnimSpeedMultiplier, 1.0f);
  EXPECT_EQ(pen->en_fNetAnimLoopsCount, -1.0f);
  EXPECT_EQ(pen->en_fSoundFallOff, 10.0f);
  EXPECT_EQ(pen->en_vSavedStretch, Vector3f(1, 3, 3));
  EXPECT_EQ(pen->en_qvSavedPlacement.v, Vector3f(0, 0, 0));
  obDeleteObject(pen);
}

TEST_F(StaticModelSetup, AModelHangingOnAPartFollowsItsParentAndIsOrderedAfterIt) {
  CStaticModelProperties *pepParent = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0));
  CStaticModelProperties *pepChild = NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 3, 0));
  pepChild->SetParent(pepParent);
  pepChild->ep_idParentPart = IDENT("Right");
  // The child is made first: its parent is taken at the property update.
  CStaticModelEntity *penChild = Place(pepChild);
  ASSERT_NE(penChild, nullptr);
  EXPECT_EQ(penChild->en_henParent.Get(), nullptr);
  CStaticModelEntity *penParent = Place(pepParent);
  ASSERT_NE(penParent, nullptr);
  // The second chance to take the parent, now that its entity exists.
  penChild->OnUpdateProperties(pepChild);
  EXPECT_EQ(penChild->en_henParent.Get(), penParent);
  EXPECT_EQ(penChild->en_idParentPart, IDENT("Right"));
  // The model hangs on the part (through its own mechanism).
  CAspect *pasRight = penParent->GetAspect(IDENT("Right"));
  BOOL bOnPart = FALSE;
  // Walks up from the child's renderable, because its direct parent is an aspect of the child's
  // own mechanism and the parent's part comes further up.
  for (CAspect *pas = penChild->GetModelRenderable()->as_pasParent; pas != nullptr; pas = pas->as_pasParent) {
    bOnPart = bOnPart || pas == pasRight;
  }
  EXPECT_TRUE(bOnPart);
  CSmsOrderRecorder it;
  wldIterateEntitiesInOrder(it);
  const auto itParent = std::find(it.or_apen.begin(), it.or_apen.end(), penParent);
  const auto itChild = std::find(it.or_apen.begin(), it.or_apen.end(), penChild);
  ASSERT_NE(itChild, it.or_apen.end());
  // The child was placed first, so being visited second shows that the order follows the hierarchy
  // and not the time of creation.
  EXPECT_LT(itParent, itChild);
  // Without a parent in its properties the child lets go of it.
  pepChild->SetParent(nullptr);
  // The entity is fetched again through the record after the change of parent instead of using the
  // older pointer.
  CStaticModelEntity *penAlone = dynamic_cast<CStaticModelEntity *>(pepChild->ep_penEntity);
  ASSERT_NE(penAlone, nullptr);
  penAlone->OnUpdateProperties(pepChild);
  EXPECT_EQ(penAlone->en_henParent.Get(), nullptr);
  EXPECT_EQ(penAlone->en_idParentPart, IDENT());
}
