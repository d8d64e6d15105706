/*
 * Builds and dismantles the small world in which debris pieces are tested. SetUp saves the global
 * clock and the debris options before overwriting them, then installs a script factory, a game, a
 * world and its world information; TearDown takes these out and puts the saved values back. In
 * between, Launch makes pieces, StepWorld moves the clock and runs what the pieces have scheduled,
 * and Pieces and PendingCall read the outcome from the world's entities and its state manager.
 */
#include "Game/Tests/WorldObjects/Physical/DebrisTestSupport.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"

namespace {
CScriptInterface *DtsCreateInterface(void) { return scrCreateInterface(); }
}  // namespace

void DebrisWorldFixture::SetUp(void) {
  thrRegisterMainThread();
  sltDeclareScriptLua("Engine");
  mdDeclareModuleBlocks("BrovikVimo_Project");
  prjRegisterCollisionCategories();
  scrSetInterfaceFactory(&DtsCreateInterface);
  dts_tmSaved = tim_tmCurrentTime;
  dts_ctMaxDebris = prj_ctMaxDebris;
  dts_ctMaxDebrisCoop = prj_ctMaxDebrisCoop;
  dts_ctMaxMoving = prj_ctMaxMovingDebris;
  dts_ctMaxMovingCoop = prj_ctMaxMovingDebrisCoop;
  dts_bCastShadow = prj_bDebrisCastShadow;
  dts_iGoreSkin = prj_iBloodAndGoreSkin;
  // Fixed budgets make a test's counts independent of the current options. Total and moving limits
  // are equal, 50 and 50, or 20 and 20 for the coop pair, so the moving limit is not reached
  // before the total one.
  prj_ctMaxDebris = prj_ctMaxMovingDebris = 50;
  prj_ctMaxDebrisCoop = prj_ctMaxMovingDebrisCoop = 20;
  dts_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  CEntityClass::RegisterInModule(
    new (mdTypeOf<CEntityClass>()) CEntityClass("CDebrisEntity", "CDebrisProperties"), dts_prfModule, 0x16013);
  dts_pgame = new CFixedTimeGame;
  prjSetProjectInstance(dts_pgame);
  dts_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(dts_pwo, FALSE);
  wldSetWorldInfo(&dts_wi);
  // Has to follow the game and the world, because StepWorld dereferences both dts_pgame and
  // dts_pwo.
  StepWorld(10.0);
  dts_pmcBox = tstBoxMechanismModel(0.5f);
}

void DebrisWorldFixture::TearDown(void) {
  // Pieces hands back its own vector, so the loop does not depend on the world's container while
  // pieces are being deleted.
  for (CDebrisEntity *pen : Pieces()) pen->Delete();
  wldSetWorldInfo(nullptr);
  wldSetCurrentWorld(nullptr, FALSE);
  delete dts_pgame;
  prjSetProjectInstance(nullptr);
  obDeleteObject(dts_prfModule);
  scrSetInterfaceFactory(nullptr);
  timSetCurrentTime(dts_tmSaved);
  prj_ctMaxDebris = dts_ctMaxDebris;
  prj_ctMaxDebrisCoop = dts_ctMaxDebrisCoop;
  prj_ctMaxMovingDebris = dts_ctMaxMoving;
  prj_ctMaxMovingDebrisCoop = dts_ctMaxMovingCoop;
  prj_bDebrisCastShadow = dts_bCastShadow;
  prj_iBloodAndGoreSkin = dts_iGoreSkin;
}

void DebrisWorldFixture::SetTime(DOUBLE dSeconds) {
  dts_pgame->ftg_tmNow = simSecondsToTime(dSeconds);
  timSetCurrentTime(dts_pgame->ftg_tmNow);
}

// The argument is a point in time, not a length: after StepWorld(10.0), StepWorld(10.05) advances
// by 0.05 s.
void DebrisWorldFixture::StepWorld(DOUBLE dSeconds) {
  SetTime(dSeconds);
  dts_pwo->wo_psdScripting->Step();
  dts_pwo->wo_psdScripting->DeleteScheduledEntities();
}

CDebrisEntity *DebrisWorldFixture::Launch(const CDebrisLaunchParams &dlp, const QuatVect &qvPlacement) {
  CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
  pdp->SetPlacement(qvPlacement);
  CDebrisEntity *pen = pdp->CreateEffectEntity(dlp);
  obDeleteObject(pdp);
  return pen;
}

std::vector<CDebrisEntity *> DebrisWorldFixture::Pieces(void) {
  std::vector<CDebrisEntity *> apen;
  for (INDEX i = 0; i < dts_pwo->wo_cenEntities.Count(); i++) {
    if (CDebrisEntity *pen = dynamic_cast<CDebrisEntity *>(dts_pwo->wo_cenEntities[i])) apen.push_back(pen);
  }
  return apen;
}

FFunctionThunk DebrisWorldFixture::PendingCall(CDebrisEntity *pen, Time *ptm) {
  CEntryList &enl = dts_pwo->wo_psdScripting->sd_pstmStateManager->stm_enlEntries;
  const INDEX iEntry = enl.FindObject(CMetaHandle(pen, mdTypeOf<CDebrisEntity>()));
  // Without an entry ptm stays untouched, so a caller must look at the returned function before
  // using the time.
  if (iEntry < 0) return nullptr;
  if (ptm != nullptr) *ptm = enl.enl_asmeEntries[iEntry].sme_tmNextThink;
  return enl.enl_asmeEntries[iEntry].sme_pfFunction;
}
