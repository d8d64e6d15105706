/*
 * Builds the setting in which the game information is tested. SetUp makes the world information,
 * starts the world at time zero and then creates the game information in it. Tests move the clock
 * with SetTime and fill slots with NewPlayer, which creates a puppet, attaches it with its brain
 * and places both. A test that needs a network installs the recording one itself, and TearDown
 * removes it.
 */
#pragma once
// For the tests of the game information: a world with a world information
// and a game information, players made in slots at given positions, and a
// network in a given role that notes the calls it sends.

#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <string>
#include <vector>

class CGitNetwork : public CNetworkInterface {
public:
  BOOL gn_bClient = FALSE;
  std::vector<std::string> gn_astrSent;
  std::vector<INDEX> gn_aiBoundSlots;
  BOOL IsClient(void) const override { return gn_bClient; }
  BOOL IsServer(void) const override { return !gn_bClient; }
  BOOL IsLocal(void) const override { return FALSE; }
  // Looks the function up by name in the class, so a call by a name the class lacks is not
  // silently accepted.
  CDeclaredGlobal *FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG) override {
    CExceptionContext ec;
    return vmLookUpFunction(ec, idFunction.GetName(), pdtClass, FALSE);
  }
  // Notes the name and delivers nothing: a call sent to a peer has no effect in the test's world.
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &idFunction, ULONG, BOOL) override {
    gn_astrSent.push_back(idFunction.GetName());
  }
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
  void SetControlledPuppet(INDEX iSlot, const Handle<CEntity> &) override { gn_aiBoundSlots.push_back(iSlot); }
};

class GameInfoFixture : public WorldInfoFixture {
protected:
  CWitWorldInfo *gi_pwie = nullptr;
  CGameInfoEntity *gi_pgie = nullptr;

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    gi_pwie = NewWorldInfo();
    gi_pwie->en_tmWorldStart = Time{0};
    gi_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
    wldAddEntity(gi_pgie);
    gi_pgie->OnCreate(nullptr);
  }
  void TearDown(void) override {
    // The tests keep their network as a local variable, which is gone by now, so the pointer must
    // be cleared before the base class tears the world down.
    netSetNetworkInterface(nullptr);
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    netGetFunctionCaller().nfc_iSenderClient = -1;
    WorldInfoFixture::TearDown();
  }
  // Time counts in units of 1/2^32 second: 1.5 seconds becomes 6442450944.
  void SetTime(FLOAT fSeconds) { ecf_game.ftg_tmNow = Time{(SQUAD)(fSeconds * 4294967296.0)}; }
  // A player puppet (with its brain) attached to the slot and standing at
  // the position; its brain stands there too.
  CPlayerPuppetEntity *NewPlayer(INDEX iSlot, const char *strName, const Vector3f &vPosition) {
    CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
    wldAddEntity(ppup);
    ppup->OnCreate(nullptr);
    ppup->en_strCurrentPlayerName = strName;
    CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
    // The brain is available because OnCreate ran before it was read. Placing comes last, so the
    // given position is the final one.
    gi_pgie->AttachPlayer(iSlot, pbr, ppup);
    Place(ppup, vPosition);
    return ppup;
  }
  static void Place(CPlayerPuppetEntity *ppup, const Vector3f &vPosition) {
    const QuatVect qv(Quaternion::Identity(), vPosition);
    ppup->SetPlacement(qv);
    if (CEntity *pbr = ppup->en_henBrain.Get()) pbr->SetPlacement(qv);
  }
  static Vector3f PositionOf(CEntity *pen) {
    QuatVect qv;
    pen->GetPlacement(qv);
    return qv.v;
  }
};
