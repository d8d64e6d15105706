// The model component: settings read by name from any properties class, the
// model of its own, the placement under a parent, hiding with the
// mechanism's layer, part lookup, boxes and model changes with decals.
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/FindAttribute.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Modifiers/GraphShaderModifiers.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Properties with every setting the component reads.
class CMctFullProperties : public SBaseProperties {
public:
  // The component finds these members by name through the table declared below, so a renamed
  // member or a different declared type would count as missing. This one may be null, and the
  // component then writes a model of its own into it.
  Ptr<CModelConfiguration> ep_pmcModel;
  Vector3f ep_vStretch = Vector3f(1, 1, 1);
  FLOAT ep_fFadeLength = -1.0f;
  FLOAT ep_fMinDistance = 0.0f;
  FLOAT ep_fCullDistance = -1.0f;
  IDENT ep_idMechanism;
  CollisionType ep_cltCollisionType = CT_NORMAL_COLLISION;
  BOOL ep_bCreateKinematicBodyForMeshMechanism = FALSE;
  BOOL ep_bOcclusionCulling = TRUE;
  CShaderModifierList ep_smlModifiers;
  // NewComponent passes on a CBaseProperties pointer; this override reports the actual class, so
  // that the members declared for it can be looked up.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMctFullProperties>(); }
};

// Properties without a model, and with a stretch of the wrong type.
class CMctOddProperties : public SBaseProperties {
public:
  // Carries the name of a setting the component wants as a Vector3f, which provokes the error line
  // about the requested type.
  FLOAT ep_vStretch = 7.0f;
  // A valid setting next to the mistyped one, to show that reading goes on after the error.
  FLOAT ep_fMinDistance = 12.0f;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMctOddProperties>(); }
};

// Each row ties a member to the name of its type. The model pointer is named by number instead:
// mdByIndex(0) refers to the smart pointer type given number 0 in _adrMctProperties, so the two
// numbers have to agree.
constexpr SDeclMember _admMctFullProperties[] = {
  MD_MEMBER(CMctFullProperties, ep_pmcModel, mdByIndex(0)),
  MD_MEMBER(CMctFullProperties, ep_vStretch, "Vector3f"),
  MD_MEMBER(CMctFullProperties, ep_fFadeLength, "FLOAT"),
  MD_MEMBER(CMctFullProperties, ep_fMinDistance, "FLOAT"),
  MD_MEMBER(CMctFullProperties, ep_fCullDistance, "FLOAT"),
  MD_MEMBER(CMctFullProperties, ep_idMechanism, "IDENT"),
  MD_MEMBER(CMctFullProperties, ep_cltCollisionType, "CollisionType"),
  MD_MEMBER(CMctFullProperties, ep_bCreateKinematicBodyForMeshMechanism, "BOOL"),
  MD_MEMBER(CMctFullProperties, ep_bOcclusionCulling, "BOOL"),
  MD_MEMBER(CMctFullProperties, ep_smlModifiers, "CShaderModifierList"),
};
// The declared type matches the field, so the declaration itself is consistent; the mismatch only
// shows when the component asks for a Vector3f.
constexpr SDeclMember _admMctOddProperties[] = {
  MD_MEMBER(CMctOddProperties, ep_vStretch, "FLOAT"),
  MD_MEMBER(CMctOddProperties, ep_fMinDistance, "FLOAT"),
};
constexpr SDeclRecord _adrMctProperties[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdStruct<CMctFullProperties>("CMctFullProperties").Base("SBaseProperties").Members(_admMctFullProperties),
  mdStruct<CMctOddProperties>("CMctOddProperties").Base("SBaseProperties").Members(_admMctOddProperties),
};

}  // namespace
// Registers the records under the module name that SetUp looks for and declares; the two strings
// must stay the same.
MD_DECLARE_BLOCK("ModelComponentTest", "Properties", _adrMctProperties);
namespace {

// SetUp installs this function as the script interface factory and TearDown replaces it with null.
CScriptInterface *MctCreateInterface(void) { return scrCreateInterface(); }

// Sets up what a component needs around it, a current world, the declared modules and a script
// interface factory, and keeps a list of the objects the tests create. Objects from NewProperties
// and NewComponent are deleted in TearDown; a component made directly with new has to be added to
// mct_apmc by the test.
class ModelComponent : public ::testing::Test {
protected:
  CWorld *mct_pwo = nullptr;
  // In order of creation; TearDown walks it backwards.
  std::vector<CEntityProperties *> mct_apep;
  std::vector<CModelComponent *> mct_apmc;

  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    // SetUp runs before every test while a declared module outlives the fixture, so the module is
    // declared only if it can't be found yet.
    if (modFindModule("ModelComponentTest") == nullptr) mdDeclareModule("ModelComponentTest");
    scrSetInterfaceFactory(&MctCreateInterface);
    mct_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(mct_pwo, FALSE);
  }
  void TearDown() override {
    // Components go before the properties they were initialised from.
    for (CModelComponent *pmc : mct_apmc) obDeleteObject(pmc);
    // Backwards, so that a child created after its parent is deleted before it.
    for (auto it = mct_apep.rbegin(); it != mct_apep.rend(); ++it) obDeleteObject(*it);
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
  }
  template<class T> T *NewProperties(void) {
    T *pep = new (mdTypeOf<T>()) T;
    mct_apep.push_back(pep);
    return pep;
  }
  // Accepts null for pbp, which makes a component without properties. The component is listed for
  // TearDown before it is initialised.
  CModelComponent *NewComponent(CBaseProperties *pbp, BOOL bStatic = FALSE) {
    CModelComponent *pmc = new (mdTypeOf<CModelComponent>()) CModelComponent;
    mct_apmc.push_back(pmc);
    // Must be set before InitializeFromProperties, since the renderable made there takes its
    // static mark from this flag.
    pmc->mc_bStatic = bStatic;
    pmc->InitializeFromProperties(pbp);
    return pmc;
  }
  // A part with a solid box hull, owned by the mechanism.
  static CPrimitiveHull *AddHullPart(CMechanism *pmch, const char *strName) {
    CMechanismPart &mp = pmch->mch_aptMechanismParts.Push();
    mp.mp_idPartName = IDENT(strName);
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 1, 1, 1));
    // Starts as "solid" so that a later switch to the hidden or the restored category can be seen.
    phu->SetCollisionType(CCollisionCategory("solid"));
    mp.mp_phuHull = phu;
    return phu;
  }
};

// A model with one empty mesh, in contrast to a bare CreateObject, whose mesh count is 0.
Ptr<CModelConfiguration> MctModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  return pmc;
}

// A decal holder with one decal of one triangle.
CModelDecalHolder *MctNewDecals(CDecalConfig *pdc) {
  CModelDecalHolder *pmdh = memNewTypedObject<CModelDecalHolder>(mdTypeOf<CModelDecalHolder>());
  CSurfaceDecalHolder *psdh = memNewTypedObject<CSurfaceDecalHolder>(mdTypeOf<CSurfaceDecalHolder>());
  psdh->sdh_pdh = dclNewDecalHolder();
  pmdh->mdh_csdh.Add(psdh);
  // The build data is a shared global buffer: the triangle is written into it, dclAddDecalGeometry
  // makes a batch from it, and the Clear afterwards leaves it empty for the next user.
  CDecalBuildData &dbd = dcl_dbdBuildData;
  // The corners are (0,0,0), (1,0,0) and (2,0,0), all on one line; the tests only count batches,
  // so the shape doesn't matter.
  for (INDEX i = 0; i < 3; i++) dbd.dbd_avPositions.Push(Vector3f((FLOAT)i, 0, 0));
  for (INDEX k = 0; k < 3; k++) dbd.dbd_auwIndices.Push((UWORD)k);
  dclAddDecalGeometry(&psdh->sdh_pdh->dh_cdtbBatches, pdc, 1);
  dbd.Clear();
  pmdh->mdh_ctTriangles = 1;
  return pmdh;
}

// A missing holder counts as 0 batches. Only the first surface holder is looked at, which is the
// one MctNewDecals adds, so an instance with a holder must have at least one entry in it.
INDEX MctDecalBatches(CModelRenderable *pmr) {
  const CModelDecalHolder *pmdh = pmr->GetModelInstance()->mi_pmdhDecals;
  return pmdh == nullptr ? 0 : pmdh->mdh_csdh[0]->sdh_pdh->dh_cdtbBatches.Count();
}

}  // namespace

TEST_F(ModelComponent, WithoutAModelItMakesAOneMeshEmptyModelOfItsOwn) {
  // No model member at all: a model of its own, and nothing to write back.
  CModelComponent *pmcBare = NewComponent(NewProperties<CMctOddProperties>());
  ASSERT_NE(pmcBare->mc_pmcModel.Get(), nullptr);
  EXPECT_EQ(mdlGetMeshCount(pmcBare->mc_pmcModel), 1);
  EXPECT_EQ(pmcBare->GetModelConfiguration(), pmcBare->mc_pmcModel.Get());
  EXPECT_TRUE(pmcBare->HasModel());
  // A member with no model: the new model is written back into it.
  CMctFullProperties *pep = NewProperties<CMctFullProperties>();
  CModelComponent *pmc = NewComponent(pep);
  ASSERT_NE(pep->ep_pmcModel.Get(), nullptr);
  EXPECT_EQ(pep->ep_pmcModel.Get(), pmc->mc_pmcModel.Get());
  EXPECT_EQ(mdlGetMeshCount(pep->ep_pmcModel), 1);
  // Each component gets a separate model; the one made for missing settings is not shared.
  EXPECT_NE(pmc->mc_pmcModel.Get(), pmcBare->mc_pmcModel.Get());
  // A given model is taken as it is.
  CMctFullProperties *pepGiven = NewProperties<CMctFullProperties>();
  Ptr<CModelConfiguration> pmcGiven = CModelConfiguration::CreateObject();
  pepGiven->ep_pmcModel = pmcGiven;
  EXPECT_EQ(NewComponent(pepGiven)->GetModelConfiguration(), pmcGiven.Get());
  // The given model has no mesh and must stay that way; a single mesh is added only to models the
  // component makes itself.
  EXPECT_EQ(mdlGetMeshCount(pmcGiven), 0);
}

TEST_F(ModelComponent, SettingsGoToTheRenderableAndAMemberOfAnotherTypeCountsAsMissing) {
  CMctFullProperties *pep = NewProperties<CMctFullProperties>();
  // Every value set here differs from the default in the class, so a setting that was not read
  // would show up below.
  pep->ep_vStretch = Vector3f(2, 3, 4);
  pep->ep_fFadeLength = 5.0f;
  pep->ep_fMinDistance = 6.0f;
  pep->ep_fCullDistance = 70.0f;
  pep->ep_idMechanism = IDENT("Hinge");
  pep->ep_cltCollisionType = CT_BLOCK_PLAYER;
  pep->ep_bCreateKinematicBodyForMeshMechanism = TRUE;
  pep->ep_bOcclusionCulling = FALSE;
  pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
  CModelComponent *pmc = NewComponent(pep);
  CModelRenderable *pmr = pmc->mc_pmrModel;
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmc->mc_idMechanism, IDENT("Hinge"));
  EXPECT_EQ(pmc->mc_cltCollisionType, CT_BLOCK_PLAYER);
  EXPECT_TRUE(pmc->mc_bCreateKinematicBodyForMeshMechanism);
  EXPECT_EQ(pmr->GetStretch(), Vector3f(2, 3, 4));
  EXPECT_EQ(pmr->mr_fFadeLength, 5.0f);
  EXPECT_EQ(pmr->mr_fMinDistance, 6.0f);
  // The cull distance of the properties ends up as the maximum distance of the renderable.
  EXPECT_EQ(pmr->mr_fMaxDistance, 70.0f);
  EXPECT_EQ(pmr->as_ulFlags & ASF_OCCLUSION_CULLING, 0u);
  EXPECT_TRUE(pmr->IsInitialized());
  EXPECT_EQ(pmc->GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_FALSE(pmc->IsHidden());
  // The stretch of another type is reported and left at its default; the
  // other members are read.
  CLogLines ll(LL_ERROR);
  CModelComponent *pmcOdd = NewComponent(NewProperties<CMctOddProperties>());
  // The list must match exactly, so the members this class lacks altogether, such as the fade
  // length, must not be reported as errors.
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Attribute CMctOddProperties::ep_vStretch is not of requested type (Vector3f)\n"});
  EXPECT_EQ(pmcOdd->GetStretch(), Vector3f(1, 1, 1));
  EXPECT_EQ(pmcOdd->mc_pmrModel->mr_fMinDistance, 12.0f);
  // The setting is missing from these properties, and occlusion culling then stays on.
  EXPECT_NE(pmcOdd->mc_pmrModel->as_ulFlags & ASF_OCCLUSION_CULLING, 0u);
  // Stretching later reaches the renderable too.
  pmcOdd->SetStretch(Vector3f(1, 2, 1));
  EXPECT_EQ(pmcOdd->GetStretch(), Vector3f(1, 2, 1));
  EXPECT_EQ(pmcOdd->mc_pmrModel->GetStretch(), Vector3f(1, 2, 1));
}

TEST_F(ModelComponent, MirrorLevelFollowsTheDestructionsAndTheStaticFlagMarksTheRenderable) {
  Ptr<CModelConfiguration> pmcPlain = MctModel();
  Ptr<CModelConfiguration> pmcEmptyHolder = MctModel();
  // A holder without configurations must count the same as no holder at all.
  pmcEmptyHolder->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  Ptr<CModelConfiguration> pmcBreakable = MctModel();
  pmcBreakable->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  // One configuration in the holder is what raises the mirror level.
  pmcBreakable->mc_pdhDestructions->dh_cdcConfigs.Add(new (mdTypeOf<CDestructionConfig>()) CDestructionConfig);
  // The static flag is TRUE for both mirror levels, which shows that the level depends on the
  // destructions and not on the flag. The table holds plain pointers; the Ptr variables above keep
  // the models alive.
  const struct {
    CModelConfiguration *pmc;
    BOOL bStatic;
    MirrorLevel mlExpected;
  } atc[] = {{pmcPlain, FALSE, ML_ARCHITECTURE},
             {pmcEmptyHolder, TRUE, ML_ARCHITECTURE},
             {pmcBreakable, TRUE, ML_DESTRUCTABLES}};
  for (const auto &tc : atc) {
    CMctFullProperties *pep = NewProperties<CMctFullProperties>();
    pep->ep_pmcModel = tc.pmc;
    CModelRenderable *pmr = NewComponent(pep, tc.bStatic)->mc_pmrModel;
    EXPECT_EQ(pmr->re_mlMirrorLevel, tc.mlExpected);
    // Both sides are reduced to true or false before comparing, so only whether bit 0x2000 is set
    // matters, not its value.
    EXPECT_EQ((pmr->as_ulFlags & 0x2000) != 0, tc.bStatic != FALSE);
  }
  // Pins the number itself, so that reordering the levels is noticed.
  EXPECT_EQ(ML_DESTRUCTABLES, 3);
}

TEST_F(ModelComponent, APlacementUnderAParentIsComposedWithTheParentsAbsolutePlacement) {
  CMctFullProperties *pepParent = NewProperties<CMctFullProperties>();
  // A quaternion holds the sine and cosine of half the angle; for 90 degrees both are the square
  // root of 0.5.
  const FLOAT fHalf = std::sqrt(0.5f);
  // 90 degrees about the vertical axis.
  pepParent->ep_qvPlacement = QuatVect(Quaternion(0, fHalf, 0, fHalf), Vector3f(0, 10, 0));
  CMctFullProperties *pepChild = NewProperties<CMctFullProperties>();
  pepChild->ep_pepParent = pepParent;
  pepChild->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0));
  CModelComponent *pmc = NewComponent(pepChild);
  // The parent's position plus the child's offset turned by the parent: (1, 0, 0) turns onto the z
  // axis, so the result is one unit along z from (0, 10, 0).
  const Vector3f vExpected = Vector3f(0, 10, 0) + pepParent->ep_qvPlacement.q.Rotate(Vector3f(1, 0, 0));
  const QuatVect qv = pmc->mc_qvPlacement;
  EXPECT_NEAR(qv.v.x, vExpected.x, 1e-5f);
  EXPECT_NEAR(qv.v.y, vExpected.y, 1e-5f);
  EXPECT_NEAR(qv.v.z, vExpected.z, 1e-5f);
  EXPECT_NEAR(Length(qv.v - Vector3f(0, 10, 0)), 1.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(qv.v.z), 1.0f, 1e-5f);  // the turned x axis lies along z
  // The child has no rotation of its own, so the composed one equals the parent's.
  EXPECT_NEAR(qv.q.y, fHalf, 1e-5f);
  EXPECT_NEAR(qv.q.w, fHalf, 1e-5f);
  EXPECT_NEAR(pmc->GetPlacement().v.z, vExpected.z, 1e-5f);
  // Re-reading: a zero rotation gives the identity; without a parent the
  // placement is taken as it stands.
  pepChild->ep_qvPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(0, 0, 0));
  pmc->UpdateFromProperties(pepChild);
  // The parent is still turned by 90 degrees here, yet the result is the identity and not the
  // parent's rotation.
  EXPECT_EQ(pmc->mc_qvPlacement.q, Quaternion::Identity());
  EXPECT_EQ(pmc->mc_qvPlacement.v, Vector3f(0, 10, 0));
  pepChild->ep_pepParent = nullptr;
  pepChild->ep_qvPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(4, 5, 6));
  pmc->UpdateFromProperties(pepChild);
  // Without a parent even the all-zero rotation is kept and not replaced by the identity.
  EXPECT_EQ(pmc->mc_qvPlacement, pepChild->ep_qvPlacement);
}

TEST_F(ModelComponent, HidingSwitchesTheMechanismToIgnoreAllAndShowingRestoresTheStoredLayer) {
  CModelComponent *pmc = NewComponent(NewProperties<CMctFullProperties>());
  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  CPrimitiveHull *phuLid = AddHullPart(pmch, "Lid");
  CPrimitiveHull *phuBase = AddHullPart(pmch, "Base");
  pmc->mc_pmchMechanism = pmch;
  // Differs from the "solid" the hulls start with, so the checks can tell the stored category from
  // the hulls' earlier one.
  pmc->mc_idCollisionTypeToRestore = IDENT("block_player");
  const CCollisionCategory caIgnoreAll(MC_HIDDEN_COLLISION_TYPE), caSolid("solid"), caRestored("block_player");
  // Showing a visible component changes nothing.
  pmc->Show();
  EXPECT_FALSE(pmc->IsHidden());
  // Had Show applied the stored category to a component that was already visible, the hull would
  // now be "block_player".
  EXPECT_EQ(phuLid->hu_caCategory, caSolid);
  pmc->Hide();
  EXPECT_TRUE(pmc->IsHidden());
  // Hiding also sets bit 0x10000 in the renderable's flags, besides switching the hulls.
  EXPECT_NE(pmc->mc_pmrModel->as_ulFlags & 0x10000, 0u);
  EXPECT_EQ(phuLid->hu_caCategory, caIgnoreAll);
  EXPECT_EQ(phuBase->hu_caCategory, caIgnoreAll);
  pmc->Show();
  EXPECT_FALSE(pmc->IsHidden());
  EXPECT_EQ(phuLid->hu_caCategory, caRestored);
  EXPECT_EQ(phuBase->hu_caCategory, caRestored);
  // Hiding twice is hiding once.
  pmc->Hide();
  // A probe: the hull is set back by hand while the component is hidden. If the second Hide did
  // its work again, the hull would return to the ignore-all category.
  phuLid->SetCollisionType(caSolid);
  pmc->Hide();
  EXPECT_EQ(phuLid->hu_caCategory, caSolid);
}

TEST_F(ModelComponent, PartLookupFallsBackToTheRenderableAndAspectsListTheRenderableFirst) {
  CModelComponent *pmc = NewComponent(NewProperties<CMctFullProperties>());
  CModelRenderable *pmr = pmc->mc_pmrModel;
  // No mechanism, then a mechanism without parts.
  EXPECT_EQ(pmc->GetMechanismPartAspect(IDENT()), pmr);
  pmc->mc_pmchMechanism = new (mdTypeOf<CMechanism>()) CMechanism;
  EXPECT_EQ(pmc->GetMechanismPartAspect(IDENT("Lid")), pmr);
  CPrimitiveHull *phuLid = AddHullPart(pmc->mc_pmchMechanism, "Lid");
  CPrimitiveHull *phuBase = AddHullPart(pmc->mc_pmchMechanism, "Base");
  // An empty name picks the first part, a known name its own hull, and an unknown name falls back
  // to the renderable.
  const struct {
    const char *strPart;
    CAspect *pasExpected;
  } atc[] = {{"", phuLid}, {"Base", phuBase}, {"Lid", phuLid}, {"Wheel", pmr}};
  for (const auto &tc : atc) EXPECT_EQ(pmc->GetMechanismPartAspect(IDENT(tc.strPart)), tc.pasExpected) << tc.strPart;
  CDynamicContainer<CAspect> cas;
  pmc->CollectAspects(cas);
  // One renderable plus one hull for each of the two parts, with the hulls in the order the parts
  // were added.
  ASSERT_EQ(cas.Count(), 3);
  EXPECT_EQ(cas[0], pmr);
  EXPECT_EQ(cas[1], phuLid);
  EXPECT_EQ(cas[2], phuBase);
}

TEST_F(ModelComponent, TheBoxIsTheMechanismsThenTheRenderablesThenEmpty) {
  // Never initialised, so it has neither renderable nor mechanism. It bypasses NewComponent and is
  // therefore listed by hand for TearDown.
  CModelComponent *pmcNone = new (mdTypeOf<CModelComponent>()) CModelComponent;
  mct_apmc.push_back(pmcNone);
  EXPECT_TRUE(pmcNone->GetBoundingBox().IsEmpty());
  EXPECT_EQ(pmcNone->GetBoundingBox(), Box3f::Empty());
  // A component without a renderable reports itself as hidden.
  EXPECT_TRUE(pmcNone->IsHidden());
  EXPECT_EQ(pmcNone->GetPlacement(), QuatVect::Identity());
  EXPECT_EQ(pmcNone->GetModelConfiguration(), nullptr);
  // Nothing is checked after these three calls; they only have to return without a renderable or
  // mechanism to work on.
  pmcNone->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 1, 1)));
  pmcNone->Hide();
  pmcNone->Show();

  CMctFullProperties *pep = NewProperties<CMctFullProperties>();
  Ptr<CModelConfiguration> pmc = MctModel();
  pmc->SetBoundingBox(Box3f(-1, -2, -3, 1, 2, 3));
  pep->ep_pmcModel = pmc;
  CModelComponent *pmcc = NewComponent(pep);
  // There is no mechanism yet, so the box comes from the renderable.
  EXPECT_EQ(pmcc->GetBoundingBox(), pmcc->mc_pmrModel->GetBoundingBox());
  EXPECT_FALSE(pmcc->GetBoundingBox().IsEmpty());
  // With a mechanism of one unit box part the box is the part's.
  pmcc->mc_pmchMechanism = new (mdTypeOf<CMechanism>()) CMechanism;
  pmcc->mc_pmchMechanism->mch_pre = pmcc->mc_pmrModel;
  AddHullPart(pmcc->mc_pmchMechanism, "Box")->Activate();
  // GetBoundingBox fills the box passed to it, so it starts out empty to hold nothing but the
  // mechanism's extent.
  Box3f boxExpected = Box3f::Empty();
  pmcc->mc_pmchMechanism->GetBoundingBox(boxExpected);
  EXPECT_EQ(pmcc->GetBoundingBox(), boxExpected);
  // The model's box measures 2 by 4 by 6 and the part is a unit box, so the two can't be equal by
  // chance.
  EXPECT_NE(pmcc->GetBoundingBox(), pmcc->mc_pmrModel->GetBoundingBox());
}

TEST_F(ModelComponent, PlacingMovesTheMechanismAndTheRenderable) {
  CModelComponent *pmc = NewComponent(NewProperties<CMctFullProperties>());
  pmc->mc_pmchMechanism = new (mdTypeOf<CMechanism>()) CMechanism;
  pmc->mc_pmchMechanism->mch_pre = pmc->mc_pmrModel;
  CPrimitiveHull *phu = AddHullPart(pmc->mc_pmchMechanism, "Box");
  phu->Activate();
  // A quarter turn about z together with a move, so that both halves of the placement are set.
  const QuatVect qv(Quaternion(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)), Vector3f(3, 4, 5));
  pmc->SetPlacement(qv);
  EXPECT_EQ(pmc->GetPlacement(), qv);
  // The part has no offset of its own, so its hull must land exactly where the component was
  // placed.
  EXPECT_NEAR(phu->as_qvAbsPlacement.v.x, 3.0f, 1e-5f);
  EXPECT_NEAR(phu->as_qvAbsPlacement.v.y, 4.0f, 1e-5f);
  EXPECT_NEAR(phu->as_qvAbsPlacement.v.z, 5.0f, 1e-5f);
}

TEST_F(ModelComponent, ChangingToItsOwnModelKeepsTheDecalsAndAnotherClearsThem) {
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CMctFullProperties *pep = NewProperties<CMctFullProperties>();
  pep->ep_cltCollisionType = CT_NO_COLLISION;  // collision has tests of its own
  Ptr<CModelConfiguration> pmcOwn = MctModel();
  pep->ep_pmcModel = pmcOwn;
  CModelComponent *pmc = NewComponent(pep);
  CModelRenderable *pmr = pmc->mc_pmrModel;
  pmr->GetModelInstance()->mi_pmdhDecals = MctNewDecals(pdc);
  // Makes sure there is a batch to lose, or the later count of 0 would prove nothing.
  ASSERT_EQ(MctDecalBatches(pmr), 1);
  pmc->ChangeToModel(pmcOwn);
  EXPECT_EQ(pmc->GetModelConfiguration(), pmcOwn.Get());
  // Changing to the model already in use counts as no change, so the batch survives.
  EXPECT_EQ(MctDecalBatches(pmr), 1);
  Ptr<CModelConfiguration> pmcOther = MctModel();
  pmc->ChangeToModel(pmcOther);
  EXPECT_EQ(pmc->GetModelConfiguration(), pmcOther.Get());
  EXPECT_EQ(MctDecalBatches(pmr), 0);
  // Without a renderable only the message.
  CModelComponent *pmcBare = new (mdTypeOf<CModelComponent>()) CModelComponent;
  mct_apmc.push_back(pmcBare);
  // Listens at all levels, so the exact comparison below also rules out extra messages of lower
  // importance.
  CLogLines ll(LL_ALL);
  pmcBare->ChangeToModel(pmcOther);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{
    "CModelComponent::ChangeToModel() Can't change to the given model because renderable doesn't exist.\n"});
  // The refused change must not leave the new model behind in the component.
  EXPECT_EQ(pmcBare->GetModelConfiguration(), nullptr);
}

TEST_F(ModelComponent, ShaderModifiersOfThePropertiesAreCopiedIntoTheInstance) {
  // An empty list, and a component without properties, leave the instance
  // without a list.
  CModelComponent *pmc = NewComponent(NewProperties<CMctFullProperties>());
  EXPECT_EQ(pmc->mc_pmrModel->GetModelInstance()->mi_psmlModifiers, nullptr);
  // Null properties are accepted: the component still gets a renderable and a one-mesh model of
  // its own.
  CModelComponent *pmcLoose = NewComponent(nullptr);
  ASSERT_NE(pmcLoose->mc_pmrModel, nullptr);
  EXPECT_EQ(pmcLoose->mc_pmrModel->GetModelInstance()->mi_psmlModifiers, nullptr);
  EXPECT_EQ(mdlGetMeshCount(pmcLoose->mc_pmcModel), 1);
  // Listed modifiers arrive as clones of their own, in order.
  CMctFullProperties *pep = NewProperties<CMctFullProperties>();
  CFloatGraphShaderModifier *psmA = new (mdTypeOf<CFloatGraphShaderModifier>()) CFloatGraphShaderModifier;
  psmA->fgsm_idDst = IDENT("Glow");
  pep->ep_smlModifiers.Add(psmA);
  // Of another type than the first modifier, so that a swapped order would show in the type
  // comparison.
  pep->ep_smlModifiers.Add(new (mdTypeOf<CLifeDurationShaderModifier>()) CLifeDurationShaderModifier);
  const CShaderModifierList *psml = NewComponent(pep)->mc_pmrModel->GetModelInstance()->mi_psmlModifiers;
  ASSERT_NE(psml, nullptr);
  ASSERT_EQ(psml->Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    // Different pointers with equal types mean clones rather than shared objects.
    EXPECT_NE((*psml)[i], pep->ep_smlModifiers[i]);
    EXPECT_EQ((*psml)[i]->mdGetDataType(), pep->ep_smlModifiers[i]->mdGetDataType());
  }
  // The destination name was set on the original before the component was made, so finding it here
  // shows that the clone carries the settings and not just the type.
  EXPECT_EQ(static_cast<CFloatGraphShaderModifier *>((*psml)[0])->fgsm_idDst, IDENT("Glow"));
}
