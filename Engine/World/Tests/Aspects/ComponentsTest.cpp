// Entity components and envelope providers: the parenting component reading
// its properties and attaching to a part of its parent, the model
// component's part lookup, entities hanging their aspects below others, and
// what envelope providers answer.

#include "Engine/Rendering/Tests/Drawing/LineCaptureDevice.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Aspects/AspectTreeCheck.h"
#include "Engine/World/Aspects/EnvelopeProvider.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cmath>
#include "Engine/Model/FindAttribute.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include <string>
#include <vector>

namespace {

// An entity with a main body, a named second body, and optionally a model
// component.
class CCmpParentEntity : public SBaseEntity {
public:
  CModelComponent *cpe_pmcModel = nullptr;  // owned
  CBody *cpe_pbdMain = nullptr;             // owned
  CBody *cpe_pbdArm = nullptr;              // owned

  CCmpParentEntity() {
    cpe_pbdMain = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    cpe_pbdArm = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    cpe_pbdMain->as_penOwner = cpe_pbdArm->as_penOwner = this;
  }
  ~CCmpParentEntity() override {
    obDeleteObject(cpe_pmcModel);
    obDeleteObject(cpe_pbdArm);
    obDeleteObject(cpe_pbdMain);
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCmpParentEntity>(); }
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override {
    caAspects.Add(cpe_pbdMain);
    caAspects.Add(cpe_pbdArm);
  }
  CAspect *GetAspect(const IDENT &idName) override {
    if (idName.IsEmpty()) return cpe_pbdMain;
    return idName == IDENT("Arm") ? cpe_pbdArm : nullptr;
  }
};

// Properties of an attached entity: a parent part by name.
class CCmpChildProperties : public CBaseProperties {
public:
  IDENT ep_idParentPart;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCmpChildProperties>(); }
};

// Properties whose part member is not a name.
class CCmpOddProperties : public CBaseProperties {
public:
  INDEX ep_idParentPart = 3;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCmpOddProperties>(); }
};

// A provider of one entity with two channels.
class CCmpEnvelopeProvider : public CEntityEnvelopeProvider {
public:
  INDEX ChannelCount(void) override { return 2; }
  SEnvelopeChannel ChannelAt(INDEX i) override { return SEnvelopeChannel{(ULONG)(10 + i), IDENT(i == 0 ? "Fov" : "Roll")}; }
  INDEX SubChannelCount(ULONG ulKey) override { return ulKey == 11 ? 1 : 0; }
  SEnvelopeChannel SubChannelAt(ULONG, INDEX) override { return SEnvelopeChannel{20, IDENT("Roll.Speed")}; }
};

class CCmpBoxEntity : public CBaseEntity {
public:
  QuatVect cbe_qv = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCmpBoxEntity>(); }
  void GetPlacement(QuatVect &qv) const override { qv = cbe_qv; }
};

// A hull without a shape: the tests need only its place in the tree and
// its body.
class CCmpTestHull : public CHull {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCmpTestHull>(); }
  void GetAbsoluteBox(Box3f &box) const override { box = Box3f(as_qvAbsPlacement.v, as_qvAbsPlacement.v); }
  BOOL TestRay(CCollisionRayCaster &) override { return FALSE; }
  void RenderDebug(void) override {}
};

constexpr SDeclMember _admCmpParentEntity[] = {
  MD_MEMBER(CCmpParentEntity, cpe_pmcModel, mdByIndex(0)).Flags(MDF_OWNS),
};
constexpr SDeclMember _admCmpChildProperties[] = {
  MD_MEMBER(CCmpChildProperties, ep_idParentPart, "IDENT"),
};
constexpr SDeclMember _admCmpOddProperties[] = {
  MD_MEMBER(CCmpOddProperties, ep_idParentPart, "INDEX"),
};
constexpr SDeclRecord _adrComponentsTest[] = {
  mdPointerType(0, "CModelComponent*", "CModelComponent"),
  mdStruct<CCmpParentEntity>("CCmpParentEntity").Base("SBaseEntity").Members(_admCmpParentEntity),
  mdStruct<CCmpChildProperties>("CCmpChildProperties").Base("CBaseProperties").Members(_admCmpChildProperties),
  mdStruct<CCmpOddProperties>("CCmpOddProperties").Base("CBaseProperties").Members(_admCmpOddProperties),
  mdStruct<CCmpBoxEntity>("CCmpBoxEntity").Base("CBaseEntity"),
  mdStruct<CCmpTestHull>("CCmpTestHull").Base("CHull"),
};
// The test classes live in a module of their own, declared by the fixture.
MD_DECLARE_BLOCK("ComponentsTest", "ComponentsTest", _adrComponentsTest);

class Components : public PropertiesFixture {
protected:
  CEntityClass *m_pecParent = nullptr;
  CEntityClass *m_pecChild = nullptr;

  void SetUp() override {
    PropertiesFixture::SetUp();
    if (modFindModule("ComponentsTest") == nullptr) mdDeclareModule("ComponentsTest");
    m_pecParent = new (mdTypeOf<CEntityClass>()) CEntityClass("CCmpParentEntity", "CPrpTestProperties");
    CEntityClass::RegisterInModule(m_pecParent, m_prfModule, 2);
    m_pecChild = new (mdTypeOf<CEntityClass>()) CEntityClass("CPrpTestEntity", "CCmpChildProperties");
    CEntityClass::RegisterInModule(m_pecChild, m_prfModule, 3);
  }
  // Placed properties of the parent class with their entity.
  CEntityProperties *NewParent(const char *strName) {
    CEntityProperties *pep = m_pecParent->CreateProperties();
    pep->ep_strName = strName;
    pep->CEntityProperties::CreateEntity();
    return pep;
  }
  CCmpParentEntity *ParentOf(CEntityProperties *pep) { return static_cast<CCmpParentEntity *>(pep->ep_penEntity); }
};

}  // namespace

TEST_F(Components, ParentingComponentReadsParentAndPartByNameAndType) {
  CEntityProperties *pepParent = NewParent("parent");
  CCmpChildProperties *pepChild = static_cast<CCmpChildProperties *>(m_pecChild->CreateProperties());
  pepChild->ep_pepParent = pepParent;
  pepChild->ep_idParentPart = IDENT("Arm");
  CParentingComponent *pco = new (mdTypeOf<CParentingComponent>()) CParentingComponent;
  pco->InitializeFromProperties(pepChild);
  EXPECT_EQ(pco->eco_henParent.Get(), pepParent->ep_penEntity);
  EXPECT_EQ(pco->eco_idParentPart, IDENT("Arm"));
  // Properties without a part member and without a parent: no parent, no part.
  CPrpTestProperties *pepPlain = NewProperties("plain");
  pco->UpdateFromProperties(pepPlain);
  EXPECT_TRUE(pco->eco_henParent.IsNull());
  EXPECT_TRUE(pco->eco_idParentPart.IsEmpty());
  // A part member of another type is refused with an error.
  CCmpOddProperties *pepOdd = new (mdTypeOf<CCmpOddProperties>()) CCmpOddProperties;
  pepOdd->ep_pepParent = pepParent;
  CLogLines ll(LL_ERROR);
  pco->ReadProperties(pepOdd);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Attribute CCmpOddProperties::ep_idParentPart is not of requested type (IDENT)\n"});
  EXPECT_EQ(pco->eco_henParent.Get(), pepParent->ep_penEntity);
  EXPECT_TRUE(pco->eco_idParentPart.IsEmpty());
  // A member found through the base classes; none for a name no class has.
  EXPECT_EQ(mdFindAttribute<CEntityProperties *>(pepOdd, "ep_pepParent", mdFindDataTypeByName("CEntityProperties*")),
            &pepOdd->ep_pepParent);
  EXPECT_EQ(mdFindAttribute(pepOdd, "ep_pepNothing", mdFindDataTypeByName("IDENT")), nullptr);
  pepOdd->ep_pepParent = pepChild->ep_pepParent = nullptr;
  obDeleteObject(pepOdd);
  obDeleteObject(pepPlain);
  obDeleteObject(pepChild);
  obDeleteObject(pco);
}

TEST_F(Components, AttachingFollowsTheParentsPartAndGivesHullsTheirBody) {
  CEntityProperties *pepParent = NewParent("parent");
  CCmpParentEntity *penParent = ParentOf(pepParent);
  penParent->cpe_pbdArm->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 3, 0)));
  CParentingComponent *pco = new (mdTypeOf<CParentingComponent>()) CParentingComponent;
  CHull *phu = new (mdTypeOf<CCmpTestHull>()) CCmpTestHull;
  const QuatVect qvHull(Quaternion::Identity(), Vector3f(5, 0, 0));
  phu->SetAbsolutePlacement(qvHull);
  pco->eco_pasAttachedAspect = phu;
  pco->eco_henParent = penParent;
  // The parent's own part lookup: the named part, or the main one.
  struct {
    const char *strPart;
    CBody *pbdExpected;
  } atc[] = {{"Arm", penParent->cpe_pbdArm}, {"", penParent->cpe_pbdMain}};
  for (const auto &tc : atc) {
    pco->eco_idParentPart = IDENT(tc.strPart);
    EXPECT_TRUE(pco->Attach());
    EXPECT_EQ(phu->as_pasParent, tc.pbdExpected);
    EXPECT_EQ(phu->GetBody(), tc.pbdExpected);
    EXPECT_EQ(phu->as_qvAbsPlacement, qvHull);
  }
  // With a model component the mechanism's parts answer: a hull part gives
  // the attached hull the part hull's body; an unknown part, the model's
  // renderable (none in this component).
  CModelComponent *pmc = new (mdTypeOf<CModelComponent>()) CModelComponent;
  penParent->cpe_pmcModel = pmc;
  CMechanism mch;
  CHull *phuPart = new (mdTypeOf<CCmpTestHull>()) CCmpTestHull;
  phuPart->SetBody(penParent->cpe_pbdArm);
  CMechanismPart &mpBody = mch.mch_aptMechanismParts.Push();
  mpBody.mp_idPartName = IDENT("Torso");
  mpBody.mp_pboBody = penParent->cpe_pbdMain;
  mpBody.mp_phuHull = phuPart;
  CMechanismPart &mpHull = mch.mch_aptMechanismParts.Push();
  mpHull.mp_idPartName = IDENT("Hand");
  mpHull.mp_phuHull = phuPart;
  pmc->mc_pmchMechanism = &mch;
  EXPECT_EQ(pmc->GetMechanismPartAspect(IDENT()), penParent->cpe_pbdMain);
  EXPECT_EQ(pmc->GetMechanismPartAspect(IDENT("Hand")), phuPart);
  EXPECT_EQ(pmc->GetMechanismPartAspect(IDENT("Foot")), nullptr);
  pco->eco_idParentPart = IDENT("Hand");
  phu->SetBody(nullptr);
  EXPECT_TRUE(pco->Attach());
  EXPECT_EQ(phu->as_pasParent, phuPart);
  EXPECT_EQ(phu->GetBody(), penParent->cpe_pbdArm);
  // The mechanism's parts belong to the parent entity here, not to it.
  pmc->mc_pmchMechanism = nullptr;
  // A parent that is gone: FALSE, and the hull stays as it was.
  phu->SetParent(nullptr);
  phu->SetBody(nullptr);
  phuPart->SetBody(nullptr);
  pepParent->DeleteEntity();
  EXPECT_FALSE(pco->Attach());
  EXPECT_EQ(phu->as_pasParent, nullptr);
  EXPECT_EQ(phu->GetBody(), nullptr);
  EXPECT_EQ(phu->as_qvAbsPlacement, qvHull);
  obDeleteObject(phuPart);
  obDeleteObject(phu);
  obDeleteObject(pco);
}

TEST_F(Components, GameEntitiesHangTheirAspectBelowTheEntityOfProperties) {
  CEntityProperties *pepParent = NewParent("parent");
  CCmpParentEntity *penParent = ParentOf(pepParent);
  penParent->cpe_pbdMain->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
  CCmpParentEntity *penChild = ParentOf(NewParent("child"));
  CBody *pbdChild = penChild->cpe_pbdMain;
  const Handle<CAspect> has(pbdChild);
  penChild->ParentHandleAspectToEntityOf(has, pepParent);
  EXPECT_EQ(pbdChild->as_pasParent, penParent->cpe_pbdMain);
  // Properties without an entity clear the parent.
  CPrpTestProperties *pepNone = NewProperties("none");
  penChild->ParentAspectToEntityOf(pbdChild, pepNone);
  EXPECT_EQ(pbdChild->as_pasParent, nullptr);
  obDeleteObject(pepNone);
}

TEST_F(Components, TheParentPartAspectIsThePartOfThePropertiesParentsEntity) {
  CEntityProperties *pepParent = NewParent("parent");
  CCmpParentEntity *penParent = ParentOf(pepParent);
  CCmpChildProperties *pepChild = static_cast<CCmpChildProperties *>(m_pecChild->CreateProperties());
  EXPECT_EQ(FindParentPartAspect(pepChild, IDENT()), nullptr);
  EXPECT_EQ(FindParentPartAspect(nullptr, IDENT()), nullptr);
  pepChild->ep_pepParent = pepParent;
  EXPECT_EQ(FindParentPartAspect(pepChild, IDENT()), penParent->cpe_pbdMain);
  EXPECT_EQ(FindParentPartAspect(pepChild, IDENT("Arm")), penParent->cpe_pbdArm);
  EXPECT_EQ(FindParentPartAspect(pepChild, IDENT("Leg")), nullptr);
  // A parent whose entity is gone gives nothing.
  pepParent->DeleteEntity();
  EXPECT_EQ(FindParentPartAspect(pepChild, IDENT()), nullptr);
  pepChild->ep_pepParent = nullptr;
  obDeleteObject(pepChild);
}

TEST_F(Components, EnvelopeProvidersAnswerForTheirEntity) {
  CCmpBoxEntity *pen = new (mdTypeOf<CCmpBoxEntity>()) CCmpBoxEntity;
  wldAddEntity(pen);
  pen->cbe_qv = QuatVect(Quaternion(0, 0.70710678f, 0, 0.70710678f), Vector3f(10, 0, 0));
  CEntityAnimInstance eai;
  eai.eai_penEntity = pen;
  CCmpEnvelopeProvider ep;
  ep.eep_peaiInstance = &eai;
  EXPECT_EQ(ep.GetProvidedObject(), pen);
  EXPECT_EQ(ep.GetChannelName(11), IDENT("Roll"));
  EXPECT_TRUE(ep.GetChannelName(12).IsEmpty());
  CStaticStackArray<SEnvelopeChannel> aec;
  ep.CollectSubChannels(11, aec);
  ASSERT_EQ(aec.Count(), 1);
  EXPECT_EQ(aec[0].ec_idName, IDENT("Roll.Speed"));
  EXPECT_EQ(ep.GetCurrentPlacement(), pen->cbe_qv.ToMatrix());
  // The entity's box (-1..1) placed by its matrix: rays hit it from their
  // origin on, and never when behind them.
  const Matrix34f m = ep.GetCurrentPlacement();
  struct {
    Ray3f ray;
    BOOL bHit;
  } atc[] = {
    {Ray3f(Vector3f(10, 5, 0), Vector3f(0, -1, 0)), TRUE},
    {Ray3f(Vector3f(12, 5, 0), Vector3f(0, -1, 0)), FALSE},
    {Ray3f(Vector3f(10, -5, 0), Vector3f(0, -1, 0)), FALSE},
    {Ray3f(Vector3f(10.5f, 0, 0), Vector3f(0, 0, 1)), TRUE},
  };
  for (const auto &tc : atc) EXPECT_EQ(ep.RayHitsEntityBox(m, tc.ray), tc.bHit);
  // Without an entity the box is empty and nothing is hit.
  ep.eep_peaiInstance = nullptr;
  EXPECT_TRUE(ep.GetBoundingBox().IsEmpty());
  EXPECT_FALSE(ep.RayHitsBox(m, atc[0].ray));
  EXPECT_EQ(ep.GetStoredPlacement(), Matrix34f::Identity());
}

TEST_F(Components, TheWorldsAspectTreesAreCheckedThroughItsEntities) {
  CCmpParentEntity *penA = ParentOf(NewParent("A"));
  CEntityProperties *pepB = NewParent("B");
  CCmpParentEntity *penB = ParentOf(pepB);
  // B's main body below A's, and A's below B's: a loop through two entities.
  penB->cpe_pbdMain->SetParent(penA->cpe_pbdMain);
  penA->cpe_pbdMain->as_pasParent = penB->cpe_pbdMain;
  penA->cpe_pbdMain->as_pasNextSibling = penB->cpe_pbdMain->as_pasFirstChild;
  penB->cpe_pbdMain->as_pasFirstChild = penA->cpe_pbdMain;
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(wldCheckAspectTrees(m_pwo), 1);
  // The link that closes the loop, met walking up from A, is B's.
  const std::string strID = std::to_string(pepB->ep_ulEntityID);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"wldCheckAspectTrees(): Aspect of entity (ID: " + strID +
                                                 ") had a parent chain that loops; the link was cut.\n"});
  EXPECT_EQ(wldCheckAspectTrees(m_pwo), 0);
  penA->cpe_pbdMain->UpdateAbsolutePlacement();
  penB->cpe_pbdMain->UpdateAbsolutePlacement();
}

TEST_F(Components, EnvelopeBoxesDrawAsTwelveEdgesOnlyWhenAsked) {
  CCmpBoxEntity *pen = new (mdTypeOf<CCmpBoxEntity>()) CCmpBoxEntity;
  wldAddEntity(pen);
  CEntityAnimInstance eai;
  eai.eai_penEntity = pen;
  CCmpEnvelopeProvider ep;
  ep.eep_peaiInstance = &eai;
  CLineCaptureDevice gd;
  CGfxDevice *pgdWas = gfx_pGfxDevice;
  gfx_pGfxDevice = &gd;
  const Matrix34f m = QuatVect(Quaternion::Identity(), Vector3f(0, 4, 0)).ToMatrix();
  ep.RenderEntityBox(m, FALSE);
  EXPECT_TRUE(gd.ld_avEnds.empty());
  ep.RenderEntityBox(m, TRUE);
  ASSERT_EQ(gd.ld_avEnds.size(), 24u);
  EXPECT_EQ(gd.gd_mObject, m);
  EXPECT_EQ(gfu_colCurrent, ENVELOPE_BOX_COLOR);
  // Each edge joins two corners of the box that differ on one axis.
  for (size_t i = 0; i < gd.ld_avEnds.size(); i += 2) {
    const Vector3f vD = gd.ld_avEnds[i + 1] - gd.ld_avEnds[i];
    const INDEX ctAxes = (vD.x != 0) + (vD.y != 0) + (vD.z != 0);
    EXPECT_EQ(ctAxes, 1);
    EXPECT_EQ(std::fabs(vD.x + vD.y + vD.z), 2.0f);
  }
  // No entity, no box, nothing drawn.
  gd.ld_avEnds.clear();
  ep.eep_peaiInstance = nullptr;
  ep.RenderEntityBox(m, TRUE);
  EXPECT_TRUE(gd.ld_avEnds.empty());
  gfx_pGfxDevice = pgdWas;
}

namespace {

// Targets of a unit box each, "Lid" hanging on "Crate".
class CCmpTargetProvider : public CEntityEnvelopeProvider {
public:
  INDEX CountEnvelopeTargets(void) override { return 2; }
  void GetEnvelopeTarget(INDEX iTarget, CEnvelopeTarget &et) override {
    et.et_idTargetName = IDENT(iTarget == 0 ? "Crate" : "Lid");
    if (iTarget == 1) et.et_idParentTargetName = IDENT("Crate");
  }
  Box3f GetTargetBBox(const IDENT &) override { return Box3f(-1, -1, -1, 1, 1, 1); }
};

}  // namespace

TEST_F(Components, ProvidersGiveTargetsThroughTheirCountsAndDrawOnlySelectedOnes) {
  CEntityAnimInstance eai;
  CCmpTargetProvider ep;
  // The base answers: nothing to animate, placements as given.
  EXPECT_EQ(ep.GetAnimQueue(), nullptr);
  ep.eep_peaiInstance = &eai;
  EXPECT_EQ(ep.GetAnimQueue(), eai.eai_peaqQueue);
  EXPECT_EQ(ep.GetAnimHost(), nullptr);
  EXPECT_TRUE(ep.GetSpecificEnvelope(IDENT("Envelope.Camera")).IsEmpty());
  const Matrix34f m = QuatVect(Quaternion::Identity(), Vector3f(0, 4, 0)).ToMatrix();
  EXPECT_EQ(ep.TargetAbsoluteToRelative(IDENT("Lid"), m), m);
  EXPECT_EQ(ep.GetTargetAbsPlacement(IDENT("Lid")), Matrix34f::Identity());
  EXPECT_EQ(ep.GetProviderAbsPlacement(), ep.GetStoredPlacement());
  CStaticStackArray<CChannelDefault> acd;
  ep.CollectChannelDefaults(IDENT("Lid"), acd);
  EXPECT_EQ(acd.Count(), 0);

  CStaticStackArray<CEnvelopeTarget> aet;
  ep.CollectEnvelopeTargets(aet);
  ASSERT_EQ(aet.Count(), 2);
  EXPECT_EQ(ep.GetParentTarget(IDENT("Lid")), IDENT("Crate"));
  EXPECT_TRUE(ep.GetParentTarget(IDENT("Crate")).IsEmpty());
  EXPECT_TRUE(ep.GetParentTarget(IDENT("Hinge")).IsEmpty());

  CLineCaptureDevice gd;
  CGfxDevice *pgdWas = gfx_pGfxDevice;
  gfx_pGfxDevice = &gd;
  ep.RenderTarget(m, IDENT("Lid"), FALSE, TRUE);
  EXPECT_TRUE(gd.ld_avEnds.empty());
  ep.RenderTarget(m, IDENT("Lid"), TRUE, FALSE);
  EXPECT_EQ(gd.ld_avEnds.size(), 24u);
  EXPECT_EQ(gd.gd_mObject, m);
  gfx_pGfxDevice = pgdWas;
  EXPECT_TRUE(ep.RayHitsTarget(m, IDENT("Lid"), Ray3f(Vector3f(0, 4, 5), Vector3f(0, 0, -1))));
  EXPECT_FALSE(ep.RayHitsTarget(m, IDENT("Lid"), Ray3f(Vector3f(0, 0, 5), Vector3f(0, 0, -1))));
}
