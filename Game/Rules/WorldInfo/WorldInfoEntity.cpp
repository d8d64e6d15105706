// The world information's life: set-up from its properties, the start of a
// world, the step, the one-second think and its end.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/DebugInfoRenderables.h"
#include "Game/AI/Navigation/Mesh/TriangularNavMeshRenderable.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Debug/Objects/DebugValues.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Network/NetworkState.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldGrid.h"
#include "Engine/World/Properties/EntityVariables.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include <cmath>
#include <string>

// The longest world description read.
#define WORLD_DESCRIPTION_MAX_SIZE (1 << 20)

// Non-finite sizes fall back to 4096 before clamping, so the result lies between 8 (for 256) and
// 14 (for 16384). The conversion drops the fraction: 5000 has a logarithm of about 12.29 and gives
// 12. The clamped size itself is not rounded to a power of two, so fClamped stays 5000.
INDEX wieGridSubdivisionOf(FLOAT fWorldSize, FLOAT &fClamped) {
  // A broken size would reach the integer conversion as a broken logarithm.
  DOUBLE dSize = std::isfinite(fWorldSize) ? (DOUBLE)fWorldSize : (DOUBLE)WORLD_GRID_DEFAULT_SIZE;
  if (dSize < WORLD_GRID_MIN_SIZE) dSize = WORLD_GRID_MIN_SIZE;
  if (dSize > WORLD_GRID_MAX_SIZE) dSize = WORLD_GRID_MAX_SIZE;
  fClamped = (FLOAT)dSize;
  return (INDEX)(std::log(dSize) / std::log(2.0));
}

// Zero or one non-zero axis passes unchanged: (0, 5, 0) counts 1 and is returned as it is. (5, 0,
// 3) counts 2 and is replaced by (1000, 0, 0). A single NaN or infinite component already counts
// 2, so it cannot pass through.
Vector3f wieCheckHistorySwitchingOffset(const Vector3f &vOffset) {
  INDEX ctNonZero = 0;
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT f = i == 0 ? vOffset.x : i == 1 ? vOffset.y : vOffset.z;
    // A broken component counts as more than one axis.
    if (!std::isfinite(f)) ctNonZero += 2;
    else if (f != 0.0f) ctNonZero++;
  }
  if (ctNonZero <= 1) return vOffset;
  conError("Only one of the \"history switch offset\" axis can be set to non-zero value\n.\n");
  return Vector3f(1000.0f, 0.0f, 0.0f);
}

// Without a current world this does nothing. Passing null takes the world's information away, as
// OnDelete does.
void wldSetWorldInfoEntity(CEntity *pen) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo != nullptr) pwo->wo_penWorldInfo = pen;
}

// ---- Properties ----

CDataType *CWorldInfoProperties::mdGetDataType(void) const { return mdTypeOf<CWorldInfoProperties>(); }

Box3f CWorldInfoProperties::GetEditorBox(void) { return Box3f(0, 0, 0, 0, 0, 0); }

// ---- Lifecycle ----

CDataType *CWorldInfoEntity::mdGetDataType(void) const { return mdTypeOf<CWorldInfoEntity>(); }

// The entity of linked properties when it is a chapter.
// The renderable a handle keeps, made when it has none (a read world brings
// its own), owned by the entity and in the world's rendering.
template <class Type>
static Type *OwnedRenderable(Handle<Type> &hre, CEntity *penOwner) {
  // The handle may already hold a renderable, either from an earlier call or from a read world, so
  // this can be called repeatedly without making a second one.
  Type *pre = hre.Get();
  if (pre == nullptr) {
    pre = new (mdTypeOf<Type>()) Type;
    hre = Handle<Type>(pre);
  }
  // The owner is set on a renderable that was already there too, and before Activate runs.
  pre->as_penOwner = penOwner;
  // Activation is skipped only when the renderable is both initialised and in a rendering domain.
  // A renderable that came with a loaded world but has no domain yet is therefore activated here.
  if (!pre->IsInitialized() || pre->re_prdDomain == nullptr) pre->Activate();
  return pre;
}

// Deletes the renderable a handle keeps.
template <class Type>
static void DeleteRenderable(Handle<Type> &hre) {
  if (Type *pre = hre.Get()) pre->DeleteSubtree();
  // The handle is cleared even when it resolved to nothing, so a later OwnedRenderable starts with
  // a new object.
  hre = nullptr;
}

// Gives the chapter entity behind linked properties. Properties that do not resolve, properties
// without an entity and an entity of another class all end in a null handle.
static Handle<CChapterInfoEntity> ChapterOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  CEntity *pen = pep != nullptr ? pep->GetEntity() : nullptr;
  return Handle<CChapterInfoEntity>(dynamic_cast<CChapterInfoEntity *>(pen));
}

void CWorldInfoEntity::MakeDebugRenderables(void) {
  OwnedRenderable(en_hreDebugInfo2D, this);
  OwnedRenderable(en_hreDebugInfo3D, this);
  OwnedRenderable(en_hreTranslucentDebugInfo3D, this);
}

// Accepts null properties, or properties of another class: the cast then gives null, the grid
// takes the default size and the override fields keep the values they have. It can run more than
// once on the same entity, which is why the renderables are reused and the music is stopped before
// it is set up.
void CWorldInfoEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CWorldInfoProperties *pwip = dynamic_cast<CWorldInfoProperties *>(pep);
  CWorld *pwo = wldGetCurrentWorld();
  // The warning does not stop the set-up: further down this entity replaces the earlier one as the
  // world's information. The comparison with this keeps a repeated initialisation quiet.
  if (pwo != nullptr && pwo->wo_penWorldInfo != nullptr && pwo->wo_penWorldInfo != this) {
    conWarning("This world has two WorldInfo entities. Only one will be relevant.\n");
  }

  // The grid: the world gets a size within the bounds; a size outside them
  // is corrected in the properties too.
  const INDEX iWorldSize = pwip != nullptr ? pwip->ep_fWorldSize : WORLD_GRID_DEFAULT_SIZE;
  en_fGridWorldSize = (FLOAT)iWorldSize;
  FLOAT fClamped = 0.0f;
  en_iGridSubdivision = wieGridSubdivisionOf(en_fGridWorldSize, fClamped);
  // Only sizes outside the bounds are written back: 100 becomes 256 and 20000 becomes 16384, while
  // 5000 stays as entered. The test uses the same bounds as the clamping in wieGridSubdivisionOf.
  if (pwip != nullptr && (iWorldSize < WORLD_GRID_MIN_SIZE || iWorldSize > WORLD_GRID_MAX_SIZE)) {
    pwip->ep_fWorldSize = (INDEX)fClamped;
  }
  wldSetWorldGrid(en_iGridSubdivision, fClamped);
  wldSetWorldInfoEntity(this);
  if (pwo != nullptr) pwo->wo_vGravity = Vector3f(0.0f, -prjGetDefaultGravity(), 0.0f);

  MakeDebugRenderables();

  en_henBoss = nullptr;
  en_strBossName.Clear();

  // This renderable is made here and not by OwnedRenderable, because it has to be placed before it
  // is activated. OwnedRenderable then finds it in the handle, sets the owner and activates it.
  CTriangularNavMeshRenderable *ptnmr = en_hreTriNavMesh.Get();
  if (ptnmr == nullptr) {
    ptnmr = new (mdTypeOf<CTriangularNavMeshRenderable>()) CTriangularNavMeshRenderable;
    en_hreTriNavMesh = Handle<CTriangularNavMeshRenderable>(ptnmr);
  }
  if (pep != nullptr) ptnmr->SetAbsolutePlacement(pep->GetAbsolutePlacement());
  OwnedRenderable(en_hreTriNavMesh, this);
  if (pwip != nullptr) {
    en_fContinuePlayAfterFight = pwip->ep_fContinuePlayAfterFight;
    en_fMinDurationOfWarMusic = pwip->ep_fMinDurationOfWarMusic;
    en_fAirControlFactorOverride = pwip->ep_fAirControlFactorOverride;
    en_fAirControlTimeOverride = pwip->ep_fAirControlTimeOverride;
    en_fPlayerSpeedOverride = pwip->ep_fPlayerSpeedOverride;
    en_fFallDamageMultiplier = pwip->ep_fFallDamageMultiplier;
    en_vHistorySwitchingOffset = wieCheckHistorySwitchingOffset(pwip->ep_vHistorySwitchingOffset);
  }
  // A second initialisation leaves no music of the first one playing.
  StopAllMusic();
  InitMusicFromProperties(pwip);
  PreloadResources();
  // Schedules the first think; from then on DefaultState schedules each following one.
  RestartDefaultState();
  StartStepping(0);
  ReactivateMusicSources();
}

// A link that is not set leaves the entity's handle as it was. A link that is set but leads to
// something other than a chapter or a camera clears it, since the cast gives null.
void CWorldInfoEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CWorldInfoProperties *pwip = dynamic_cast<CWorldInfoProperties *>(pep);
  if (pwip == nullptr) return;
  if (pwip->ep_hepFirstChapter.Get() != nullptr) en_henFirstChapter = ChapterOf(pwip->ep_hepFirstChapter);
  if (pwip->en_hepFirstSecreetChapter.Get() != nullptr) {
    en_henFirstSecreetChapter = ChapterOf(pwip->en_hepFirstSecreetChapter);
  }
  if (pwip->en_hepFirstCutSceneChapter.Get() != nullptr) {
    en_henFirstCutSceneChapter = ChapterOf(pwip->en_hepFirstCutSceneChapter);
  }
  if (CEntityProperties *pepCamera = pwip->ep_hepCamera.Get()) {
    en_henAutoStartCamera = Handle<CCameraEntity>(dynamic_cast<CCameraEntity *>(pepCamera->GetEntity()));
  }
  UpdateFirstAutoTestBotMarker(pwip);
  UpdateNavigationSeeds(pwip);
}

// Whether the properties are a test bot marker's (or of a kind derived from
// it).
static BOOL IsAutoTestBotMarker(CEntityProperties *pep) {
  CDataType *pdtMarker = mdFindDataTypeByName("CAutoTestBotMarkerProperties");
  return pep != nullptr && pdtMarker != nullptr && mdIsDerivedFrom(pep->mdGetDataType(), pdtMarker);
}

// The properties a script variable's handle names, or null.
static CEntityProperties *PropertiesOfVariable(const CEntityPropertyVariable &epv) {
  if (!epv.epv_vntValue.IsHandle()) return epv.epv_hepTarget.Get();
  const CMetaPointer mp = epv.epv_vntValue.GetMetaHandle().GetMetaPointer();
  if (mp.mp_pvObject == nullptr || !mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CEntityProperties>())) return nullptr;
  return static_cast<CEntityProperties *>(mp.mp_pvObject);
}

void CWorldInfoEntity::UpdateFirstAutoTestBotMarker(CWorldInfoProperties *pwip) {
  CScriptProperties *psp = dynamic_cast<CScriptProperties *>(pwip->ep_hepAutoTestBotScript.Get());
  // The properties' own marker wins over the script. If it is of the wrong kind the entity's
  // handle becomes null, and the script is not searched instead.
  if (CEntityProperties *pepMarker = pwip->ep_hepFirstAutoTestBotMarker.Get()) {
    en_henFirstAutoTestBotMarker = IsAutoTestBotMarker(pepMarker) ? pepMarker->GetEntity() : nullptr;
  } else if (psp != nullptr) {
    for (INDEX iVar = 0; iVar < psp->ep_aevEntityVariables.Count(); iVar++) {
      CEntityProperties *pep = PropertiesOfVariable(psp->ep_aevEntityVariables[iVar]);
      if (!IsAutoTestBotMarker(pep)) continue;
      // Kept in the properties, so the next update takes the branch above and no longer depends on
      // the script. If no variable holds a marker, both handles stay as they were.
      pwip->ep_hepFirstAutoTestBotMarker = pep;
      en_henFirstAutoTestBotMarker = pep->GetEntity();
      break;
    }
  }
  // Reported on every update while the script is linked, even when the marker did not come from
  // it.
  if (psp != nullptr) {
    conWarning("Auto test bot script \"%1\" (ID = %2 at %3) is now obsolete and it should be deleted!\n",
               psp->GetName(), psp->ep_ulEntityID, CString::FromWorldLocation(psp->GetAbsolutePlacement().v));
  }
}

// The world's links to this entity are cleared first, then the renderables and the music go, and
// the base class finishes last.
void CWorldInfoEntity::OnDelete(void) {
  CWorld *pwo = wldGetCurrentWorld();
  // A second world information may have taken over since, so the world's link is cleared only if
  // it still points here. The next line applies the same rule to the pointer that wldGetWorldInfo
  // returns.
  if (pwo != nullptr && pwo->wo_penWorldInfo == this) wldSetWorldInfoEntity(nullptr);
  if (wldGetWorldInfo() == this) wldSetWorldInfo(nullptr);
  DeleteRenderable(en_hreDebugInfo2D);
  DeleteRenderable(en_hreDebugInfo3D);
  DeleteRenderable(en_hreTranslucentDebugInfo3D);
  DeleteRenderable(en_hreTriNavMesh);
  StopAllMusic();
  SBaseEntity::OnDelete();
}

void CWorldInfoEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CAspect *pas = en_hreDebugInfo2D.Get()) caAspects.Add(pas);
  if (CAspect *pas = en_hreDebugInfo3D.Get()) caAspects.Add(pas);
  if (CAspect *pas = en_hreTranslucentDebugInfo3D.Get()) caAspects.Add(pas);
  if (CAspect *pas = en_hreTriNavMesh.Get()) caAspects.Add(pas);
}

// Timer and music choice belong to the machine with authority, while the real-time factor, the
// music fade and the debug texts are stepped on every machine.
void CWorldInfoEntity::OnStep(void) {
  static const IDENT idScope("CWorldInfoEntity::OnStep()");
  CProfileScope ps(idScope);
  StepRealTimeFactor();
  if (netHasAuthority()) {
    StepTimer();
    SelectMusic();
  }
  CGameInfoEntity *pgie = GetGameInfo();
  // A cached count, refreshed once a step. It is 0 while no game information is found, as on a
  // client whose replica has not arrived.
  en_ctPlayers = pgie != nullptr ? pgie->GetPlayerCount() : 0;
  StepMusicFade();
  ShowDebrisDebugText();
  ShowSpawnerDebugTexts();
}

ENetBehavior CWorldInfoEntity::GetNetBehavior(void) const { return NEB_STATIC; }

// Close to the largest finite FLOAT, about 3.4e38.
FLOAT CWorldInfoEntity::GetRelevantDistance(void) const { return 3e38f; }

CGameInfoEntity *CWorldInfoEntity::GetGameInfo(void) {
  // A client's game information is the server's, made there at run time:
  // its replica is found once it has arrived.
  CWorld *pwo = wldGetCurrentWorld();
  // Only a client searches; elsewhere an unset handle simply gives null. The scan repeats at each
  // call until the replica is found, and after that the stored handle answers.
  if (en_henGameInfoEntity.Get() == nullptr && netIsClient() && pwo != nullptr) {
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      CGameInfoEntity *pgie = dynamic_cast<CGameInfoEntity *>(pwo->wo_cenEntities[i]);
      if (pgie == nullptr) continue;
      en_henGameInfoEntity = Handle<CGameInfoEntity>(pgie);
      break;
    }
  }
  return en_henGameInfoEntity.Get();
}

FLOAT CWorldInfoEntity::GetPlayedSeconds(void) {
  // The times are subtracted before the conversion to seconds, so a late world start does not cost
  // the FLOAT result its precision.
  return timToSeconds(Time{prjGetCurrentTime().value - en_tmWorldStart.value});
}

// A new game information in the current world.
static CGameInfoEntity *NewGameInfo(void) {
  CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(pgie);
  pgie->OnCreate(nullptr);
  // The clients get their replica (it joins their players).
  netAnnounceRuntimeEntity(pgie);
  return pgie;
}

// The world's description: the text of the ".dsc" file beside its ".wld".
static CString ReadWorldDescription(void) {
  CString strWorld;
  if (CSimulation *psim = simGetCurrentSimulation()) strWorld = psim->GetWorldFileName();
  if (strWorld.IsEmpty()) {
    CWorld *pwo = wldGetCurrentWorld();
    CResourceFile *prf = pwo != nullptr ? pwo->GetFile() : nullptr;
    if (prf != nullptr) strWorld = prf->GetName();
  }
  CString strDescription(strWorld);
  // RemoveSuffix both tests and shortens the name: "Levels/A.wld" becomes "Levels/A" and then
  // "Levels/A.dsc".
  if (!strDescription.RemoveSuffix(".wld")) return CString();
  strDescription += ".dsc";
  if (!filFileExists(strDescription.ConstData())) return CString();
  CExceptionContext ec;
  CStream strm;
  // Only shown as text: an unsigned description beside a local level is read.
  strm.Open_t(ec, strDescription.ConstData(), "rU");
  if (ec.HasException()) return CString();
  const SQUAD sqSize = strm.GetSize();
  // Checked before the buffer is allocated. A file of exactly 1048576 bytes is still read; one
  // byte more gives no description.
  if (sqSize <= 0 || sqSize > WORLD_DESCRIPTION_MAX_SIZE) return CString();
  std::string strBytes((size_t)sqSize, '\0');
  strm.Read_t(ec, strBytes.data(), (SLONG)sqSize);
  CString strText;
  if (!ec.HasException()) strText.Assign(strBytes.data(), (INDEX)sqSize);
  return strText;
}

void CWorldInfoEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  // A loaded world's rendering starts empty: the debug renderables join it.
  MakeDebugRenderables();
  // The collected lists are not stored: a restored world collects them too.
  RunCollectingPasses();
  CSimulation *psim = simGetCurrentSimulation();
  // A restored game or a level change with carried entities stops here: making a new game
  // information or resetting to the first chapter would overwrite the state that was brought
  // along.
  if (psim != nullptr && (psim->sim_psgSavedGame != nullptr || psim->sim_ampCarried.Count() > 0)) {
    CollectSpeedControllers();
    return;
  }
  if (en_henGameInfoEntity.Get() == nullptr) en_henGameInfoEntity = NewGameInfo();
  en_strWorldDescription = ReadWorldDescription();
  // Comes before the reset, so the difficulty parameters are in place when the reset boots the
  // world's entities.
  if (CGameInfoEntity *pgie = GetGameInfo()) pgie->TakeEffectiveDifficultyParams();
  srvResetWorldToChapter(GetChainStart(nullptr), CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  // Speed controllers are not part of RunCollectingPasses. Each way through a world's start
  // collects them last, here after the reset.
  CollectSpeedControllers();
}

// The counterpart of OnWorldStarted for a level change. It makes no game information but looks for
// the one carried in, then collects, reads the description and resets with the level-changed
// types.
void CWorldInfoEntity::PostWorldChange(void) {
  SBaseEntity::PostWorldChange();
  // Only logged: the search below replaces the handle in any case, with null when the world holds
  // no game information.
  if (en_henGameInfoEntity.Get() != nullptr) {
    conLog("WorldInfo::PostWorldChange() Game info entity ptr is not NULL and should be.\n");
  }
  CFindFirstEntityOfTypeIterator itFind;
  itFind.ffe_idClassName = IDENT("CGameInfoEntity");
  wldIterateEntities(itFind);
  en_henGameInfoEntity = Handle<CGameInfoEntity>(dynamic_cast<CGameInfoEntity *>(itFind.ffe_henResult.Get()));
  RunCollectingPasses();
  en_strWorldDescription = ReadWorldDescription();
  srvResetWorldToChapter(GetChainStart(nullptr), CBT_LEVEL_CHANGED, WRT_LEVEL_CHANGED);
  CollectSpeedControllers();
}

// Calls ResetWorld directly, so nothing is sent to other machines, unlike srvResetWorldToChapter.
// The boot type is set back afterwards, so CBT_BOOT_TEMPLATES does not outlast this call.
void CWorldInfoEntity::BootTemplates(void) {
  ResetWorld(GetChainStart(nullptr), CBT_BOOT_TEMPLATES, WRT_CUSTOM_CHAPTER);
  en_cbtChapterBootType = CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER;
}

void CWorldInfoEntity::StartWorld(void) { BootTemplates(); }

// Reschedules itself as its last step; an override that leaves that out ends the think. The
// one-second interval is also what makes the 60 samples of the war measure cover a minute, so
// changing the interval changes the time they span.
void CWorldInfoEntity::DefaultState(void) {
  SampleWarMeasure();
  if (dbgIsDebuggingAllowed()) CheckRides();
  if (dbgIsDebuggingAllowed()) CheckSpawnSlots();
  RestartDefaultState();
}

void CWorldInfoEntity::RestartDefaultState(void) {
  ScheduleThink(1.0f, &mdMethodThunk<&CWorldInfoEntity::DefaultState>);
}
