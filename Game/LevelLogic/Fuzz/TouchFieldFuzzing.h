#pragma once
// Level logic from outside bytes in the puppets' fuzz world with a test
// player: the player (a bare player puppet with one box hull of its own),
// 10 s of steps at 20 a second with a hook before each, and the touch
// field's run. Whatever the values, every step ends, a field that nobody
// touched for a second steps no more and holds nobody, and what the run
// made goes with it. Shared by the fuzz entry points of level logic and
// their tests: other kinds read their properties the same way and step
// with lgcFuzzSteps.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/LevelLogic/Logic/VQ1TouchFieldEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Events/EntityEventSender.h"
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX LGC_FUZZ_RATE = 20;
inline constexpr INDEX LGC_FUZZ_SECONDS = 10;

// The test player: made for the run and gone with it.
class CLgcFuzzPlayer {
public:
  CPlayerPuppetEntity *fp_ppup = nullptr;
  CPrimitiveHull *fp_phu = nullptr;

  CLgcFuzzPlayer() {
    // Only its class counts here: it needs no model, brain or game.
    fp_ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
    wldAddEntity(fp_ppup);
    fp_phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    fp_phu->SetShape(CPrimitiveDesc(PRT_BOX, 0.5f, 1.8f, 0.5f));
    fp_phu->SetCollisionType(CCollisionCategory("player"));
    fp_phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
    fp_phu->as_penOwner = fp_ppup;
    fp_phu->Activate();
  }
  ~CLgcFuzzPlayer() {
    fp_phu->DeleteSubtree();
    const Handle<CEntity> hen(fp_ppup);
    if (CEntity *pen = hen.Get()) pen->Delete();
  }
  CLgcFuzzPlayer(const CLgcFuzzPlayer &) = delete;
  CLgcFuzzPlayer &operator=(const CLgcFuzzPlayer &) = delete;
};

// The world's steps for 10 s; before step i (1 to 200) fBefore(i) runs.
template<class F> void lgcFuzzSteps(F fBefore) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CSimulation *psim = pfw.pfw_psim;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  const Time tmStart = psim->sim_tmCurrent;
  for (INDEX iStep = 1; iStep <= LGC_FUZZ_SECONDS * LGC_FUZZ_RATE; iStep++) {
    psim->sim_fLastTickLength = 1.0f / (FLOAT)LGC_FUZZ_RATE;
    psim->sim_tmCurrent = tmStart + timFromTicks(iStep, LGC_FUZZ_RATE);
    timSetCurrentTime(psim->sim_tmCurrent);
    fBefore(iStep);
    psd->Step();
    psd->DeleteScheduledEntities();
  }
}

// A contact of the field with the hull as the physics reports one: asked
// first, told when the answer asks for it.
inline void tfzFuzzContact(CVQ1TouchFieldEntity *pen, CHull *phuOther) {
  SContactNotification cn;
  cn.cn_phuOther = phuOther;
  if (pen->en_pmch != nullptr && pen->en_pmch->GetPartCount() > 0) {
    cn.cn_phuThis = dynamic_cast<CHull *>(pen->en_pmch->GetPartAspect(0));
  }
  if (pen->OnContact(cn, HCF_NOTIFY | HCF_PASS) & HCF_NOTIFY) pen->OnTouch(cn);
}

// Runs the bytes: two fields from the properties, each the other's enter
// and exit target, touched by the player, by a hull of no entity and by
// each other's hull in turns for 9 s, switched off and on meanwhile, then
// left alone for the last second. FALSE when the bytes hold no touch-field
// properties.
inline BOOL tfzFuzzTouchField(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CVQ1TouchFieldProperties *ptfp = filFuzzReadObject<CVQ1TouchFieldProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (ptfp == nullptr) return FALSE;
  // Links from outside bytes name nothing of this world.
  ptfp->ep_hepEnter = nullptr;
  ptfp->ep_hepExit = nullptr;
  ptfp->ep_hepChapter = nullptr;
  CLgcFuzzPlayer fp;
  CPrimitiveHull *phuLoose = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuLoose->SetShape(CPrimitiveDesc(PRT_BOX, 1, 1, 1));
  phuLoose->Activate();
  Handle<CVQ1TouchFieldEntity> ahen[2];
  for (Handle<CVQ1TouchFieldEntity> &hen : ahen) {
    CVQ1TouchFieldEntity *pen = new (mdTypeOf<CVQ1TouchFieldEntity>()) CVQ1TouchFieldEntity;
    wldAddEntity(pen);
    pen->OnCreate(ptfp);
    pen->OnUpdateProperties(ptfp);
    pen->OnBoot();
    hen = pen;
  }
  for (INDEX i = 0; i < 2; i++) {
    ahen[i]->en_henEnter = ahen[1 - i].Get();
    ahen[i]->en_henExit = ahen[1 - i].Get();
  }
  const INDEX ctTouchSteps = (LGC_FUZZ_SECONDS - 1) * LGC_FUZZ_RATE;
  lgcFuzzSteps([&](INDEX iStep) {
    if (iStep > ctTouchSteps) return;
    for (INDEX i = 0; i < 2; i++) {
      CVQ1TouchFieldEntity *pen = ahen[i].Get();
      if (pen == nullptr) continue;
      if ((iStep / 7) % 3 != 0) tfzFuzzContact(pen, fp.fp_phu);
      if ((iStep / 5) % 2 == i) tfzFuzzContact(pen, phuLoose);
      if (iStep % 11 == 0) {
        if (CVQ1TouchFieldEntity *penOther = ahen[1 - i].Get()) {
          if (penOther->en_pmch != nullptr && penOther->en_pmch->GetPartCount() > 0) {
            tfzFuzzContact(pen, dynamic_cast<CHull *>(penOther->en_pmch->GetPartAspect(0)));
          }
        }
      }
      if (iStep % 37 == 0) SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
      if (iStep % 37 == 5) SendEntityEvent(nullptr, pen, EET_ACTIVATE, fp.fp_ppup);
    }
  });
  for (const Handle<CVQ1TouchFieldEntity> &hen : ahen) {
    CVQ1TouchFieldEntity *pen = hen.Get();
    if (pen == nullptr) continue;
    FUZZ_CHECK(!pen->en_bOnStepEnabled);
    FUZZ_CHECK(pen->en_aeaTouchedEntities[0].Count() == 0 && pen->en_aeaTouchedEntities[1].Count() == 0);
    pen->Delete();
  }
  phuLoose->DeleteSubtree();
  obDeleteObject(ptfp);
  return TRUE;
}

// The seed: a field of a box model whose "Default" mechanism is one
// primitive box, blocking non-players, with its events.
inline std::string tfzFuzzTouchFieldSeed(void) {
  pupFuzzDeclareTypes();
  CVQ1TouchFieldProperties *ptfp = new (mdTypeOf<CVQ1TouchFieldProperties>()) CVQ1TouchFieldProperties;
  ptfp->ep_pmcModel = tstBoxMechanismModel(2.0f);
  ptfp->ep_eetEnter = EET_DEACTIVATE;
  ptfp->ep_eetExit = EET_ACTIVATE;
  ptfp->ep_bBlockNonPlayers = TRUE;
  ptfp->ep_fExitCheckTime = 0.5f;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CVQ1TouchFieldProperties>(), ptfp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(ptfp);
  return fuzzStreamBytes(strm);
}
