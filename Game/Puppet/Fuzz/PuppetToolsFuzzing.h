#pragma once
// A character tool read from outside bytes (a ".ctl" file), for the fuzz
// entry point and the test that runs it: two puppets of the test world of
// the puppet's life, whose box model plays the tool animations with their
// events, draw, store, pick (one picks the other) and draw at once the
// tool over 100 steps of simulation at 20 ticks a second, then are
// deleted. The model and the puppets' making are shared with other tool
// and ride entries.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Puppet/AnimEvents/ToolAnimEvents.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <type_traits>

// Gives the model the animations "Draw", "Store", "Pick" and "Throw", each
// carrying its tool event at its third frame.
inline void pupFuzzAddToolAnimations(CModelConfiguration *pmc) {
  CAnimSet *pas = mdlNewAnimSet();
  const auto Add = [pas](const char *strName, CAnimEvent *pae) {
    CAnimation *pan = mdlNewAnimation(IDENT(strName));
    pan->an_iLastFrame = 4;
    pan->an_fFramesPerSec = 10.0f;
    pan->an_fSecPerFrame = 0.1f;
    pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
    pae->ae_fFrame = 2.0f;
    pan->an_paehHolder->aeh_caeEvents.Add(pae);
    pas->as_canAnimations.Add(pan);
  };
  Add("Draw", new (mdTypeOf<CDrawToolAnimEvent>()) CDrawToolAnimEvent);
  Add("Store", new (mdTypeOf<CStoreToolAnimEvent>()) CStoreToolAnimEvent);
  Add("Pick", new (mdTypeOf<CAttachToolAnimEvent>()) CAttachToolAnimEvent);
  Add("Throw", new (mdTypeOf<CDetachToolAnimEvent>()) CDetachToolAnimEvent);
  pas->mdPostRead();
  if (pmc->mc_pahAnimHost.Get() == nullptr) pmc->mc_pahAnimHost = mdlNewAnimHost();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
}

// The box model with the tool animations, made once.
inline Ptr<CModelConfiguration> pupFuzzToolsModel(void) {
  static Ptr<CModelConfiguration> *ppmc = nullptr;
  if (ppmc != nullptr) return *ppmc;
  pupFuzzDeclareTypes();
  ppmc = new Ptr<CModelConfiguration>(tstBoxMechanismModel(1.0f));
  pupFuzzAddToolAnimations(ppmc->Get());
  return *ppmc;
}

// A booted puppet of the tools model in the current fuzz world at the
// position; its properties are the caller's to delete after the puppet.
inline CPuppetEntity *pupFuzzNewToolsPuppet(CPuppetProperties *&pprp, const Vector3f &vPosition) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  pprp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  pprp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  pprp->ep_pmcInstanceModel = pupFuzzToolsModel();
  pprp->ep_pppPuppetParams = pfw.pfw_pppParams;
  CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  wldAddEntity(pen);
  pen->OnCreate(pprp);
  pen->OnBoot();
  return pen;
}

// A tool with every animation of the tools model, picked and drawn in the
// left hand, and the bytes of its file.
inline std::string pupFuzzToolSeed(void) {
  pupFuzzDeclareTypes();
  Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  pct->ct_idDrawAnimationTerm = IDENT("Draw");
  pct->ct_idStoreAnimationTerm = IDENT("Store");
  pct->ct_idPickAnimationTerm = IDENT("Pick");
  pct->ct_idThrowAnimationTerm = IDENT("Throw");
  pct->ct_idLimb = IDENT("LeftHand");
  pct->ct_idTargetBone = IDENT("Hand");
  pct->ct_fStretch = 0.5f;
  pct->ct_bStretchWithOwner = FALSE;
  pct->ct_bThrownWhenOwnerDies = TRUE;
  pct->ct_idDynamicID = IDENT("FuzzTool");
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CCharacterTool>(), pct.Get());
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// Runs the bytes; how many tools the first puppet held at the end, -1 when
// the bytes hold no tool.
inline INDEX pupFuzzTools(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  Ptr<CCharacterTool> pct = filFuzzReadObject<CCharacterTool>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pct.Get() == nullptr) return -1;

  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  psd->Activate();
  CPuppetProperties *pprpA = nullptr;
  CPuppetProperties *pprpB = nullptr;
  CPuppetEntity *penA = pupFuzzNewToolsPuppet(pprpA, Vector3f(0, 0, 0));
  CPuppetEntity *penB = pupFuzzNewToolsPuppet(pprpB, Vector3f(2, 0, 0));
  CSimulation *psim = pfw.pfw_psim;
  psim->sim_fLastTickLength = 0.05f;
  for (INDEX i = 0; i < 100; i++) {
    switch (i) {
      case 0: penA->DrawTool(pct.Get(), FALSE); break;
      case 25: penA->srvStoreTool(pct.Get(), FALSE); break;
      case 40: penA->PickTool(penB, FALSE, pct.Get()); break;
      case 70: penA->RemoveDesiredTool(pct.Get()); break;
      case 80: penA->DrawTool(pct.Get(), TRUE); break;
      case 90: penA->ThrowToolsOnDeath(); break;
      default: break;
    }
    psim->sim_tmCurrent = psim->sim_tmCurrent + simSecondsToTime(0.05);
    psd->Step();
    FUZZ_CHECK(penA->en_aactAttachedTools.Count() <= 1);
  }
  const INDEX ctHeld = penA->en_aactAttachedTools.Count();
  penA->Delete();
  penB->Delete();
  psd->DeleteScheduledEntities();
  psd->Deactivate();
  obDeleteObject(pprpA);
  obDeleteObject(pprpB);
  pct = nullptr;
  return ctHeld;
}
