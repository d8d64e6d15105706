// The killer: killing characters as "Killer" or "Abyss" and leaving props
// alone, hurting each toucher once per period on its own timer, riding on
// a parent's body, its placement without a shape, and values read from
// files.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/LevelLogic/Places/KillerEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// Notes the damage it receives.
class CKltPuppet : public CPuppetEntity {
public:
  std::vector<CDamage> kp_admg;
  CDataType *mdGetDataType(void) const override;
  // Stores the damage without calling the base class, so even a killing amount does not kill the
  // puppet and each hit can be counted.
  void OnReceiveDamage(CDamage &dmg) override { kp_admg.push_back(dmg); }
};

// Records damage as the puppet above does, but does not derive from CPuppetEntity, so the killer
// must not take it for a character.
class CKltProp : public SBaseEntity {
public:
  std::vector<CDamage> kp_admg;
  CDataType *mdGetDataType(void) const override;
  void OnReceiveDamage(CDamage &dmg) override { kp_admg.push_back(dmg); }
};

// Answers a body for the part "Lid" and a plain renderable for "Door".
class CKltParent : public SBaseEntity {
public:
  // Neither aspect is deleted by this class; the test that makes them puts them in klt_apas.
  CKinematicBody *kp_pbo = nullptr;
  CPrimitiveRenderable *kp_pre = nullptr;
  CDataType *mdGetDataType(void) const override;
  CAspect *GetAspect(const IDENT &idName) override {
    if (idName == IDENT("Lid")) return kp_pbo;
    if (idName == IDENT("Door")) return kp_pre;
    return nullptr;
  }
};

CDataType *CKltPuppet::mdGetDataType(void) const { return mdTypeOf<CKltPuppet>(); }
CDataType *CKltProp::mdGetDataType(void) const { return mdTypeOf<CKltProp>(); }
CDataType *CKltParent::mdGetDataType(void) const { return mdTypeOf<CKltParent>(); }

namespace {
constexpr SDeclRecord _adrKillerTest[] = {
  mdStruct<CKltPuppet>("CKltPuppet").Base("CPuppetEntity"),
  mdStruct<CKltProp>("CKltProp").Base("SBaseEntity"),
  mdStruct<CKltParent>("CKltParent").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("KillerTest", "KillerTest", _adrKillerTest);

namespace {

class KillerTest : public GameInfoFixture {
protected:
  std::vector<CEntityProperties *> klt_apep;  // freed at the end
  std::vector<CAspect *> klt_apas;            // deleted at the end

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    // SetUp runs for each test, so from the second one on the module may already exist and only
    // its blocks are declared.
    if (modFindModule("KillerTest") == nullptr) mdDeclareModule("KillerTest");
    else mdDeclareModuleBlocks("KillerTest");
  }
  void TearDown(void) override {
    // Hulls and parent aspects are deleted here and not with the entities that own them, so tests
    // may delete those entities earlier.
    for (CAspect *pas : klt_apas) pas->DeleteSubtree();
    klt_apas.clear();
    for (CEntityProperties *pep : klt_apep) obDeleteObject(pep);
    klt_apep.clear();
    GameInfoFixture::TearDown();
  }
  // Properties of a 2 m box killer centred there.
  CKillerProperties *NewProperties(const Vector3f &vCenter) {
    CKillerProperties *pkp = new (mdTypeOf<CKillerProperties>()) CKillerProperties;
    pkp->SetPlacement(QuatVect(Quaternion::Identity(), vCenter));
    // Centred at the origin, the box reaches from -1 to 1 on each axis, so Touch's default point
    // (0, 1, 0) lies in the middle of its top face.
    pkp->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f);
    klt_apep.push_back(pkp);
    return pkp;
  }
  CKillerEntity *NewKiller(CKillerProperties *pkp) {
    CKillerEntity *pen = new (mdTypeOf<CKillerEntity>()) CKillerEntity;
    wldAddEntity(pen);
    // Set before OnCreate, so the properties already lead to their live entity while the killer is
    // set up. The three calls below then follow the order create, update, boot.
    pkp->ep_penEntity = pen;
    pen->OnCreate(pkp);
    pen->OnUpdateProperties(pkp);
    pen->OnBoot();
    return pen;
  }
  template<class T> T *NewEntity(void) {
    // OnCreate is not called: these entities only need to be in the world and to receive damage or
    // answer for their parts.
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    return pen;
  }
  // A hull of the entity that touches the killer at the point.
  CPrimitiveHull *NewHullOf(CEntity *pen) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = pen;
    klt_apas.push_back(phu);
    return phu;
  }
  // Hands the killer a contact built by hand, with no physics step involved. Hulls from NewHullOf
  // therefore need neither a shape nor a placement, and a test decides exactly when a touch
  // happens.
  static void Touch(CKillerEntity *pen, CHull *phuOther, const Vector3f &vPoint = Vector3f(0, 1, 0)) {
    SContactNotification cn;
    cn.cn_phuThis = pen->en_hhu.Get();
    cn.cn_phuOther = phuOther;
    cn.cn_vPoint = vPoint;
    cn.cn_vNormal = Vector3f(0, 1, 0);
    pen->OnTouch(cn);
  }
  // Time counts in units of 1/4294967296 s, so 10.25 s becomes 44023414784 units.
  void At(FLOAT fSeconds) { StepTo(Time{(SQUAD)((DOUBLE)fSeconds * 4294967296.0)}); }
};

TEST_F(KillerTest, InKillModeACharacterDiesAsKillerOrAbyssAndAPropIsLeftAlone) {
  // The third case does not ask for instant killing, but a damaging period of 0 leads to it all
  // the same, so KillsInstantly must be TRUE in all three.
  struct {
    const char *strCase;
    BOOL bKillInstantly;
    FLOAT fPeriod;
    BOOL bAbyss;
    EDamageType dmt;
  } aCases[] = {
    {"killing", TRUE, 1.0f, FALSE, DMT_KILLER},
    {"killing into an abyss", TRUE, 1.0f, TRUE, DMT_ABYSS},
    {"hurting with a period of 0", FALSE, 0.0f, FALSE, DMT_KILLER},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CKillerProperties *pkp = NewProperties(Vector3f(0, 0, 0));
    pkp->ep_bKillInstantly = c.bKillInstantly;
    pkp->ep_fDamagingPeriod = c.fPeriod;
    pkp->ep_bAbyss = c.bAbyss;
    CKillerEntity *pen = NewKiller(pkp);
    EXPECT_TRUE(pen->KillsInstantly());
    CKltPuppet *penCharacter = NewEntity<CKltPuppet>();
    CKltProp *penProp = NewEntity<CKltProp>();
    Touch(pen, NewHullOf(penCharacter));
    Touch(pen, NewHullOf(penProp));
    // Fatal on a mismatch, because the next line takes a reference to the first element.
    ASSERT_EQ(penCharacter->kp_admg.size(), 1u);
    const CDamage &dmg = penCharacter->kp_admg[0];
    EXPECT_EQ(dmg.dmg_slAmount, DMG_KILL_AMOUNT);
    EXPECT_EQ(dmg.dmg_eType, c.dmt);
    // A killing carries no direction, whereas damaging passes on the contact normal, as the next
    // test shows.
    EXPECT_EQ(dmg.dmg_vDirection, Vector3f(0, 0, 0));
    EXPECT_TRUE(dmg.dmg_idWeapon.IsEmpty());
    EXPECT_TRUE(penProp->kp_admg.empty());
    // The list of touchers serves the timers of the damaging mode; killing leaves it empty.
    EXPECT_TRUE(pen->en_atoTouchers.Count() == 0);
    pen->Delete();
    penCharacter->Delete();
    penProp->Delete();
  }
}

TEST_F(KillerTest, InDamagingModeEachToucherIsHurtOncePerPeriodOnItsOwnTimer) {
  CKillerProperties *pkp = NewProperties(Vector3f(0, 0, 0));
  pkp->ep_bKillInstantly = FALSE;
  pkp->ep_fDamagingPeriod = 1.0f;
  pkp->ep_slDamageAmount = 7;
  CKillerEntity *pen = NewKiller(pkp);
  CKltProp *penA = NewEntity<CKltProp>();
  CKltPuppet *penB = NewEntity<CKltPuppet>();
  CPrimitiveHull *phuA = NewHullOf(penA);
  CPrimitiveHull *phuB = NewHullOf(penB);
  // A stands inside from 10 s, B from 10.5 s; each touches every 0.25 s.
  std::vector<FLOAT> afHurtA, afHurtB;
  // Seventeen touches from 10 s to 14 s. Steps of 0.25 s are exact in binary floating point, so
  // the times can be compared for equality below.
  for (INDEX i = 0; i <= 16; i++) {
    const FLOAT fNow = 10.0f + 0.25f * (FLOAT)i;
    At(fNow);
    // Taken before the touches, so a grown count means that this very touch did the damage.
    const size_t ctA = penA->kp_admg.size(), ctB = penB->kp_admg.size();
    Touch(pen, phuA, Vector3f(1, 0, 0));
    if (fNow >= 10.5f) Touch(pen, phuB);
    if (penA->kp_admg.size() > ctA) afHurtA.push_back(fNow);
    if (penB->kp_admg.size() > ctB) afHurtB.push_back(fNow);
  }
  // A's first touch at 10 s only starts its timer, and the first damage comes a full period later,
  // at 11 s.
  EXPECT_EQ(afHurtA, (std::vector<FLOAT>{11.0f, 12.0f, 13.0f, 14.0f}));
  // B starts at 10.5 s and is hurt half a second after A each time; its next turn, 14.5 s, lies
  // past the end of the loop.
  EXPECT_EQ(afHurtB, (std::vector<FLOAT>{11.5f, 12.5f, 13.5f}));
  const CDamage &dmg = penA->kp_admg[0];
  EXPECT_EQ(dmg.dmg_slAmount, 7);
  EXPECT_EQ(dmg.dmg_eType, DMT_KILLER);
  EXPECT_EQ(dmg.dmg_henInflictor.Get(), pen);
  EXPECT_EQ(dmg.dmg_vHitPosition, Vector3f(1, 0, 0));
  // This is the normal that Touch puts in the contact, and the hit position above is the contact
  // point.
  EXPECT_EQ(dmg.dmg_vDirection, Vector3f(0, 1, 0));
  EXPECT_EQ(dmg.dmg_hasHitObject.Get(), phuA);
  // A toucher that went is dropped at the next damage; one that comes back
  // after a period is hurt at its first new touch.
  penB->Delete();
  At(20.0f);
  Touch(pen, phuA);
  // Four hits so far and one more now. The 6 s without a touch bring a single damage, not one for
  // each period missed.
  EXPECT_EQ(penA->kp_admg.size(), 5u);
  // Only A is left, as B was deleted before this touch.
  EXPECT_EQ(pen->en_atoTouchers.Count(), 1);
  // The boot forgets the touchers.
  pen->OnBoot();
  EXPECT_EQ(pen->en_atoTouchers.Count(), 0);
  Touch(pen, phuA);
  // After the boot this counts as a first touch again: it starts a new timer and does no damage,
  // so the count stays at 5.
  EXPECT_EQ(penA->kp_admg.size(), 5u);
  pen->Delete();
  penA->Delete();
}

TEST_F(KillerTest, AKillerOnAPartThatIsABodyRidesOnItAndOnAnyOtherPartStays) {
  CKltParent *penParent = NewEntity<CKltParent>();
  penParent->kp_pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  penParent->kp_pbo->as_penOwner = penParent;
  penParent->kp_pbo->Activate();
  penParent->kp_pre = new (mdTypeOf<CPrimitiveRenderable>()) CPrimitiveRenderable;
  penParent->kp_pre->as_penOwner = penParent;
  penParent->kp_pre->Activate();
  klt_apas.push_back(penParent->kp_pbo);
  klt_apas.push_back(penParent->kp_pre);
  // No killer is made from these properties; they only lead from the killer's parent link to the
  // live parent entity.
  CKillerProperties *pkpParent = NewProperties(Vector3f(0, 0, 0));
  pkpParent->ep_penEntity = penParent;
  for (const char *strPart : {"Lid", "Door"}) {
    SCOPED_TRACE(strPart);
    const BOOL bBody = IDENT(strPart) == IDENT("Lid");
    // The round before left both parts at x = 40, so they go back to the origin before the next
    // killer is attached.
    penParent->kp_pbo->SetAbsolutePlacement(QuatVect::Identity());
    penParent->kp_pre->SetAbsolutePlacement(QuatVect::Identity());
    CKillerProperties *pkp = NewProperties(Vector3f(3, 1, 2));
    pkp->ep_pepParent = pkpParent;
    pkp->ep_idParentPart = IDENT(strPart);
    CKillerEntity *pen = NewKiller(pkp);
    EXPECT_EQ(pen->en_idParentPart, IDENT(strPart));
    // On a part that is no body the killer keeps no parent at all, though the part's name is still
    // stored.
    EXPECT_EQ(pen->en_henParent.Get(), bBody ? penParent : nullptr);
    EXPECT_EQ(pen->en_hhu.Get()->hu_pboBody, bBody ? penParent->kp_pbo : nullptr);
    // Both parts are moved in either round, so the part's kind alone decides whether the killer
    // follows.
    penParent->kp_pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(40, 0, 0)));
    penParent->kp_pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(40, 0, 0)));
    // Riding adds the body's move to the killer's own place: 3 + 40 = 43 along x, with y and z
    // unchanged.
    const Vector3f vExpected = bBody ? Vector3f(43, 1, 2) : Vector3f(3, 1, 2);
    EXPECT_NEAR(Length(pen->GetPlacement().v - vExpected), 0.0f, 1e-4f);
    EXPECT_NEAR(Length(pen->en_hhu.Get()->GetAbsolutePlacement().v - vExpected), 0.0f, 1e-4f);
    pkp->ep_pepParent = nullptr;
    pen->Delete();
  }
  pkpParent->ep_penEntity = nullptr;
  // The parent's aspects outlive the killers that rode on them.
  EXPECT_EQ(penParent->kp_pbo->as_pasFirstChild, nullptr);
  penParent->Delete();
}

TEST_F(KillerTest, WithoutItsShapeTheKillerLogsAnInvalidPlacement) {
  CKillerEntity *pen = NewKiller(NewProperties(Vector3f(5, 0, 0)));
  EXPECT_NEAR(Length(pen->GetPlacement().v - Vector3f(5, 0, 0)), 0.0f, 1e-5f);
  CPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  // The handle is emptied and the shape deleted while the killer itself lives on, which leaves
  // GetPlacement without its source.
  pen->en_hre = nullptr;
  pre->DeleteSubtree();
  {
    CLogLines ll(LL_INFO);
    // Starts away from the origin, so the zero vector checked below proves that the call wrote a
    // result and did not leave the argument untouched.
    QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
    pen->GetPlacement(qv);
    EXPECT_TRUE(ll.Has("Killer entity returns invalid placement\n"));
    EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
  }
  pen->Delete();
}

TEST_F(KillerTest, UnusableValuesReadFromFilesTakeSafeOnes) {
  // Forgets repairs reported earlier, so the counts of warnings below do not depend on which tests
  // ran before.
  gmForgetValueRepairReports();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CKillerProperties *pkp = NewProperties(Vector3f(0, 0, 0));
  pkp->ep_pdPrimitive = CPrimitiveDesc((PrimitiveType)9, fNaN, 3.0f, std::numeric_limits<FLOAT>::infinity());
  pkp->ep_fDamagingPeriod = fNaN;
  {
    CLogLines ll(LL_WARNING);
    pkp->mdPostRead();
    // The type and two of the sizes are bad, yet the member is reported once as a whole.
    EXPECT_EQ(ll.Count(LL_WARNING, "Member ep_pdPrimitive of CKillerProperties"), 1);
    EXPECT_EQ(ll.Count(LL_WARNING, "Member ep_fDamagingPeriod of CKillerProperties"), 1);
  }
  EXPECT_EQ(pkp->ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 1.0f, 3.0f, 1.0f));
  // The NaN period becomes 1 and not 0, since a period of 0 would turn a hurting killer into one
  // that kills at once.
  EXPECT_EQ(pkp->ep_fDamagingPeriod, 1.0f);
  gmForgetValueRepairReports();
}

}  // namespace
