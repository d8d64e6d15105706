#pragma once
// Melee attacks and run-over blasts read from outside bytes, for the fuzz
// entry point and the test that runs it: the bytes are a parameter file.
// In the test world of the puppet's life a striker with the skeleton model
// (blows land at bone "Arm") stands among three targets: its foe, a legged
// puppet and a static wall that takes no damage. It starts every melee
// attack and deals each of its blasts, then each blast of every run-over
// attack, and is deleted with the targets.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Tests/Puppet/Melee/MeleeSupport.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/SimulationTime.h"

// The parameters name types of the input module (the death's vibration).
inline void pupFuzzMeleeDeclareTypes(void) {
  pupFuzzDeclareTypes();
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
}

inline Ptr<CModelConfiguration> pupFuzzMeleeModel(void) {
  static Ptr<CModelConfiguration> *ppmc = nullptr;
  if (ppmc != nullptr) return *ppmc;
  pupFuzzDeclareTypes();
  ppmc = new Ptr<CModelConfiguration>(mltStrikerModel());
  return *ppmc;
}

// The bytes of parameters with the melee attack "Strike" (a blow at "Arm"
// and one at a missing attachment) and the run-over attack "Trample".
inline std::string pupFuzzMeleeSeed(void) {
  pupFuzzMeleeDeclareTypes();
  Ptr<CPuppetParams> ppp = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  mltAddAttacks(*ppp);
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPuppetParams>(), ppp.Get());
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// Runs the bytes; how many blast events the striker dealt, -1 when the
// bytes hold no parameters.
inline INDEX pupFuzzMelee(const uint8_t *pubData, size_t ctBytes) {
  pupFuzzMeleeDeclareTypes();
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  Ptr<CPuppetParams> ppp = filFuzzReadObject<CPuppetParams>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (ppp.Get() == nullptr) return -1;

  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  psd->Activate();
  CSimulation *psim = pfw.pfw_psim;
  psim->sim_fLastTickLength = 0.05f;
  std::vector<CPuppetProperties *> apprp;
  const auto NewPuppet = [&](CPuppetEntity *pen, const Vector3f &vPosition, const Ptr<CPuppetParams> &pppOwn) {
    CPuppetProperties *pprp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
    pprp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
    pprp->ep_pmcInstanceModel = pupFuzzMeleeModel();
    pprp->ep_pppPuppetParams = pppOwn;
    apprp.push_back(pprp);
    wldAddEntity(pen);
    pen->OnCreate(pprp);
    pen->OnBoot();
    return pen;
  };
  CPuppetEntity *penFoe = NewPuppet(new (mdTypeOf<CPuppetEntity>()) CPuppetEntity, Vector3f(0, 0.5f, -1.2f),
                                    pfw.pfw_pppParams);
  CPuppetEntity *penLegged = NewPuppet(new (mdTypeOf<CLeggedPuppetEntity>()) CLeggedPuppetEntity,
                                       Vector3f(1.2f, 0.5f, 0), pfw.pfw_pppParams);
  CPuppetEntity *pen = NewPuppet(new (mdTypeOf<CPuppetEntity>()) CPuppetEntity, Vector3f(0, 0, 0), ppp);
  SBaseEntity *penWall = new (mdTypeOf<SBaseEntity>()) SBaseEntity;
  wldAddEntity(penWall);
  CPrimitiveHull *phuWall = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuWall->SetShape(CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 0.2f));
  phuWall->SetCollisionType(CCollisionCategory("solid"));
  phuWall->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-1.2f, 1, 0)));
  phuWall->as_penOwner = penWall;
  phuWall->Activate();
  const Handle<CEntity> henThis(pen), henFoe(penFoe), henLegged(penLegged);
  pen->en_henLookTarget = penFoe;

  INDEX ctEvents = 0;
  // The lists are walked by index: a blow may not change them, but the
  // count is read afresh each time all the same.
  const CPuppetAttack &pa = ppp->pp_paPuppetAttack;
  for (INDEX iAttack = 0; iAttack < pa.pa_cmaMelee.Count() && henThis.Get() != nullptr; iAttack++) {
    pen->Melee(pa.pa_cmaMelee[iAttack].ma_idName);
    for (INDEX iBlast = 0; iBlast < pa.pa_cmaMelee[iAttack].sp_cmbMeleeBlasts.Count(); iBlast++) {
      pen->OnMeleeDamageAnimEvent(pa.pa_cmaMelee[iAttack].sp_cmbMeleeBlasts[iBlast].mb_idBlast);
      ctEvents++;
      if (henThis.Get() == nullptr) break;
    }
  }
  for (INDEX iAttack = 0; iAttack < pa.pa_crofRunOverFoe.Count() && henThis.Get() != nullptr; iAttack++) {
    pen->SetState(PS_RUN_OVER_FOE);
    pen->en_idCurrentAttackID = pa.pa_crofRunOverFoe[iAttack].rof_idName;
    for (INDEX iBlast = 0; iBlast < pa.pa_crofRunOverFoe[iAttack].rof_cmbMeleeBlasts.Count(); iBlast++) {
      pen->OnMeleeDamageAnimEvent(pa.pa_crofRunOverFoe[iAttack].rof_cmbMeleeBlasts[iBlast].mb_idBlast);
      ctEvents++;
      if (henThis.Get() == nullptr) break;
    }
  }
  // The attack's end and whatever the blows scheduled.
  for (INDEX i = 0; i < 20; i++) {
    psim->sim_tmCurrent = psim->sim_tmCurrent + simSecondsToTime(0.05);
    psd->Step();
  }
  phuWall->DeleteSubtree();
  for (const Handle<CEntity> &hen : {henThis, henFoe, henLegged}) {
    if (CEntity *penLeft = hen.Get()) penLeft->Delete();
  }
  penWall->Delete();
  psd->DeleteScheduledEntities();
  psd->Deactivate();
  for (CPuppetProperties *pprp : apprp) obDeleteObject(pprp);
  ppp = nullptr;
  return ctEvents;
}
