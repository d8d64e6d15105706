#pragma once
// A puppet's synchronised state read from outside bytes, as a peer may send
// any, and applied on a network client, for the fuzz entry point and the
// test that runs it. Each round of bytes gives the net flags, the server's
// state, the mechanism's name, the velocity trigger, the net placement and
// velocity and the desired tools; whatever arrives, the desired tools stay
// within the two received, each in its own place.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Player/Fuzz/PlayerProfileDataFuzzing.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Network/NetworkState.h"
#include <cstring>

// The bytes' next four as a float, any bits.
inline FLOAT pupFuzzFloat(CPlayerFuzzBytes &pfb) {
  const ULONG ul = (ULONG)pfb.Index();
  FLOAT f;
  std::memcpy(&f, &ul, sizeof(f));
  return f;
}

inline Vector3f pupFuzzVector(CPlayerFuzzBytes &pfb) {
  const FLOAT fX = pupFuzzFloat(pfb);
  const FLOAT fY = pupFuzzFloat(pfb);
  return Vector3f(fX, fY, pupFuzzFloat(pfb));
}

// The client's network role for the scope.
class CPuppetFuzzClientScope {
public:
  CPuppetFuzzClientScope(void) : pfc_nsBefore(netGetState()) {
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bConnectedClient = TRUE;
    ns.ns_iLocalClient = 1;
    netSetState(ns);
  }
  ~CPuppetFuzzClientScope() { netSetState(pfc_nsBefore); }
  CPuppetFuzzClientScope(const CPuppetFuzzClientScope &) = delete;
  CPuppetFuzzClientScope &operator=(const CPuppetFuzzClientScope &) = delete;

private:
  SNetworkState pfc_nsBefore;
};

inline void pupFuzzReceivedState(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPuppetFuzzClientScope pfc;
  CPuppetProperties *ppp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  ppp->ep_pmcInstanceModel = pfw.pfw_pmcBox;
  ppp->ep_pppPuppetParams = pfw.pfw_pppParams;
  CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  wldAddEntity(pen);
  pen->OnCreate(ppp);
  pen->OnUpdateProperties(ppp);
  pen->OnBoot();
  const Ptr<CCharacterTool> apctTools[2] = {Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool),
                                            Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool)};

  CPlayerFuzzBytes pfb(pubData, ctBytes);
  for (INDEX iRound = 0; iRound < 64 && pfb.Remaining(); iRound++) {
    pen->en_pnfLastStepNetFlags = pen->en_pnfNetFlags;
    pen->en_pnfNetFlags = (ULONG)pfb.Index();
    // The reader delivers only the states there are.
    pen->en_psServerState = (PuppetState)(pfb.Byte() % (LPS_SPIKES_DEATH + 1));
    pen->en_idCurrentMechanism = IDENT(pfb.Text());
    pen->en_ulCurrentMechanismFlags = (ULONG)pfb.Index();
    pen->en_ctClientVelocitySyncTrigger = pfb.Byte();
    pen->en_vNetPosition = pupFuzzVector(pfb);
    pen->en_vNetMechVelocity = pupFuzzVector(pfb);
    pen->en_fNetHeading = pupFuzzFloat(pfb);
    const UBYTE ubTools = pfb.Byte();
    pen->en_pctFirstDesiredTool = (ubTools & 1) ? apctTools[0] : Ptr<CCharacterTool>();
    pen->en_pctSecondDesiredTool = (ubTools & 2) ? apctTools[1] : Ptr<CCharacterTool>();
    pen->en_henPickedEntityOfFirstDesiredTool = (ubTools & 4) ? pen : nullptr;
    pen->en_henPickedEntityOfSecondDesiredTool = (ubTools & 8) ? pen : nullptr;
    pen->en_bSetFirstDesiredToolImmediatelly = (ubTools & 16) != 0;
    pen->en_bSetSecondDesiredToolImmediatelly = (ubTools & 32) != 0;
    pen->ApplyReceivedState(0);

    const INDEX ctTools = pen->en_adctDesiredCharacterTools.Count();
    // A dying or exploded puppet may stop before the tools and keep the last list.
    FUZZ_CHECK(ctTools <= 2);
    for (INDEX i = 0; i < ctTools; i++) FUZZ_CHECK(pen->en_adctDesiredCharacterTools[i].dct_pctTool.Get() == apctTools[i].Get());
    const FLOAT fHeadingError = pen->en_fClientHeadingError;
    FUZZ_CHECK(fHeadingError != fHeadingError || (fHeadingError >= -MTH_PI - 1e-3f && fHeadingError <= MTH_PI + 1e-3f));
  }
  pen->en_pctFirstDesiredTool = nullptr;
  pen->en_pctSecondDesiredTool = nullptr;
  pen->en_adctDesiredCharacterTools.Clear();
  pen->OnShutDown();
  pen->Delete();
  obDeleteObject(ppp);
}
