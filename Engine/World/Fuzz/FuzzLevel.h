#pragma once
// Shared by the level entry points: the engine started as far as a level
// runs (the types, the script binding with its scheduler script, script
// interfaces for worlds, a clock the run moves on), and the run of a level
// file that the input fills: loaded as a simulation loads its world, then
// booted as a fresh level or restored as a saved game's state, and stepped
// for three seconds of simulation time.
//
// Seeds (VIMO_FUZZ_SEEDS, FuzzFiles.h) are made by the engine's own writers:
// a level with script and macro entities whose variables hold variants, and
// the state of that level saved while its scripts wait.

#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Properties/EntityVariables.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "ScriptLua/Sources/ScriptSource.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "Macro/Entity/MacroEntity.h"
#include "Macro/Program/MacroProgram.h"
#include "Macro/Parser/MacroProgramText.h"

#define FUZZ_LEVEL_FILE FUZZ_FOLDER "0.wld"

inline Time &fuzzLevelClock(void) {
  static Time tm{(SQUAD)1000 << 32};
  return tm;
}
inline Time fuzzReadLevelClock(void) { return fuzzLevelClock(); }
inline CScriptInterface *fuzzCreateScriptInterface(void) { return scrCreateInterface(); }

inline void fuzzStartLevels(void) {
  static bool bDone = false;
  if (bDone) return;
  bDone = true;
  fuzzDeclareEngine();
  filRegisterEmbeddedFile(SCR_SCHEDULER_SOURCE, lsch_strSchedulerScript);
  scrSetInterfaceFactory(&fuzzCreateScriptInterface);
  thrRegisterMainThread();
  timSetRealTimeSource(fuzzReadLevelClock);
  sim_fFixedRate = 10.0f;
}

// A current simulation that loads the level file (restoring the saved game
// when given), stepped until the load has finished or a few hundred steps
// have passed.
inline CSimulation *fuzzStartSimulation(const char *strFile, CSavedGame *psg) {
  CSimulation *psim = new CSimulation;
  simSetCurrentSimulation(psim);
  psim->SetHolding(FALSE);
  psim->RequestWorld(strFile, psg, 0);
  for (INDEX i = 0; i < 300 && psim->IsLoadingWorld(); i++) {
    psim->Step();
    resRunPendingResourceTasks();
  }
  return psim;
}

// Ticks of a tenth of a second while the simulation runs.
inline void fuzzTicks(CSimulation *psim, INDEX ct) {
  for (INDEX i = 0; i < ct && psim->IsRunning(); i++) {
    fuzzLevelClock().value += (SQUAD)429496730;
    psim->Step();
  }
}

// Runs the level file (of the folder), restored as a saved game when asked.
inline void fuzzRunLevel(const char *strFile, BOOL bRestore) {
  CSavedGame *psg = bRestore ? new (mdTypeOf<CSavedGame>()) CSavedGame : nullptr;
  CSimulation *psim = fuzzStartSimulation(strFile, psg);
  fuzzTicks(psim, 30);
  delete psim;
  if (psg != nullptr) obDeleteObject(psg);
  fuzzForgetFiles();
}

// The body of a level entry point: the input fills the folder, its first
// file is the level.
inline int fuzzRunLevelInput(const uint8_t *pubData, size_t ctData, BOOL bRestore) {
  if (ctData > 1024 * 1024) return 0;
  fuzzStartLevels();
  fuzzRunLevel(fuzzFillFolder(pubData, ctData, ".wld")[0].c_str(), bRestore);
  return 0;
}

// ---- seeds

// The bytes of a world file as the writer stores it; the file is deleted.
inline std::string fuzzWorldFileBytes(CResourceFile *prf) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
  FUZZ_CHECK(!ec.HasException());
  const std::string strBytes = fuzzStreamBytes(strm);
  obDeleteObject(prf);
  return strBytes;
}

// A level of a script entity that waits and a macro entity that counts,
// whose variables hold values of each kind a level stores.
inline std::string fuzzMakeLevelSeed(void) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  CResourceFile *prf = pwo->GetFile();
  CScriptEntity *pense = new (mdTypeOf<CScriptEntity>()) CScriptEntity;
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  pss->SetText("local n = 0\nwhile n < 5 do\n  Wait(Delay(0.5))\n  n = n + 1\n  print('step ' .. n)\nend\n");
  prf->AssignResourceID(pss, -1);
  pense->en_pssScriptSource = pss;
  CMacroEntity *pme = new (mdTypeOf<CMacroEntity>()) CMacroEntity;
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  macParseProgramText(pmp, "Macro Main ?\n{\n  for (i=0; i<3; i=i+1) {\n    Wait True\n    count=count+1\n  }\n}\n");
  pmp->mdPostChange();
  prf->AssignResourceID(pmp, -1);
  pme->me_pmpMacroProgram = pmp;
  pme->en_bAutoRun = TRUE;
  const CVariant avnt[] = {CVariant::FromIndex(0), CVariant::FromFloat(2.5f), CVariant::FromString("text"),
                           CVariant::FromHandle(CMetaHandle(pense, pense->mdGetDataType()))};
  const char *const astrNames[] = {"count", "scale", "name", "script"};
  for (INDEX i = 0; i < 4; i++) {
    CEntityVariable &ev = pme->me_cenVariables.Push();
    ev.ev_idVar = IDENT(astrNames[i]);
    ev.ev_vntValue = avnt[i];
    CScriptVariable &scrv = pense->en_ascrvVariables.Push();
    scrv.scrv_idName = IDENT(astrNames[i]);
    scrv.scrv_vntValue = avnt[i];
  }
  ULONG ulID = 1;
  for (CEntity *pen : {(CEntity *)pense, (CEntity *)pme}) {
    pen->en_ulEntityID = ulID++;
    pwo->wo_cenEntities.Add(pen);
  }
  return fuzzWorldFileBytes(prf);
}

// The state of the seed level saved while its scripts wait.
inline std::string fuzzMakeSavedStateSeed(const std::string &strLevel) {
  fuzzWriteFolderFile(FUZZ_LEVEL_FILE, strLevel.data(), strLevel.size());
  CSimulation *psim = fuzzStartSimulation(FUZZ_LEVEL_FILE, nullptr);
  FUZZ_CHECK(psim->IsRunning());
  fuzzTicks(psim, 8);
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  psim->Save_t(ec, strm);
  FUZZ_CHECK(!ec.HasException());
  const std::string strBytes = fuzzStreamBytes(strm);
  delete psim;
  fuzzForgetFiles();
  return strBytes;
}
