// The entity base classes: construction, names, spawn-flag filtering,
// deletion on the network roles, damage and its push, destruction of
// children, usage messages and the script-callable forms reached by name.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/GlobalGameParams.h"
#include "Game/Instance/ProjectInstance.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Shared by all targets, since the order of destruction across several entities is what matters.
// SetUp empties it so that no names carry over from an earlier test.
std::vector<std::string> ent_astrDestroyed;  // names, in order of OnDestroy

// A game entity that records what reaches it and has one body aspect.
class CEntityTestTarget : public SBaseEntity {
public:
  Vector3f ett_vAngularVelocity = Vector3f(-1, -1, -1);
  // Copies of the damage as it arrived, after any preprocessing.
  std::vector<CDamage> ett_admgReceived;
  BOOL ett_bDestroyed = FALSE;
  ULONG ett_ulManipulation = 0;
  ENetBehavior ett_nebBehavior = NEB_NONE;
  CBody *ett_pbdMain = nullptr;  // owned

  ~CEntityTestTarget() override { obDeleteObject(ett_pbdMain); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEntityTestTarget>(); }
  void SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { ett_vAngularVelocity = Vector3f(fX, fY, fZ); }
  void OnReceiveDamage(CDamage &dmg) override { ett_admgReceived.push_back(dmg); }
  // Sets the flag that IsDestroyed reports, which is how a later Destroy knows that the entity is
  // already done. The object itself stays alive until Delete.
  void OnDestroy(INDEX) override {
    ent_astrDestroyed.push_back(en_strName.ConstData());
    ett_bDestroyed = TRUE;
  }
  BOOL IsDestroyed(void) const override { return ett_bDestroyed; }
  ULONG GetManipulationFlags(void) const override { return ett_ulManipulation; }
  ENetBehavior GetNetBehavior(void) const override { return ett_nebBehavior; }
  // The name is ignored: any identifier gives the one body, or null before AddBody. That is why
  // the tests can ask GetParent with an empty name.
  CAspect *GetAspect(const IDENT &) override { return ett_pbdMain; }
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override {
    if (ett_pbdMain != nullptr) caAspects.Add(ett_pbdMain);
  }

  // Gives the entity its body, hung below the parent's body when one is given.
  void AddBody(CEntityTestTarget *penParent = nullptr) {
    // The parent must have its own body by now, because the link between the entities exists only
    // through their bodies. Build a chain from the top down.
    ett_pbdMain = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    // The owner is what leads from a body back to its entity when parents and children are looked
    // up.
    ett_pbdMain->as_penOwner = this;
    if (penParent != nullptr) ett_pbdMain->SetParent(penParent->ett_pbdMain);
  }
};

// A hull without a shape: the tests need only its place in the tree and
// its body.
class CEntityTestHull : public CHull {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEntityTestHull>(); }
  // With no shape to measure, the box shrinks to the single point where the hull is placed.
  void GetAbsoluteBox(Box3f &box) const override { box = Box3f(as_qvAbsPlacement.v, as_qvAbsPlacement.v); }
  BOOL TestRay(CCollisionRayCaster &) override { return FALSE; }
  void RenderDebug(void) override {}
};

constexpr SDeclRecord _adrEntityTest[] = {
  mdStruct<CEntityTestTarget>("CEntityTestTarget").Base("SBaseEntity"),
  mdStruct<CEntityTestHull>("CEntityTestHull").Base("CHull"),
};
MD_DECLARE_BLOCK("EntityTest", "EntityTest", _adrEntityTest);

// Records the entities the network is told about.
class CEntityTestNetwork : public CNetworkInterface {
public:
  // Chooses the role: client when set, server otherwise, and never local.
  BOOL etn_bClient = FALSE;
  INDEX etn_ctDeleted = 0;
  BOOL IsClient(void) const override { return etn_bClient; }
  BOOL IsServer(void) const override { return !etn_bClient; }
  BOOL IsLocal(void) const override { return FALSE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  // Counts only handles that still resolve, so a deletion announced after the entity is gone would
  // not be counted.
  void OnEntityDeleted(const Handle<CEntity> &hen) override { etn_ctDeleted += hen.Get() != nullptr ? 1 : 0; }
  void AddTemplate(CEntity *) override {}
};

class EntityTest : public ::testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore("Engine");
    // The game module is declared before the test's own, whose target derives from SBaseEntity, a
    // type that refers to an entity declared there.
    if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
    if (modFindModule("EntityTest") == nullptr) mdDeclareModule("EntityTest");
    ent_astrDestroyed.clear();
  }

  // The caller has to Delete the result. The entity joins no world here and keeps the ID of an
  // entity that did not come from one.
  static CEntityTestTarget *NewTarget(const char *strName = "") {
    CEntityTestTarget *pen = new (mdTypeOf<CEntityTestTarget>()) CEntityTestTarget;
    pen->en_strName = strName;
    return pen;
  }
  // Calls a script-callable function of the entity by name.
  static CVariant Call(CEntity *pen, const char *strFunction, const std::vector<CVariant> &avntArguments) {
    CStaticStackArray<CVariant> avnt;
    for (const CVariant &vnt : avntArguments) avnt.Push() = vnt;
    CExceptionContext ec;
    // The arguments go by name through the reflection, so this takes the script-callable form of a
    // function, which can differ from the C++ method of the same name in its arguments and units.
    CVariant vntResult = vmGenericFunctionCall(ec, CMetaPointer(pen->mdGetDataType(), pen), strFunction, &avnt, TRUE);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    return vntResult;
  }
};

}  // namespace

TEST_F(EntityTest, NewBaseEntityDefaultsAndName) {
  CBaseEntity *pen = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
  // All bits set means that no ID has been given. In the spawn flags the same value means the
  // opposite of empty: the entity is allowed in every difficulty and game type.
  EXPECT_EQ(pen->en_ulEntityID, 0xFFFFFFFFUL);
  EXPECT_EQ(pen->en_ulTemplateID, 0xFFFFFFFFUL);
  EXPECT_EQ(pen->en_ulSpawnFlags, 0xFFFFFFFFUL);
  EXPECT_EQ(pen->en_ulBaseFlags, 0UL);
  EXPECT_EQ(pen->en_ulFlags, 0UL);
  EXPECT_TRUE(pen->en_strName.IsEmpty());
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  EXPECT_EQ(pen->GetNetworkPriority(), 2.0f);
  EXPECT_FALSE(pen->IsReplicationParent());
  // The name, directly and through the reflection: the type's name until
  // the entity has one of its own.
  EXPECT_STREQ(pen->mdGetName(), "CBaseEntity");
  EXPECT_STREQ(mdGetValueDisplayName(mdTypeOf<CBaseEntity>(), pen), "CBaseEntity");
  pen->en_strName = "Door";
  EXPECT_STREQ(mdGetValueDisplayName(mdTypeOf<CBaseEntity>(), pen), "Door");
  Box3f box;
  pen->GetBoundingBox(box);
  // Without a model to measure, the base answers with a box of one unit to each side of the
  // origin.
  EXPECT_EQ(box, Box3f(-1, -1, -1, 1, 1, 1));
  // The handle is taken while the entity lives and must read null once it is deleted. The other
  // tests use the same way to see whether an entity survived a call, as the raw pointer can't
  // tell.
  const Handle<CBaseEntity> hen(pen);
  pen->Delete();
  EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(EntityTest, SpawnFilterDeletesEntitiesOfInactiveDifficultiesOrGameTypes) {
  struct SCase {
    ULONG ulSpawnFlags;
    BOOL bKept;
  } aCases[] = {
    {0x00010002UL, FALSE},  // single player, easy only
    {0x00030006UL, TRUE},
    {0xFFFFFFFFUL, TRUE},
    {0x00020004UL, FALSE},  // normal, cooperative only
  };
  // The running game as the current application object, kept from making
  // its own (empty) simulation and world current.
  class CEtSpawnGame : public CProjectInstance {
  public:
    BOOL Activate(void) override { return TRUE; }
    BOOL Deactivate(void) override { return TRUE; }
  } game;
  // The low half holds difficulties and the high half game types, and an entity needs a common bit
  // in both. 0x00010002 shares only 0x00010000 with this value and goes; 0x00020004 shares only
  // 0x00000004 and goes; 0x00030006 shares 0x00010004 and stays.
  game.pi_ulActiveSpawnFlags = 0x00010004UL;  // single player, normal
  appSetCurrentState(&game);
  for (const SCase &c : aCases) {
    CEntityTestTarget *pen = NewTarget();
    pen->en_ulSpawnFlags = c.ulSpawnFlags;
    // CheckSpawnFlags may delete the entity, so from here on it is reached only through the
    // handle.
    const Handle<CEntity> hen(pen);
    pen->CheckSpawnFlags();
    EXPECT_EQ(hen.Get() != nullptr, (bool)c.bKept) << std::hex << c.ulSpawnFlags;
    if (hen.Get() != nullptr) hen.Get()->Delete();
  }
  // Without a current state nothing is filtered.
  appSetCurrentState(nullptr);
  CEntityTestTarget *pen = NewTarget();
  pen->en_ulSpawnFlags = 0x00010002UL;
  const Handle<CEntity> hen(pen);
  pen->CheckSpawnFlags();
  ASSERT_NE(hen.Get(), nullptr);
  pen->Delete();
}

TEST_F(EntityTest, LinkSpawnFlagsMustNotBeMoreRestrictive) {
  CEntityTestTarget *penWide = NewTarget(), *penNarrow = NewTarget();
  // The wide entity exists in both difficulties 0x2 and 0x4, the narrow one only in 0x2. With 0x4
  // active, a link from wide to narrow would point to an entity that was filtered out; the other
  // direction can't fail that way.
  penWide->en_ulSpawnFlags = 0x00010006UL;
  penWide->en_ulEntityID = 4;
  penNarrow->en_ulSpawnFlags = 0x00010002UL;
  penNarrow->en_ulEntityID = 9;
  CBaseProperties *pbpWide = new (mdTypeOf<CBaseProperties>()) CBaseProperties;
  CBaseProperties *pbpNarrow = new (mdTypeOf<CBaseProperties>()) CBaseProperties;
  pbpWide->ep_penEntity = penWide;
  pbpNarrow->ep_penEntity = penNarrow;
  CLogLines ll(LL_ERROR);
  // The caller stores what is returned as its new link, so null clears it. The IDs set above
  // appear in the message.
  EXPECT_EQ(penWide->CheckLinkSpawnFlags(pbpNarrow), nullptr);
  EXPECT_TRUE(ll.Has("CEntityTestTarget (ID = 4) links to CEntityTestTarget (ID = 9) which has more restrictive "
                     "spawn flags. Clearing the link!\n"));
  EXPECT_EQ(penNarrow->CheckLinkSpawnFlags(pbpWide), penWide);
  EXPECT_EQ(penNarrow->CheckLinkSpawnFlags(nullptr), nullptr);
  pbpNarrow->ep_penEntity = nullptr;
  EXPECT_EQ(penWide->CheckLinkSpawnFlags(pbpNarrow), nullptr);
  // Still only the first message: an empty link and properties without an entity give null
  // silently.
  EXPECT_EQ(ll.Lines().size(), 1u);
  // Both properties let go of their entities before anything is deleted, so no deletion meets a
  // pointer to the other side.
  pbpWide->ep_penEntity = nullptr;
  obDeleteObject(pbpWide);
  obDeleteObject(pbpNarrow);
  penWide->Delete();
  penNarrow->Delete();
}

TEST_F(EntityTest, DeleteWarnsOnlyForUnauthorisedClientDeletionOfDynamicEntities) {
  struct SCase {
    BOOL bClient;
    ENetBehavior neb;
    ULONG ulFlags;
    BOOL bAuthorized;
    // The warning needs a client, a dynamic entity, no permission flag on the entity and no
    // general authorisation. The first row meets all four, and each later row changes exactly one
    // of them.
    BOOL bWarning;
    INDEX ctAnnounced;
  } aCases[] = {
    {TRUE, NEB_DYNAMIC, 0, FALSE, TRUE, 0},
    {TRUE, NEB_DYNAMIC, ENF_ALLOW_CLIENT_DELETE, FALSE, FALSE, 0},
    {TRUE, NEB_DYNAMIC, 0, TRUE, FALSE, 0},
    {TRUE, NEB_STATIC, 0, FALSE, FALSE, 0},
    {FALSE, NEB_DYNAMIC, 0, FALSE, FALSE, 1},  // the server tells its peers
  };
  for (const SCase &c : aCases) {
    CEntityTestNetwork etn;
    etn.etn_bClient = c.bClient;
    // The interface is a local of this loop pass, so it is taken out again before the pass ends.
    netSetNetworkInterface(&etn);
    // Global state, not a property of the entity. It is reset below so that neither the next case
    // nor another test inherits it.
    enSetAuthorizedClientDeletion(c.bAuthorized);
    CEntityTestTarget *pen = NewTarget();
    pen->en_ulEntityID = 12;
    pen->ett_nebBehavior = c.neb;
    pen->en_ulFlags = c.ulFlags;
    const Handle<CEntity> hen(pen);
    CLogLines ll(LL_WARNING);
    pen->Delete();
    // The deletion goes through in every case; the roles decide only about the warning and the
    // announcement.
    EXPECT_EQ(hen.Get(), nullptr);
    EXPECT_EQ(ll.Has("Client is deleting a NEB_DYNAMIC entity 12 of type CEntityTestTarget.\n"), (bool)c.bWarning);
    EXPECT_EQ(etn.etn_ctDeleted, c.ctAnnounced);
    enSetAuthorizedClientDeletion(FALSE);
    netSetNetworkInterface(nullptr);
  }
}

// A world going away on a client takes the server's replicas with it: that
// is no deletion of the client's own, and the sanction ends with the world.
TEST_F(EntityTest, DeletingAClientsWorldDeletesItsDynamicEntitiesWithoutWarning) {
  CEntityTestNetwork etn;
  etn.etn_bClient = TRUE;
  netSetNetworkInterface(&etn);
  CWorld *pwoPrevious = wldGetCurrentWorld();
  Ptr<CWorld> pwo = new (mdTypeOf<CWorld>()) CWorld;
  // The world is current only while the entity is added, since wldAddEntity takes no world as an
  // argument.
  wldSetCurrentWorld(pwo.Get(), FALSE);
  CEntityTestTarget *pen = NewTarget();
  pen->en_ulEntityID = 12;
  pen->ett_nebBehavior = NEB_DYNAMIC;
  wldAddEntity(pen);
  const Handle<CEntity> hen(pen);
  // The former world is put back first, so the one about to be deleted is not the current world at
  // that moment.
  wldSetCurrentWorld(pwoPrevious, FALSE);
  CLogLines ll(LL_WARNING);
  // Dropping the reference deletes the world and with it the entity, which is dynamic and would
  // draw the warning if it were deleted by itself on this client.
  pwo = nullptr;
  EXPECT_EQ(hen.Get(), nullptr);
  EXPECT_FALSE(ll.Has("Client is deleting a NEB_DYNAMIC entity 12 of type CEntityTestTarget.\n"));
  // The authorisation must not outlast the world, or later deletions by the client would pass
  // without a warning.
  EXPECT_FALSE(enIsAuthorizedClientDeletion());
  netSetNetworkInterface(nullptr);
}

TEST_F(EntityTest, SetAngularVelocityByNameTakesDegrees) {
  CEntityTestTarget *pen = NewTarget();
  // The script form takes one vector in degrees and hands three radian values to the virtual
  // method that the target overrides: 180 becomes pi and 90 becomes pi / 2.
  Call(pen, "SetAngularVelocity", {CVariant::FromVector3f(Vector3f(180, 0, 90))});
  EXPECT_FLOAT_EQ(pen->ett_vAngularVelocity.x, 3.1415927f);
  EXPECT_FLOAT_EQ(pen->ett_vAngularVelocity.y, 0.0f);
  EXPECT_FLOAT_EQ(pen->ett_vAngularVelocity.z, 3.1415927f / 2);
  pen->Delete();
}

TEST_F(EntityTest, DamageFunctionsGoStraightToOnReceiveDamage) {
  CEntityTestTarget *pen = NewTarget();
  struct SCase {
    const char *strType;
    // Types are found by their display names without regard to case, so "Shock WAVE" matches. The
    // enumerator's spelling DMT_BULLET is not such a name, and neither is the empty string.
    BOOL bFound;
  } aCases[] = {{"bullet", TRUE}, {"BULLET", TRUE}, {"Shock WAVE", TRUE}, {"DMT_BULLET", FALSE}, {"", FALSE}};
  for (const SCase &c : aCases) {
    pen->ett_admgReceived.clear();
    CLogLines ll(LL_ERROR);
    pen->InflictDamageOfType(c.strType, 7);
    // An unknown type delivers no damage at all, instead of damage of a default type.
    ASSERT_EQ(pen->ett_admgReceived.size(), c.bFound ? 1u : 0u) << c.strType;
    if (c.bFound) {
      EXPECT_EQ(pen->ett_admgReceived[0].dmg_slAmount, 7);
      EXPECT_NE(pen->ett_admgReceived[0].dmg_eType, DMT_NONE);
    } else {
      EXPECT_TRUE(ll.Has(std::string("macInflictDamageOfType() error. Uknown damage type: \"") + c.strType + "\"\n"));
    }
  }
  pen->ett_admgReceived.clear();
  Call(pen, "InflictDamageOfType", {CVariant::FromString("Bullet"), CVariant::FromIndex(3)});
  // The script form is called with the amount alone. It fills in DMT_IMPACT as the type and
  // returns 1, while the direct InflictDamage below leaves the type at DMT_NONE.
  const CVariant vnt = Call(pen, "InflictDamage_EDT", {CVariant::FromIndex(5)});
  pen->InflictDamage(2);
  ASSERT_EQ(pen->ett_admgReceived.size(), 3u);
  EXPECT_EQ(pen->ett_admgReceived[0].dmg_eType, DMT_BULLET);
  EXPECT_EQ(pen->ett_admgReceived[1].dmg_eType, DMT_IMPACT);
  EXPECT_EQ(pen->ett_admgReceived[1].dmg_slAmount, 5);
  EXPECT_EQ(GetVariantInt(vnt), 1);
  EXPECT_EQ(pen->ett_admgReceived[2].dmg_eType, DMT_NONE);
  // Damage inflicted this way has no direction, which by the rules of PreprocessDamage means that
  // it pushes nothing.
  for (const CDamage &dmg : pen->ett_admgReceived) EXPECT_EQ(dmg.dmg_vDirection, Vector3f(0, 0, 0));
  pen->Delete();
}

TEST_F(EntityTest, PreprocessDamagePushesTheHitBody) {
  CGlobalGameParams ggp;
  ggp.ggp_fDamageToKineticEnergyConversionFactor = 2.0f;
  // A level push first; the lift comes below.
  ggp.ggp_fDamageKineticEnergyUpRatio = 0.0f;
  // The global points to the local object, so later changes to ggp take effect at once, and it has
  // to be reset before the test ends.
  ggpSetGlobalGameParams(&ggp);
  CEntityTestTarget *pen = NewTarget();
  pen->AddBody();
  CHull *phu = new (mdTypeOf<CEntityTestHull>()) CEntityTestHull;
  phu->SetBody(pen->ett_pbdMain);
  // This hull never gets a body. It serves the case of a hit object that leads to nothing that
  // could be pushed.
  CHull *phuLoose = new (mdTypeOf<CEntityTestHull>()) CEntityTestHull;

  // A hit at (1, 0, 0) straight along -Z: 2 x 5 x 1 (bullets push fully).
  CDamage dmg;
  // The length of 3 must not matter: the direction is normalised, so the push is 10 and not 30.
  dmg.dmg_vDirection = Vector3f(0, 0, -3);
  dmg.dmg_vHitPosition = Vector3f(1, 0, 0);
  dmg.dmg_slAmount = 5;
  dmg.dmg_eType = DMT_BULLET;
  dmg.dmg_hasHitObject = Handle<CAspect>(phu);
  // The full path: the damage is preprocessed, which pushes the body, and then reaches
  // OnReceiveDamage once.
  pen->ReceiveDamage(dmg);
  EXPECT_EQ(pen->ett_admgReceived.size(), 1u);
  CBody *pbd = pen->ett_pbdMain;
  // The impulse acts at once on a body of mass 1 and unit inertia.
  EXPECT_NEAR(pbd->bo_vVelocity.z, -10.0f, 1e-5f);
  // The hit is one unit off the centre, so the impulse also turns the body: (1, 0, 0) x (0, 0,
  // -10) = (0, 10, 0).
  EXPECT_NEAR(pbd->bo_vAngVelocity.y, 10.0f, 1e-5f);

  // With the up ratio the push is lifted: (1, 0, 0) + (0, 1, 0) normalised.
  ggp.ggp_fDamageKineticEnergyUpRatio = 1.0f;
  // Pushes add to the velocity, so it is cleared before each new measurement.
  pbd->bo_vVelocity = Vector3f(0, 0, 0);
  dmg.dmg_vDirection = Vector3f(1, 0, 0);
  // The hit object may be the body itself as well as a hull attached to it.
  dmg.dmg_hasHitObject = Handle<CAspect>(pbd);
  pen->PreprocessDamage(dmg);
  // The lifted direction is (1, 1, 0) divided by the root of 2, so the push of 10 splits into
  // about 7.07 along each axis and keeps its total size.
  EXPECT_NEAR(pbd->bo_vVelocity.x, 10.0f / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(pbd->bo_vVelocity.y, 10.0f / std::sqrt(2.0f), 1e-4f);

  // Nothing is pushed without amount, direction, hit object or body.
  struct SCase {
    SLONG slAmount;
    Vector3f vDirection;
    CAspect *pasHit;
  } aCases[] = {
    {0, Vector3f(1, 0, 0), pbd},
    {5, Vector3f(0, 0, 0), pbd},
    {5, Vector3f(1, 0, 0), nullptr},
    {5, Vector3f(1, 0, 0), phuLoose},
  };
  // Each row lacks one thing that a push needs and has the others, so each condition is tested by
  // itself.
  for (const SCase &c : aCases) {
    pbd->bo_vVelocity = Vector3f(0, 0, 0);
    CDamage dmgCase;
    dmgCase.dmg_slAmount = c.slAmount;
    dmgCase.dmg_vDirection = c.vDirection;
    dmgCase.dmg_hasHitObject = Handle<CAspect>(c.pasHit);
    pen->PreprocessDamage(dmgCase);
    EXPECT_EQ(pbd->bo_vVelocity, Vector3f(0, 0, 0));
  }
  ggpSetGlobalGameParams(nullptr);
  // The hull refers to the body that the entity owns, so it goes before the entity.
  obDeleteObject(phu);
  obDeleteObject(phuLoose);
  pen->Delete();
}

TEST_F(EntityTest, DestroyTakesChildrenFirstAndStopsAtDestroyedEntities) {
  CEntityTestTarget *penParent = NewTarget("parent");
  CEntityTestTarget *penChild = NewTarget("child");
  CEntityTestTarget *penGrandChild = NewTarget("grandchild");
  penParent->AddBody();
  penChild->AddBody(penParent);
  penGrandChild->AddBody(penChild);

  CDynamicContainer<CBaseEntity> cenChildren;
  // Only direct children are collected: the grandchild hangs below the child's body and is not in
  // the list.
  penParent->CollectChildEntities(cenChildren);
  ASSERT_EQ(cenChildren.Count(), 1);
  EXPECT_EQ(cenChildren[0], penChild);
  EXPECT_EQ(penChild->GetParent(IDENT()).Get(), penParent);
  // By name the parent comes back as a meta handle inside the variant, not as a plain pointer.
  EXPECT_EQ(Call(penGrandChild, "GetParent", {CVariant::FromString("")}).GetMetaHandle().GetObject(), penChild);
  EXPECT_EQ(penParent->GetParent(IDENT()).Get(), nullptr);

  // Already destroyed: not even the children are touched.
  penParent->ett_bDestroyed = TRUE;
  penParent->Destroy(1);
  EXPECT_TRUE(ent_astrDestroyed.empty());
  penParent->ett_bDestroyed = FALSE;
  // Each entity first destroys its children and only then itself, so the deepest one is recorded
  // first.
  penParent->DestroySelf();
  EXPECT_EQ(ent_astrDestroyed, (std::vector<std::string>{"grandchild", "child", "parent"}));
  EXPECT_EQ(GetVariantInt(Call(penParent, "IsDestroyed", {})), 1);

  // Destroying only marked the entities. They still exist as objects and have to be deleted here,
  // from the bottom of the chain up.
  penGrandChild->Delete();
  penChild->Delete();
  penParent->Delete();
}

TEST_F(EntityTest, DeleteRuntimeChildrenKeepsChildrenFromTheWorld) {
  CEntityTestTarget *penParent = NewTarget();
  CEntityTestTarget *penRuntime = NewTarget();
  CEntityTestTarget *penLoaded = NewTarget();
  // The ID is the only difference between the two children. An entity with one counts as loaded
  // with the world, while the runtime child keeps the 0xFFFFFFFF of a new entity.
  penLoaded->en_ulEntityID = 3;
  penParent->AddBody();
  penRuntime->AddBody(penParent);
  penLoaded->AddBody(penParent);
  const Handle<CEntity> henRuntime(penRuntime), henLoaded(penLoaded);
  penParent->DeleteRuntimeChildren();
  EXPECT_EQ(henRuntime.Get(), nullptr);
  EXPECT_EQ(henLoaded.Get(), penLoaded);
  // The survivor's body still hangs below the parent's, so the child is deleted first.
  penLoaded->Delete();
  penParent->Delete();
}

// The usage query keeps the use and analyse bits and drops the rest; the
// tool and carrying notifications of the base do nothing.
TEST_F(EntityTest, UsageFlagsKeepTheUseAndAnalyseBits) {
  const struct {
    ULONG ulManipulation;
    ULONG ulUsage;
  } aCases[] = {
    {0, 0},
    {OMF_DISABLE_CENTERING, 0},
    {OMF_CAN_BE_USED | OMF_DISABLE_CENTERING, OMF_CAN_BE_USED},
    {OMF_MASK_USABLE, 0x0B},
    {OMF_CAN_BE_ANALYZED | OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT, 0x30},
    {0xFFFFFFFFUL, 0x3B},
  };
  CEntityTestTarget *pen = NewTarget();
  for (const auto &c : aCases) {
    pen->ett_ulManipulation = c.ulManipulation;
    // With all bits set the result is 0x3B, which is 0x0B of the use bits joined with 0x30 of the
    // analyse bits. Bit 0x04 lies between them and is dropped.
    EXPECT_EQ(pen->GetUsageFlags(), c.ulUsage) << c.ulManipulation;
    // The unfiltered query passes on every bit, including those that the usage query drops.
    EXPECT_EQ(pen->GetObjectManipulationFlags(), c.ulManipulation);
  }
  pen->ett_ulManipulation = OMF_CAN_BE_TAKEN;
  pen->OnPickedAsTool();
  pen->OnReleasedAsTool();
  pen->OnTaken();
  pen->OnThrown();
  // Had a notification changed the flags or destroyed the entity, it would show in these two
  // checks.
  EXPECT_EQ(pen->GetUsageFlags(), OMF_CAN_BE_TAKEN);
  EXPECT_FALSE(pen->IsDestroyed());
  pen->Delete();
}

TEST_F(EntityTest, UsageMessageFollowsManipulationFlags) {
  struct SCase {
    ULONG ulFlags;
    // A message needs the show flag together with use or take. When both are possible, use wins.
    const char *strMessage;
  } aCases[] = {
    {0, ""},
    {OMF_CAN_BE_USED, ""},
    {OMF_SHOW_MESSAGE, ""},
    {OMF_SHOW_MESSAGE | OMF_CAN_BE_USED | OMF_CAN_BE_TAKEN, "Press {plcmdUse} to use"},
    {OMF_SHOW_MESSAGE | OMF_CAN_BE_TAKEN, "Press {plcmdUse} to take"},
  };
  CEntityTestTarget *pen = NewTarget();
  for (const SCase &c : aCases) {
    pen->ett_ulManipulation = c.ulFlags;
    // The old text must be gone even when there is no message, so the method has to clear the
    // string instead of leaving it untouched.
    CString strMessage = "old";
    pen->GetUsageMessage(strMessage);
    EXPECT_STREQ(strMessage, c.strMessage) << c.ulFlags;
  }
  pen->Delete();
}
