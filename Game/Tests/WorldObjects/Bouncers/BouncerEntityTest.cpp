// The jump pads: what a touch throws an entity with (the direction, the
// shares of its own velocity, the cap), the pause before the same entity
// is thrown again, the hull that scripts switch and clients follow, and
// the first-episode pad that throws only legged characters.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Game/WorldObjects/Bouncers/BouncerEntity.h"
#include "Game/WorldObjects/Bouncers/VQ1BouncerEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/EntityClass.h"
#include <cmath>
#include <limits>
#include <vector>

namespace {

// An entity with a velocity of its own that notes how often it was thrown.
class CBncTarget : public SBaseEntity {
public:
  // Changes after construction only through SetLinearVelocity, so a test that reads a new value
  // here after a touch knows the throw went all the way through the base class's Launch.
  Vector3f bt_vVelocity = Vector3f(0, 0, 0);
  INDEX bt_ctLaunches = 0;
  // Lets the entity report the type declared below rather than its base's; the same type is what
  // NewTarget allocates with.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBncTarget>(); }
  void GetLinearVelocity(Vector3f &v) override { v = bt_vVelocity; }
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { bt_vVelocity = Vector3f(fX, fY, fZ); }
  // Counts first, then leaves the work to SBaseEntity, which works out the velocity and hands it
  // back through SetLinearVelocity. Without the forwarding the count would still rise but
  // bt_vVelocity would stay as it came in.
  void Launch(const Vector3f &v, FLOAT fTime, FLOAT fFactor, FLOAT fMultiplier, BOOL bAirControl) override {
    bt_ctLaunches++;
    SBaseEntity::Launch(v, fTime, fFactor, fMultiplier, bAirControl);
  }
};
constexpr SDeclRecord _adrBouncerEntityTest[] = {
  mdStruct<CBncTarget>("CBncTarget").Base("SBaseEntity"),
};
// Only makes the block known under its name; SetUp declares it as a module, and until then
// CBncTarget has no type to be allocated with.
MD_DECLARE_BLOCK("BouncerEntityTest", "BouncerEntityTest", _adrBouncerEntityTest);

class Bouncers : public EntityCommandsFixture {
protected:
  CEntityClass *bnc_pecPad = nullptr;
  CEntityClass *bnc_pecVQ1 = nullptr;
  // Targets and characters the tests allocate themselves, deleted in TearDown. Pads made through
  // their properties are not entered here.
  std::vector<CEntity *> bnc_apenOwn;
  std::vector<CPrimitiveHull *> bnc_aphuOwn;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // SetUp runs before each test while declared modules outlast a test, so the block is declared
    // only when it is not found yet.
    if (modFindModule("BouncerEntityTest") == nullptr) mdDeclareModule("BouncerEntityTest");
    bnc_pecPad = RegisterClass("CBouncerEntity", "CBouncerProperties", 0x18017);
    bnc_pecVQ1 = RegisterClass("CVQ1BouncerEntity", "CVQ1BouncerProperties", 0x29002);
  }
  void TearDown(void) override {
    // Hulls go before entities because each hull points at its owner through as_penOwner. Both
    // must be gone before the base fixture takes its own things down.
    for (CPrimitiveHull *phu : bnc_aphuOwn) phu->DeleteSubtree();
    for (CEntity *pen : bnc_apenOwn) pen->Delete();
    EntityCommandsFixture::TearDown();
  }
  CBouncerProperties *NewPadProperties(void) {
    return static_cast<CBouncerProperties *>(bnc_pecPad->CreateProperties());
  }
  // Takes the properties after the test has changed them, since creating the entity already reads
  // settings such as the automatic activation. The new entity is picked up from ep_penEntity; the
  // result is null when there is none or it is no CBouncerEntity, so it has to be checked before
  // use where that is in question.
  static CBouncerEntity *Place(CBouncerProperties *pbp) {
    pbp->CEntityProperties::CreateEntity();
    return dynamic_cast<CBouncerEntity *>(pbp->ep_penEntity);
  }
  CBncTarget *NewTarget(const Vector3f &vVelocity) {
    CBncTarget *pen = new (mdTypeOf<CBncTarget>()) CBncTarget;
    pen->bt_vVelocity = vVelocity;
    bnc_apenOwn.push_back(pen);
    return pen;
  }
  // The touch of a hull owned by the entity.
  void Touch(CEntity *penPad, CEntity *penOther) {
    // Each touch gets a hull of its own, kept until TearDown. The pad learns who touched it from
    // the hull's owner, and no other member of the notification is filled in, so a pad that starts
    // reading more of it needs more set here.
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = penOther;
    bnc_aphuOwn.push_back(phu);
    SContactNotification cn;
    cn.cn_phuOther = phu;
    penPad->OnTouch(cn);
  }
  static void ExpectNear(const Vector3f &vGot, const Vector3f &vWanted) {
    // The tolerance absorbs the rounding of directions built from angles, where a component meant
    // to be 0 may come out slightly off.
    EXPECT_NEAR(vGot.x, vWanted.x, 1e-3f);
    EXPECT_NEAR(vGot.y, vWanted.y, 1e-3f);
    EXPECT_NEAR(vGot.z, vWanted.z, 1e-3f);
  }
};

}  // namespace

TEST_F(Bouncers, WithTheDefaultsEveryEntityLeavesAtTheSpeedAlongTheTiltedDirection) {
  CBouncerEntity *pen = Place(NewPadProperties());
  ASSERT_NE(pen, nullptr);
  EXPECT_NE(pen->en_hhu.Get(), nullptr);  // auto activated
  // Sine and cosine of the default 45 degree tilt: a speed of 15 splits into about 10.61 up and
  // 10.61 towards negative z.
  const FLOAT fHalf = std::sqrt(0.5f);
  const Vector3f avIncoming[] = {Vector3f(0, 0, 0), Vector3f(0, -20, 0), Vector3f(5, 3, -7), Vector3f(-100, 0, 40)};
  for (const Vector3f &v : avIncoming) {
    // A new target for each velocity, because time stands still in this loop and the pad would not
    // throw the same entity twice in a row.
    CBncTarget *penTarget = NewTarget(v);
    Touch(pen, penTarget);
    ExpectNear(penTarget->bt_vVelocity, Vector3f(0, 15 * fHalf, -15 * fHalf));
  }
}

// The exit speed along the direction is the pad's speed plus the reversed incoming part times the
// normal multiplier; the part across is scaled by the parallel one. With 0.5 and 0, an incoming
// (3, -10, 0) gives 15 + 0.5 * 10 = 20 upwards and loses its 3 sideways.
TEST_F(Bouncers, TheMultipliersReflectTheAlongPartAndKeepTheAcrossPart) {
  struct SCase {
    FLOAT fNormal, fParallel;
    Vector3f vIncoming, vExit;
  };
  // A flat pad throwing straight up at 15.
  const SCase acs[] = {
    {1, 1, Vector3f(0, -10, 0), Vector3f(0, 25, 0)},
    {1, 1, Vector3f(3, -10, 0), Vector3f(3, 25, 0)},
    {0, 1, Vector3f(3, -10, 0), Vector3f(3, 15, 0)},
    {0.5f, 0, Vector3f(3, -10, 0), Vector3f(0, 20, 0)},
  };
  for (const SCase &c : acs) {
    CBouncerProperties *pbp = NewPadProperties();
    // 90 degrees turns the direction straight up, so y is the along part and x the across part,
    // and the expected numbers can be read off without trigonometry.
    pbp->ep_fRelP = 90.0f;
    pbp->ep_fNormalComponentMultiplier = c.fNormal;
    pbp->ep_fParallelComponentMultiplier = c.fParallel;
    CBouncerEntity *pen = Place(pbp);
    CBncTarget *penTarget = NewTarget(c.vIncoming);
    Touch(pen, penTarget);
    ExpectNear(penTarget->bt_vVelocity, c.vExit);
  }
}

// The pad remembers just the last entity it threw, not a list, so the pause holds for that one
// alone.
TEST_F(Bouncers, TheSameEntityWithinATenthOfASecondIsThrownOnce) {
  CBouncerEntity *pen = Place(NewPadProperties());
  CBncTarget *penA = NewTarget(Vector3f(0, 0, 0));
  CBncTarget *penB = NewTarget(Vector3f(0, 0, 0));
  StepTo(Now() + atsSeconds(1.0));
  Touch(pen, penA);
  StepTo(Now() + atsSeconds(0.05));
  // Only 0.05 seconds after the first throw, so the count must stay at 1.
  Touch(pen, penA);
  EXPECT_EQ(penA->bt_ctLaunches, 1);
  // Another entity is thrown at once, and then the first one again.
  Touch(pen, penB);
  EXPECT_EQ(penB->bt_ctLaunches, 1);
  // Still the same moment, but B has taken A's place as the last thrown, so A's earlier throw no
  // longer holds it back.
  Touch(pen, penA);
  EXPECT_EQ(penA->bt_ctLaunches, 2);
  // An entity touching past the pause is thrown again.
  StepTo(Now() + atsSeconds(0.1));
  // Exactly 0.1 seconds after A's second throw: the end of the pause already counts as past it.
  Touch(pen, penA);
  EXPECT_EQ(penA->bt_ctLaunches, 3);
}

TEST_F(Bouncers, AnExitSpeedAboveTheCapIsCutKeepingItsDirection) {
  CBouncerProperties *pbp = NewPadProperties();
  // Above the default cap of 200, which this test leaves alone. The whole vector is shortened, so
  // both components become about 141.4 rather than each being cut at 200.
  pbp->ep_fBounceSpeed = 300.0f;
  CBouncerEntity *pen = Place(pbp);
  CBncTarget *penTarget = NewTarget(Vector3f(0, 0, 0));
  Touch(pen, penTarget);
  const FLOAT fHalf = std::sqrt(0.5f);
  ExpectNear(penTarget->bt_vVelocity, Vector3f(0, 200 * fHalf, -200 * fHalf));
}

TEST_F(Bouncers, ScriptsSwitchTheHullAndClientsFollow) {
  CBouncerProperties *pbp = NewPadProperties();
  pbp->ep_bAutoActivated = FALSE;
  CBouncerEntity *pen = Place(pbp);
  // Created with the default settings, so unlike the first pad it starts with a hull; the first
  // pass of the loop below therefore has something to take away.
  CBouncerEntity *penTwin = Place(NewPadProperties());
  EXPECT_EQ(pen->en_hhu.Get(), nullptr);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  pen->Activate();
  ASSERT_NE(pen->en_hhu.Get(), nullptr);
  EXPECT_TRUE(pen->en_hhu.Get()->as_ulFlags & ASF_ACTIVE);
  pen->Deactivate();
  EXPECT_EQ(pen->en_hhu.Get(), nullptr);
  // The twin has its hull until the server's says otherwise.
  for (BOOL bActive : {FALSE, TRUE, FALSE}) {
    if (bActive) {
      pen->Activate();
    } else {
      pen->Deactivate();
    }
    // The order matters: the server's pad first brings its sent members up to date, then they are
    // copied, and only ApplyReceivedState turns the copied value into a hull made or removed on
    // the twin.
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    penTwin->ApplyReceivedState(0);
    EXPECT_EQ(penTwin->en_hhu.Get() != nullptr, bActive);
  }
  // Booting follows the setting and forgets the last thrown.
  pen->en_henLastBounced = penTwin;
  pen->OnBoot();
  EXPECT_EQ(pen->en_hhu.Get(), nullptr);
  EXPECT_EQ(pen->en_henLastBounced.Get(), nullptr);
}

TEST_F(Bouncers, NumbersThatAreNotFiniteTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CBouncerProperties *pbp = NewPadProperties();
  pbp->ep_fRelP = fNaN;
  pbp->ep_fBounceSpeed = fInf;
  pbp->ep_fMaxExitSpeed = -fInf;
  pbp->ep_fNormalComponentMultiplier = fNaN;
  // Only the height and the type are spoiled. The other sizes still hold their defaults, so the
  // whole primitive can be compared with the default box.
  pbp->ep_pdPrimitive.pd_fSizeY = fNaN;
  pbp->ep_pdPrimitive.pd_prtType = (PrimitiveType)77;
  // Called by hand, as no file is read here; the repair happens in this step and not when the
  // members are assigned. Infinities of either sign go back to the default instead of being
  // clamped, so a cap of minus infinity becomes 200.
  pbp->mdPostRead();
  EXPECT_EQ(pbp->ep_fRelP, 45.0f);
  EXPECT_EQ(pbp->ep_fBounceSpeed, 15.0f);
  EXPECT_EQ(pbp->ep_fMaxExitSpeed, 200.0f);
  EXPECT_EQ(pbp->ep_fNormalComponentMultiplier, 0.0f);
  EXPECT_EQ(pbp->ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 2.0f, 0.1f, 2.0f));

  CVQ1BouncerProperties *pvbp = static_cast<CVQ1BouncerProperties *>(bnc_pecVQ1->CreateProperties());
  pvbp->ep_fSpeed = fNaN;
  // Just one component of the direction is bad; its default of 90 points the pad straight up.
  pvbp->ep_vDirectionHPB.y = fInf;
  pvbp->mdPostRead();
  EXPECT_EQ(pvbp->ep_fSpeed, 20.0f);
  EXPECT_EQ(pvbp->ep_vDirectionHPB.y, 90.0f);
}

TEST_F(Bouncers, AFirstEpisodeBouncerThrowsOnlyLeggedCharactersThatDidNotJustJump) {
  CVQ1BouncerProperties *pvbp = static_cast<CVQ1BouncerProperties *>(bnc_pecVQ1->CreateProperties());
  pvbp->ep_fControlTime = 3.0f;
  pvbp->CEntityProperties::CreateEntity();
  CVQ1BouncerEntity *pen = dynamic_cast<CVQ1BouncerEntity *>(pvbp->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  // Without a model it made an empty one, and straight up is its direction.
  EXPECT_NE(pvbp->ep_pmcModel.Get(), nullptr);
  EXPECT_NE(pen->en_pmch, nullptr);
  EXPECT_NEAR(pen->en_vDirection.y, 1.0f, 1e-6f);

  CLeggedPuppetEntity *penLegged = new (mdTypeOf<CLeggedPuppetEntity>()) CLeggedPuppetEntity;
  bnc_apenOwn.push_back(penLegged);
  // A character has no launch counter, so the time of its last jump serves as the sign: a throw
  // sets it to the current time, and a refused one leaves it as it was.
  penLegged->en_tmLastJump = Now() - atsSeconds(0.05);
  Touch(pen, penLegged);
  EXPECT_EQ(penLegged->en_tmLastJump, Now() - atsSeconds(0.05));  // jumped just now
  // The limit itself is enough: a jump exactly 0.1 seconds old no longer keeps the character from
  // being thrown.
  penLegged->en_tmLastJump = Now() - atsSeconds(0.1);
  Touch(pen, penLegged);
  EXPECT_EQ(penLegged->en_tmLastJump, Now());
  // Comes from ep_fControlTime set above, while the factor of 0.5 is the pad's default.
  EXPECT_EQ(penLegged->en_fAirControlTime, 3.0f);
  EXPECT_EQ(penLegged->en_fAirControlFactor, 0.5f);
  EXPECT_TRUE(penLegged->en_bUsesAirControl);
  // Anything else (a prop, say) is not thrown.
  CBncTarget *penOther = NewTarget(Vector3f(1, 2, 3));
  Touch(pen, penOther);
  EXPECT_EQ(penOther->bt_ctLaunches, 0);
}

// The incoming speed along the direction never adds to the throw here: falling at 10 still leaves
// at 20, where a pad of the other class with a normal multiplier of 1 would add the 10.
TEST_F(Bouncers, AFirstEpisodeBouncerReplacesThePartAlongItsDirection) {
  struct SCase {
    BOOL bEntrySpeed;
    Vector3f vIncoming, vExit;
  };
  // Straight up at 20: the defaults keep the across part, a pad without
  // entry speed drops it.
  const SCase acs[] = {
    {TRUE, Vector3f(4, -10, 2), Vector3f(4, 20, 2)},
    {FALSE, Vector3f(4, -10, 2), Vector3f(0, 20, 0)},
  };
  for (const SCase &c : acs) {
    CVQ1BouncerProperties *pvbp = static_cast<CVQ1BouncerProperties *>(bnc_pecVQ1->CreateProperties());
    pvbp->ep_bEntrySpeed = c.bEntrySpeed;
    pvbp->CEntityProperties::CreateEntity();
    CVQ1BouncerEntity *pen = dynamic_cast<CVQ1BouncerEntity *>(pvbp->ep_penEntity);
    ASSERT_NE(pen, nullptr);
    // Asks for the velocity directly, because a touch by a plain target would not be thrown by
    // this pad.
    ExpectNear(pen->GetExitVelocity(c.vIncoming), c.vExit);
  }
}

TEST_F(Bouncers, AWorldFileKeepsBothPadsWithTheirShapes) {
  CWorldFileRoundTrip wfr(ecf_pwo);
  CBouncerProperties *pbp = new (mdTypeOf<CBouncerProperties>()) CBouncerProperties;
  wfr.AddEntity<CBouncerEntity>(pbp, 11);
  CVQ1BouncerProperties *pvbp = new (mdTypeOf<CVQ1BouncerProperties>()) CVQ1BouncerProperties;
  wfr.AddEntity<CVQ1BouncerEntity>(pvbp, 12);
  // Entities have to be added before this and looked up after it, so that what FindEntity returns
  // comes from the file.
  ASSERT_NE(wfr.ReadBack(), nullptr);
  CBouncerEntity *pen = wfr.FindEntity<CBouncerEntity>();
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  ASSERT_NE(pen->en_hhu.Get(), nullptr);
  // The hull hangs under the renderable, so the read pad must have restored the link between them
  // and not only the two objects.
  EXPECT_EQ(pen->en_hhu.Get()->as_pasParent, pen->en_hre.Get());
  EXPECT_EQ(pen->en_hhu.Get()->hu_pdPrimitive, CPrimitiveDesc(PRT_BOX, 2.0f, 0.1f, 2.0f));
  EXPECT_NE(pen->en_hre1.Get(), nullptr);
  CVQ1BouncerEntity *penVQ1 = wfr.FindEntity<CVQ1BouncerEntity>();
  ASSERT_NE(penVQ1, nullptr);
  EXPECT_NE(penVQ1->en_pre, nullptr);
  ASSERT_NE(penVQ1->en_pmch, nullptr);
  // Even the empty model made for a pad without one yields a mechanism with a single part.
  EXPECT_EQ(penVQ1->en_pmch->GetPartCount(), 1);
}
