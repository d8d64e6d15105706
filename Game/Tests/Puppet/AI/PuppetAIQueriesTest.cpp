// The placement entity on the machines of a game, the puppets gathered in
// range and the closest living puppet, the aim queries, the look target and
// drive set by scripts, and the script names of AI control.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Puppet/AI/PuppetsInRange.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include <algorithm>
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Network/NetFunctionCaller.h"

namespace {

// PuppetWithHull adds its hull to paf_aphuHulls in the order of the calls, so a test can find a
// hull by counting the hulls made before it. Entities turns the handles into plain pointers, so
// that one EXPECT_EQ compares the whole list with its order.
class PuppetAIQueries : public PuppetAIFixture {
protected:
  // A puppet with one hull at its position.
  CAicPuppet *PuppetWithHull(const Vector3f &v) {
    CAicPuppet *pen = NewPuppet(0, v);
    AddHull(pen, v);
    return pen;
  }
  static std::vector<CEntity *> Entities(const CEntityArray &aen) {
    std::vector<CEntity *> apen;
    for (INDEX i = 0; i < aen.Count(); i++) apen.push_back(aen[i].Get());
    return apen;
  }
};

}  // namespace

TEST_F(PuppetAIQueries, AClientTakesThePlacementEntityOnlyFromTheServer) {
  SNetworkState nsAuthority;
  nsAuthority.ns_bInterface = TRUE;
  nsAuthority.ns_bAuthority = TRUE;
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  // bReceived marks a call that is being executed on arrival from the network, and bRemoteForm
  // picks SetPlacementEntityRemote over SetPlacementEntity. The client refuses both forms unless
  // the call was received, while the authority sets the entity with no such condition.
  struct {
    const char *strCase;
    const SNetworkState *pns;
    BOOL bReceived;
    BOOL bRemoteForm;
    BOOL bSets;
  } aCases[] = {
    {"authority", &nsAuthority, FALSE, FALSE, TRUE},
    {"local script on a client", &nsClient, FALSE, FALSE, FALSE},
    {"the server's call on a client", &nsClient, TRUE, FALSE, TRUE},
    {"remote form on a client", &nsClient, FALSE, TRUE, FALSE},
    {"received remote form on a client", &nsClient, TRUE, TRUE, TRUE},
  };
  // Each case has fresh puppets, so a refused call shows as a handle that is still null and not as
  // the value of the case before.
  for (const auto &c : aCases) {
    CAicPuppet *pen = NewPuppet(0);
    CAicPuppet *penPlacement = NewPuppet(0);
    netSetState(*c.pns);
    netGetFunctionCaller().nfc_bExecutingReceivedCall = c.bReceived;
    if (c.bRemoteForm) pen->SetPlacementEntityRemote(penPlacement);
    else pen->SetPlacementEntity(penPlacement);
    EXPECT_EQ(pen->en_henPlacementEntity.Get(), c.bSets ? penPlacement : nullptr) << c.strCase;
    // The flag holds for one call: it reads false afterwards even in the two cases that set it, so
    // a local call that follows is not mistaken for a received one.
    EXPECT_FALSE(netGetFunctionCaller().nfc_bExecutingReceivedCall) << c.strCase;
  }
}

TEST_F(PuppetAIQueries, TheServerSendsThePlacementEntityAndLaunchesToItsClients) {
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  SNetworkState nsServer;
  nsServer.ns_bInterface = TRUE;
  nsServer.ns_bServer = TRUE;
  nsServer.ns_bAuthority = TRUE;
  netSetState(nsServer);
  CAicPuppet *pen = NewPuppet(0);
  CAicPuppet *penPlacement = NewPuppet(0);
  // On the server one call does two things: it sets the handle here, and it sends the remote form,
  // which a client takes when it arrives as a received call.
  pen->SetPlacementEntity(penPlacement);
  EXPECT_EQ(pen->en_henPlacementEntity.Get(), penPlacement);
  pen->DoLaunchOntoFoe(Vector3f(0, 5, -5));
  pen->DoLaunchOntoHidingSpot(Vector3f(0, 5, 5));
  // The names are compared in sending order. The placement goes out under the name of its remote
  // form, the launches under their own names.
  EXPECT_EQ(gn.gn_astrSent, (std::vector<std::string>{"SetPlacementEntityRemote", "DoLaunchOntoFoe", "DoLaunchOntoHidingSpot"}));
  // The network object is a local, so the global pointer to it is cleared before it goes out of
  // scope; TearDown runs only after that.
  netSetNetworkInterface(nullptr);
}

TEST_F(PuppetAIQueries, OfMoreThanSixPuppetsInRangeTheSixFarthestAreKept) {
  CAicPuppet *penCenter = PuppetWithHull(Vector3f(0, 0, 0));
  std::vector<CEntity *> apenNear;
  // In the order of distance: 1 m, 1.5 m, ... 4 m along x.
  for (INDEX i = 0; i < 7; i++) apenNear.push_back(PuppetWithHull(Vector3f(1.0f + 0.5f * i, 0, 0)));
  // Index 0 is the hull of the centre puppet, so index 1 belongs to the first near puppet, the one
  // at 1 m.
  CPrimitiveHull *phuNearest = paf_aphuHulls[1];
  // Out of the box, and a hull that is no puppet's.
  PuppetWithHull(Vector3f(0, 0, 9));
  // The brain's hull lies about 1.4 m from the centre, well in range, so only the kind of its
  // owner can keep it out of the result.
  AddHull(NewPuppet(AIC_BRAIN)->GetBrain(), Vector3f(1, 0, 1));
  CEntityArray aen;
  jorrGetPuppetsInRange(penCenter, aen, Vector3f(0, 0, 0), 5.0f);
  // Going backwards and stopping one short gives 4 m, 3.5 m and so on down to 1.5 m: the farthest
  // comes first and the puppet at 1 m is dropped. The centre puppet is not in the list either,
  // though its own hull is in the box.
  EXPECT_EQ(Entities(aen), std::vector<CEntity *>(apenNear.rbegin(), apenNear.rend() - 1));
  // With six the order is the box query's; each puppet once, however many hulls.
  obDeleteObject(phuNearest);
  // TearDown deletes every hull still in this list, so one deleted by hand has to leave it or it
  // would be deleted twice.
  paf_aphuHulls.erase(paf_aphuHulls.begin() + 1);
  // Puppet 3 stands at 1 + 0.5 * 3 = 2.5 m, so this second hull lies right beside its first and
  // the box query meets the same owner twice.
  AddHull(apenNear[3], Vector3f(2.5f, 0, 0.3f));
  jorrGetPuppetsInRange(penCenter, aen, Vector3f(0, 0, 0), 5.0f);
  // The expected order is not written down but taken from the box query itself, over the same 5 m
  // to each side, and reduced to the first hull of each wanted puppet.
  CDynamicContainer<CHull> chuBox;
  wldFindHullsNearBox(chuBox, Box3f(Vector3f(-5, -5, -5), Vector3f(5, 5, 5)));
  std::vector<CEntity *> apenInBoxOrder;
  for (INDEX i = 0; i < chuBox.Count(); i++) {
    CEntity *pen = chuBox[i]->as_penOwner;
    // The search starts at the second near puppet because the first has lost its hull. Owners
    // outside this range, such as the centre puppet and the brain, are passed over.
    const BOOL bNear = std::find(apenNear.begin() + 1, apenNear.end(), pen) != apenNear.end();
    if (bNear && std::find(apenInBoxOrder.begin(), apenInBoxOrder.end(), pen) == apenInBoxOrder.end()) {
      apenInBoxOrder.push_back(pen);
    }
  }
  // Without this check two lists that are both too short could still compare equal.
  ASSERT_EQ(apenInBoxOrder.size(), 6u);
  EXPECT_EQ(Entities(aen), apenInBoxOrder);
  // Without a centre the list stays as it was.
  jorrGetPuppetsInRange(nullptr, aen, Vector3f(0, 0, 0), 5.0f);
  // These six are left from the call before; a query that emptied the list first would give 0.
  EXPECT_EQ(aen.Count(), 6);
}

TEST_F(PuppetAIQueries, TheClosestLivingPuppetMayBeTheEntityItselfButNoTemplate) {
  CAicPuppet *pen = NewPuppet(0, Vector3f(0, 0, 0));
  CAicPuppet *penNear = NewPuppet(0, Vector3f(1, 0, 0));
  // The puppet is at distance 0 from itself, so it wins over the one at 1 m as long as it is
  // alive.
  EXPECT_EQ(GetClosestLivingPuppet(pen, 1000.0f).Get(), pen);
  pen->en_pnfNetFlags &= ~PNF_ALIVE;
  EXPECT_EQ(GetClosestLivingPuppet(pen, 1000.0f).Get(), penNear);
  penNear->en_bMultiSpawnerTemplate = TRUE;
  EXPECT_EQ(GetClosestLivingPuppet(pen, 1000.0f).Get(), nullptr);
  penNear->en_bMultiSpawnerTemplate = FALSE;
  // With a spawner set, the puppet at 1 m is no longer found. The spawner is a living puppet too,
  // but it stands 50 m away and the range of 20 keeps it from being the answer.
  penNear->en_henSpawner = NewPuppet(0, Vector3f(50, 0, 0));
  EXPECT_EQ(GetClosestLivingPuppet(pen, 20.0f).Get(), nullptr);
}

TEST_F(PuppetAIQueries, OnlyEvilLivingVulnerablePuppetsAreAimable) {
  // Each refused case differs in one point from a case that is allowed. bParamsAutoAimable counts
  // only together with bWithParams; in the rows without parameters it is never used.
  struct {
    const char *strCase;
    EBrainAligment ba;
    BOOL bAlive, bInvulnerable, bParamsAutoAimable, bWithParams;
    BOOL bAimable;
  } aCases[] = {
    {"evil", BA_EVIL, TRUE, FALSE, TRUE, FALSE, TRUE},
    {"evil with parameters", BA_EVIL, TRUE, FALSE, TRUE, TRUE, TRUE},
    {"parameters forbid", BA_EVIL, TRUE, FALSE, FALSE, TRUE, FALSE},
    {"good", BA_GOOD, TRUE, FALSE, TRUE, FALSE, FALSE},
    {"dead", BA_EVIL, FALSE, FALSE, TRUE, FALSE, FALSE},
    {"invulnerable", BA_EVIL, TRUE, TRUE, TRUE, FALSE, FALSE},
  };
  for (const auto &c : aCases) {
    CAicPuppet *pen = NewPuppet(0);
    pen->en_baAlignment = c.ba;
    if (!c.bAlive) pen->en_pnfNetFlags &= ~PNF_ALIVE;
    pen->BeInvulnerable(c.bInvulnerable);
    if (c.bWithParams) {
      pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
      pen->en_pppPuppetParams->pp_pbpBody.pbp_bAutoAimable = c.bParamsAutoAimable;
    }
    // Both queries have to agree in every row, also where only the parameters forbid aiming.
    EXPECT_EQ(pen->IsAutoAimable(), c.bAimable) << c.strCase;
    EXPECT_EQ(pen->IsAimable(), c.bAimable) << c.strCase;
  }
}

TEST_F(PuppetAIQueries, ScriptsSetTheLookTargetTacticAndDrive) {
  CAicPuppet *pen = NewPuppet(0);
  CAicPuppet *penTarget = NewPuppet(0);
  pen->ScriptSetLookTarget(penTarget);
  EXPECT_EQ(pen->en_henLookTarget.Get(), penTarget);
  Handle<CEntity> henGone = NewPuppet(0);
  henGone->Delete();
  // The target is still penTarget here, so the null below shows that a handle to a deleted entity
  // clears the target and does not leave the old one standing.
  pen->ScriptSetLookTarget(henGone);
  EXPECT_EQ(pen->en_henLookTarget.Get(), nullptr);
  pen->SetTacticEntity(penTarget);
  EXPECT_EQ(pen->en_henDesiredTacticEntity.Get(), penTarget);
  pen->SetDriveSteerRatioAndLookDir(Vector3f(0.5f, 0, 1), Vector3f(1, 0, 0));
  EXPECT_EQ(pen->en_mtMoveType, MT_DRIVE_STEER_LOOK);
  EXPECT_EQ(pen->en_vDesiredTempoAbs, Vector3f(0.5f, 0, 1));
  EXPECT_EQ(pen->en_vDesiredLookDirEul.x, 1.0f);
  // A client's call for a puppet that is not its player's changes nothing.
  CAicPuppet *penOther = NewPuppet(0);
  // Both fields are global and stay set for the rest of the test; TearDown puts them back to FALSE
  // and -1.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  netGetFunctionCaller().nfc_iSenderClient = 3;
  CLogLines ll(LL_WARNING);
  penOther->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, 1), Vector3f(0, 0, 0));
  EXPECT_EQ(penOther->en_mtMoveType, MT_NONE);
  EXPECT_EQ(ll.Count(LL_WARNING, "SetDriveSteerRatioAndLookDir"), 1);
  EXPECT_EQ(pen->GetCharacterClass(), CString(""));
  // The class name is read from the ID at the time of the call, so the same puppet answers
  // differently once the ID is set.
  pen->en_idPuppet = IDENT("Kamikaze");
  EXPECT_EQ(pen->GetCharacterClass(), CString("Kamikaze"));
}

TEST_F(PuppetAIQueries, ScriptsReachEveryFunctionByItsNameWithItsNetworkFlags) {
  const ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
  struct {
    const char *strName;
    ULONG ulFlags;
  } aCases[] = {
    {"EnableAI", DTF_WORLDDATA}, {"DisableAI", DTF_WORLDDATA}, {"NotifyAIEnabled", DTF_WORLDDATA},
    {"NotifyIdle", DTF_WORLDDATA}, {"SetDefaultState", 0}, {"GetCharacterClass", DTF_WORLDDATA},
    {"GetFoe", DTF_WORLDDATA}, {"ForceFoe", DTF_WORLDDATA}, {"HuntFoe", DTF_WORLDDATA}, {"LoseFoe", DTF_WORLDDATA},
    {"DisablePlayerFoes", DTF_WORLDDATA}, {"DisableNonPlayerFoes", DTF_WORLDDATA},
    {"SetThreatSensitivity", DTF_WORLDDATA}, {"GetThreatSoundOrigin", DTF_WORLDDATA},
    {"SetTacticEntity", DTF_WORLDDATA}, {"SetPlacementEntity", DTF_WORLDDATA},
    {"SetPlacementEntityRemote", ulToClients}, {"DoLaunchOntoFoe", ulToClients},
    {"DoLaunchOntoHidingSpot", ulToClients}, {"ExecuteAIMoment", DTF_WORLDDATA}, {"SpawnSourceStopped", 0},
    {"OnSpawnSourcePrepareAnimationFinished", 0}, {"OnSpawnSourceAnimationFinished", 0},
    {"ManuallyReleaseSpawnee", 0}, {"SpaweeAnimationFinished", 0}, {"SetLookTarget", DTF_WORLDDATA},
    {"OnLookDirMatched", 0}, {"IsAimable", DTF_WORLDDATA}, {"IsAutoAimable", DTF_WORLDDATA},
    {"SetDriveSteerRatioAndLookDir", DTF_REMOTECALL},
  };
  // Other bits of dt_ulFlags are ignored, so a row with 0 says that none of these four is set, not
  // that the function has no flags at all.
  const ULONG ulMask = DTF_WORLDDATA | DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
  for (const auto &c : aCases) {
    CExceptionContext ec;
    // The record of CAicPuppet names only its base, so the functions have to be found by way of
    // CPuppetEntity.
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, c.strName, mdTypeOf<CAicPuppet>(), FALSE);
    // The pointer is used right below, so a missing name ends the test here instead of going on
    // with null.
    ASSERT_NE(pdg, nullptr) << c.strName;
    CDataType_Function *pdtf = vmGetFunctionType(pdg);
    ASSERT_NE(pdtf, nullptr) << c.strName;
    EXPECT_EQ(pdtf->dt_ulFlags & ulMask, c.ulFlags) << c.strName;
  }
}
