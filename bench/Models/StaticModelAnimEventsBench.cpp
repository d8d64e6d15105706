// Animation events of 2,000 static models, each looping a 4 s animation
// with eight sound events (one every 0.5 s), for 600 steps of 1/60 s: a
// round is ten seconds of play, 40,000 events. Ours are static models in a
// world whose scripting domain steps them: each step the model's
// CStaticModelAnimEventHandler evaluates the events its queue passed and
// the model plays each one's sound-scheme term on its ring of sources
// (silent back end). The peer is Cal3D's CalMixer::updateAnimation on
// 2,000 CalModel instances looping a 4 s cycle whose core animation has a
// CalAnimationCallback registered every 0.5 s. Cal3D calls the callback at
// every update besides, so its counter shows about one call per model and
// step.
//
//   ./VimoBench --benchmark_filter=StaticModelAnimEvents

#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <benchmark/benchmark.h>
#include <cal3d/cal3d.h>
#include <cal3d/animcallback.h>
#include <vector>

namespace {

constexpr INDEX SMB_MODELS = 2000;
constexpr INDEX SMB_STEPS = 600;
constexpr FLOAT SMB_STEP = 1.0f / 60.0f;
constexpr INDEX SMB_FRAMES = 120;     // a loop of 4 s at 30 frames a second
constexpr FLOAT SMB_FPS = 30.0f;
constexpr INDEX SMB_EVENTS = 8;       // one every 15 frames
constexpr FLOAT SMB_EVENT_PERIOD = 0.5f;

constexpr SBenchGoal _abgStaticModelAnimEvents[] = {
  {"static model animation events, 2,000 models × 600 steps ÷ Cal3D mixer with animation callbacks",
   "BM_VimoStaticModelAnimEvents", "BM_Cal3DAnimationCallbacks", 1.0},
};
BENCH_GOALS(_abgStaticModelAnimEvents);

// A one-mesh model looping "Loop" with a sound event "Tick" every 15
// frames; its sound scheme plays a 0.2 s sound once for the term.
Ptr<CModelConfiguration> SmbModel(CBaseSound *pbs) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CAnimSet *pas = mdlNewAnimSet();
  CAnimation *pan = mdlNewAnimation(IDENT("Loop"));
  pan->an_iFirstFrame = 0;
  pan->an_iLastFrame = SMB_FRAMES - 1;
  pan->an_fFramesPerSec = SMB_FPS;
  pan->an_fSecPerFrame = 1.0f / SMB_FPS;
  pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
  for (INDEX i = 0; i < SMB_EVENTS; i++) {
    CJorrSoundAnimEvent *pjsae = new (mdTypeOf<CJorrSoundAnimEvent>()) CJorrSoundAnimEvent;
    pjsae->ae_fFrame = (FLOAT)(i * SMB_FRAMES / SMB_EVENTS) + 0.5f;
    pjsae->ssae_idSound = IDENT("Tick");
    pan->an_paehHolder->aeh_caeEvents.Add(pjsae);
  }
  pas->as_canAnimations.Add(pan);
  pas->mdPostRead();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  pmc->mc_pcmdScheme = pcmd;
  pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
  CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
  sis.sis_idName = IDENT("Tick");
  CWeightedSound &ws = sis.sis_awsWeightedSounds.Push();
  ws.ws_pbsSound = pbs;
  ws.ws_ulSoundFlags = SCF_3D;
  return pmc;
}

void BM_VimoStaticModelAnimEvents(benchmark::State &state) {
  CPhysicsBenchWorld pbw;
  pbw.Start(SMB_STEP, 0.0f);
  for (const char *strModule : {"ScriptLua", "BrovikVimo_Project"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  CResourceFile *prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CStaticModelEntity", "CStaticModelProperties");
  CEntityClass::RegisterInModule(pec, prfModule, 0xA);
  Ptr<CStaticSound> pbs = sndtestStaticSound(0.2f);
  Ptr<CModelConfiguration> pmc = SmbModel(pbs.Get());
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(pbw.pbw_game.ftg_tmNow);

  std::vector<CStaticModelEntity *> apen;
  std::vector<CStaticModelProperties *> apep;
  for (INDEX i = 0; i < SMB_MODELS; i++) {
    CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(pec->CreateProperties());
    pep->ep_pmcModel = pmc;
    pep->ep_cltCollisionType = CT_NO_COLLISION;
    pep->ep_bControlByMacro = TRUE;
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f((FLOAT)(i % 50) * 4.0f, 0, (FLOAT)(i / 50) * 4.0f));
    pep->CEntityProperties::CreateEntity();
    CStaticModelEntity *pen = dynamic_cast<CStaticModelEntity *>(pep->ep_penEntity);
    if (pen == nullptr || pen->en_pecoAnimation == nullptr) {
      state.SkipWithError("no static model was made");
      return;
    }
    pen->PlayAnimLoop(IDENT("Loop"));
    apen.push_back(pen);
    apep.push_back(pep);
  }
  CScriptingDomain *psd = pbw.pbw_pwo->wo_psdScripting;
  const Time tmStep = simSecondsToTime(SMB_STEP);
  const INDEX ctPlayedBefore = pbs->bs_ctPlayed;
  for (auto _ : state) {
    for (INDEX iStep = 0; iStep < SMB_STEPS; iStep++) {
      pbw.pbw_game.ftg_tmNow = pbw.pbw_game.ftg_tmNow + tmStep;
      timSetCurrentTime(pbw.pbw_game.ftg_tmNow);
      psd->Step();
    }
  }
  const INDEX ctPlayed = pbs->bs_ctPlayed - ctPlayedBefore;
  if (ctPlayed == 0) state.SkipWithError("no event sound was played");
  state.counters["events"] = benchmark::Counter((double)ctPlayed, benchmark::Counter::kAvgIterations);
  for (CStaticModelEntity *pen : apen) pen->Delete();
  for (CStaticModelProperties *pep : apep) {
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }
  timSetCurrentTime(tmSaved);
  pbw.Stop();
  obDeleteObject(prfModule);
}
BENCHMARK(BM_VimoStaticModelAnimEvents)->Unit(benchmark::kMillisecond);

// Counts the callbacks as ours count the sounds played.
struct SCalCounter : CalAnimationCallback {
  long cc_ctUpdates = 0;
  void AnimationUpdate(float, CalModel *, void *) override { cc_ctUpdates++; }
  void AnimationComplete(CalModel *, void *) override {}
};

void BM_Cal3DAnimationCallbacks(benchmark::State &state) {
  CalCoreModel cm("Bench");
  CalCoreSkeleton *pcs = new CalCoreSkeleton();
  CalCoreBone *pcb = new CalCoreBone("Root");
  pcb->setCoreSkeleton(pcs);
  pcs->mapCoreBoneName(pcs->addCoreBone(pcb), "Root");
  pcs->calculateState();
  cm.setCoreSkeleton(pcs);
  CalCoreAnimation *pca = new CalCoreAnimation();
  pca->setDuration((FLOAT)SMB_FRAMES / SMB_FPS);
  const int iAnim = cm.addCoreAnimation(pca);
  SCalCounter cc;
  pca->registerCallback(&cc, SMB_EVENT_PERIOD);
  {
    std::vector<CalModel *> apmodel;
    for (INDEX i = 0; i < SMB_MODELS; i++) {
      CalModel *pmodel = new CalModel(&cm);
      pmodel->getMixer()->blendCycle(iAnim, 1.0f, 0.0f);
      apmodel.push_back(pmodel);
    }
    for (auto _ : state) {
      for (INDEX iStep = 0; iStep < SMB_STEPS; iStep++) {
        for (CalModel *pmodel : apmodel) pmodel->getMixer()->updateAnimation(SMB_STEP);
      }
    }
    state.counters["events"] = benchmark::Counter((double)cc.cc_ctUpdates, benchmark::Counter::kAvgIterations);
    for (CalModel *pmodel : apmodel) delete pmodel;
  }
  pca->removeCallback(&cc);
}
BENCHMARK(BM_Cal3DAnimationCallbacks)->Unit(benchmark::kMillisecond);

}  // namespace
