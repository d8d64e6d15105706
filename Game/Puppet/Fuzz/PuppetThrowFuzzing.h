#pragma once
// A tool's launch ranges and a puppet's throw descriptions read from outside
// bytes, for the fuzz entry point and the test that runs it. The bytes are
// a 4-byte little-endian length, that many bytes of a ".ctl" tool file, and
// the rest a puppet parameter file. In the test world a puppet holding a
// second puppet as the tool throws it at a third, moving one, by the first
// description, then throws it again at random; the world steps after each
// throw.

#include "Game/Puppet/Fuzz/PuppetToolsFuzzing.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include <cmath>
#include <cstring>

// The seed: a tool with its launch ranges and parameters with one lob.
inline std::string pupFuzzThrowSeed(void) {
  pupFuzzDeclareTypes();
  Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  pct->ct_idDynamicID = IDENT("FuzzThrow");
  pct->ct_idLimb = IDENT("RightHand");
  pct->ct_lvLaunchVelocities.lv_bRelativeToAttachment = TRUE;
  Ptr<CPuppetParams> ppp = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  CThrowDescription &td = ppp->pp_atdThrowDescs.Push();
  td.td_idName = IDENT("Lob");
  static const Vector2f _av[2] = {Vector2f(0, 30), Vector2f(20, 10)};
  td.td_pgrPitchOverDist = grNewGraph<CLinearGraph>(_av, (INDEX)2);
  td.td_fMinThrowingVelocity = 2.0f;
  td.td_fMaxThrowingVelocity = 40.0f;
  std::string astr[2];
  const std::pair<CDataType *, void *> aObjects[2] = {{mdTypeOf<CCharacterTool>(), pct.Get()},
                                                      {mdTypeOf<CPuppetParams>(), ppp.Get()}};
  for (INDEX i = 0; i < 2; i++) {
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    mdWriteMetaDataFile_t(ec, strm, aObjects[i].first, aObjects[i].second);
    FUZZ_CHECK(!ec.HasException());
    astr[i] = fuzzStreamBytes(strm);
  }
  const uint32_t ulToolBytes = (uint32_t)astr[0].size();
  const uint8_t aub[4] = {(uint8_t)ulToolBytes, (uint8_t)(ulToolBytes >> 8), (uint8_t)(ulToolBytes >> 16),
                          (uint8_t)(ulToolBytes >> 24)};
  return std::string(reinterpret_cast<const char *>(aub), 4) + astr[0] + astr[1];
}

// Runs the bytes; FALSE when they hold no tool or no parameters.
inline BOOL pupFuzzThrow(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 4) return FALSE;
  const size_t ctTool = std::min<size_t>(ctBytes - 4, (size_t)pubData[0] | ((size_t)pubData[1] << 8) |
                                                          ((size_t)pubData[2] << 16) | ((size_t)pubData[3] << 24));
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  Ptr<CCharacterTool> pct = filFuzzReadObject<CCharacterTool>(pubData + 4, ctTool);
  Ptr<CPuppetParams> ppp = filFuzzReadObject<CPuppetParams>(pubData + 4 + ctTool, ctBytes - 4 - ctTool);
  resRunPendingResourceTasks();
  if (pct.Get() == nullptr || ppp.Get() == nullptr) return FALSE;

  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  psd->Activate();
  CPuppetProperties *aprp[3] = {};
  CPuppetEntity *penThrower = pupFuzzNewToolsPuppet(aprp[0], Vector3f(0, 0, 0));
  CPuppetEntity *penThrown = pupFuzzNewToolsPuppet(aprp[1], Vector3f(1, 0, 0));
  CPuppetEntity *penTarget = pupFuzzNewToolsPuppet(aprp[2], Vector3f(8, 3, -4));
  penThrower->en_pppPuppetParams = ppp;
  penTarget->SetLinearVelocity(3.0f, -2.0f, 1.0f);
  const IDENT idDescription = ppp->pp_atdThrowDescs.Count() > 0 ? ppp->pp_atdThrowDescs[0].td_idName : IDENT();
  CSimulation *psim = pfw.pfw_psim;
  psim->sim_fLastTickLength = 0.05f;
  for (CEntity *penAt : {(CEntity *)penTarget, (CEntity *)nullptr}) {
    CAttachedCharacterTool *pact = penThrower->AttachTool(pct.Get(), CTA_PICKED, penThrown);
    if (pact != nullptr) {
      pact->act_idThrowingDescription = idDescription;
      pact->act_henTargetEntity = penAt;
      if (penAt != nullptr) {
        const Vector3f v = penThrower->GetAimedThrowVelocity(*pact, penAt, penThrower->GetToolPlacement(pct.Get()));
        FUZZ_CHECK(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
      }
      penThrower->ReleaseTool(pct.Get());
      penThrower->DetachAllTools();
    }
    for (INDEX i = 0; i < 5; i++) {
      psim->sim_tmCurrent = psim->sim_tmCurrent + simSecondsToTime(0.05);
      psd->Step();
    }
  }
  penThrower->Delete();
  penThrown->Delete();
  penTarget->Delete();
  psd->DeleteScheduledEntities();
  psd->Deactivate();
  for (CPuppetProperties *pprp : aprp) obDeleteObject(pprp);
  pct = nullptr;
  ppp = nullptr;
  return TRUE;
}
