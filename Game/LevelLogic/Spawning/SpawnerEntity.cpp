// The spawner's life: what it takes from its properties, the links it
// resolves, its copies of the template, formation and launcher, and the
// editor marker that shows where it stands.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Game/LevelLogic/LevelLogicSounds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/World/Properties/EntityParams.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const char *const SPN_DELIVERED_SOUND = "VEDOContent/BrovikVimo/Sounds/Vehicles/SpawnPods/SpawnEffect.wav";
// The editor marker: a cone above the template.
constexpr INDEX SPN_MARKER_KIND = 4;
constexpr COLOR SPN_MARKER_COLOR = 0xFFFF00FFUL;
constexpr FLOAT SPN_MARKER_RAISE = 0.375f;

// Below 1, so that a random base always picks inside a table.
constexpr FLOAT SPN_RND_BASE_TOP = 0.99999994f;
// NaN, infinities and negatives become 0, and 1 or more becomes the top: -0.2 gives 0, 1.5 gives
// 0.99999994. The finite test has to come first, because std::min would hand a NaN straight back.
FLOAT SafeRndBase(FLOAT f) {
  if (!std::isfinite(f) || f < 0.0f) return 0.0f;
  return std::min(f, SPN_RND_BASE_TOP);
}

// Doubling that stays an INDEX.
INDEX SaturatedDouble(INDEX ct) {
  const INDEX ctMax = std::numeric_limits<INDEX>::max();
  const INDEX ctMin = std::numeric_limits<INDEX>::min();
  // The count is compared with half the limit because doubling first would already overflow, which
  // is undefined for a signed type. With a 32-bit INDEX, 1073741823 still doubles to 2147483646,
  // while 1073741824 returns the maximum, 2147483647.
  if (ct > ctMax / 2) return ctMax;
  if (ct < ctMin / 2) return ctMin;
  return ct * 2;
}

// Turns a link between properties into the entity belonging to them; an empty link gives null, so
// callers can store the result directly.
CEntity *EntityOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

// Copies through the launcher's own reflected type, so a markers launcher stays a markers
// launcher. The caller owns the copy; null comes back for a null launcher or a failed copy.
CLauncher *DuplicateLauncher(CLauncher *plc) {
  if (plc == nullptr) return nullptr;
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  // The former value is put back afterwards instead of zero, so a duplication already running
  // around this one keeps its flag.
  const ULONG ulWas = *pulDuplicating;
  *pulDuplicating = 1;
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), plc->mdGetDataType(), plc);
  *pulDuplicating = ulWas;
  if (!mpCopy.IsValid()) return nullptr;
  CDataType *pdtLauncher = mdTypeOf<CLauncher>();
  // The static casts below check nothing, so the type must be CLauncher or derived from it before
  // they run. A copy of another type is deleted here, since no one else holds it.
  if (mpCopy.mp_pdtDataType != pdtLauncher && !mdIsDerivedFrom(mpCopy.mp_pdtDataType, pdtLauncher)) {
    mdDeleteObject(mpCopy.mp_pdtDataType, mpCopy.mp_pvObject);
    return nullptr;
  }
  return static_cast<CLauncher *>(static_cast<CObject *>(mpCopy.mp_pvObject));
}

// A character records the spawner that uses it; a spawner as the source
// would record this one back without end.
void RegisterWithSpawnSource(CSpawnerEntity *pspn, CEntity *penSource) {
  if (dynamic_cast<CSpawnerEntity *>(penSource) != nullptr) return;
  if (CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penSource)) pbe->SetSpawnSource(pspn);
}

}  // namespace

// ---- Properties ----

CSpawnerProperties::CSpawnerProperties() : ep_fRndBase(SafeRndBase(mthRndF())) {}

// The launcher and formation here belong to the properties. The entity works on duplicates, so
// deleting these leaves a living spawner untouched.
CSpawnerProperties::~CSpawnerProperties() {
  obDeleteObject(ep_hlcLauncher);
  obDeleteObject(ep_hfFormation);
}

void CSpawnerProperties::mdPostRead(void) {
  static const char strClass[] = "CSpawnerProperties";
  if (CMarkersLauncher *pml = dynamic_cast<CMarkersLauncher *>(ep_hlcLauncher)) {
    // The older flag is moved into the weighted markers only while the launcher is not marked as
    // converted; afterwards the value in the markers is the one that counts and is not
    // overwritten.
    if (!pml->ml_bCTPFlagConverted) {
      pml->ml_wfmWeightedFormationMarkers.wfm_bClosestToPlayer = pml->ml_bClosestToPlayer;
      pml->ml_bCTPFlagConverted = TRUE;
    }
  }
  ep_ctTotal = gmSafeCount(ep_ctTotal, strClass, "ep_ctTotal");
  ep_fDelayInitial = gmSafeFloat(ep_fDelayInitial, 0.0f, strClass, "ep_fDelayInitial");
  ep_fDelaySingle = gmSafeFloat(ep_fDelaySingle, 0.0f, strClass, "ep_fDelaySingle");
  ep_fDelayGroup = gmSafeFloat(ep_fDelayGroup, 1.0f, strClass, "ep_fDelayGroup");
  ep_fSpawneeDeathDelay = gmSafeFloat(ep_fSpawneeDeathDelay, 0.0f, strClass, "ep_fSpawneeDeathDelay");
  // Written as a negated range test so that NaN, which fails both comparisons, is repaired too. A
  // base of exactly 1 is outside the range and becomes 0.99999994; a valid base is neither changed
  // nor reported.
  if (!(ep_fRndBase >= 0.0f && ep_fRndBase < 1.0f)) {
    ep_fRndBase = SafeRndBase(ep_fRndBase);
    gmReportValueRepair(strClass, "ep_fRndBase", "a value in [0, 1)");
  }
  SBaseProperties::mdPostRead();
}

// ---- Entity ----

CSpawnerEntity::~CSpawnerEntity() {
  // OnDelete makes the same two calls. DeleteOwnedCopies clears its pointers, so the copies are
  // not deleted twice when both run.
  DeleteEditorMarker();
  DeleteOwnedCopies();
}

void CSpawnerEntity::mdPostRead(void) {
  static const char strClass[] = "CSpawnerEntity";
  en_ssState = (SpawnerState)gmSafeEnum(en_ssState, SS_INACTIVE, SS_SHUT_DOWN, SS_INACTIVE, strClass, "en_ssState");
  en_stSpawningType =
    (SpawningType)gmSafeEnum(en_stSpawningType, ST_NONE, ST_TELEPORTER, ST_NONE, strClass, "en_stSpawningType");
  en_fRndBase = SafeRndBase(en_fRndBase);
  SBaseEntity::mdPostRead();
}

// Lets callers such as DeliverSpawnee read settings without a null test. The default is built on
// the first call and then shared by the spawners that have no configuration of their own.
// SpawnAtOrigin tests the handle itself, because there a missing configuration means placing the
// spawnee at once.
const CSpawnEffectConfiguration &CSpawnerEntity::GetSpawnEffectConfig(void) const {
  static const CSpawnEffectConfiguration *psfcDefault =
    new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration;
  return en_sfcSpawnEffectConfig != nullptr ? *en_sfcSpawnEffectConfig.Get() : *psfcDefault;
}

// Releases the three objects this spawner owns. The formation and launcher drop their marker links
// while they still exist, and each pointer is cleared so that later tests see nothing there.
void CSpawnerEntity::DeleteOwnedCopies(void) {
  if (CEntityProperties *pep = en_hepSpawnProperties.Get()) obDeleteObject(pep);
  en_hepSpawnProperties = nullptr;
  if (en_hfFormation != nullptr) en_hfFormation->ClearMarkerLinks();
  obDeleteObject(en_hfFormation);
  en_hfFormation = nullptr;
  if (en_hlcLauncher != nullptr) en_hlcLauncher->ClearMarkers();
  obDeleteObject(en_hlcLauncher);
  en_hlcLauncher = nullptr;
}

void CSpawnerEntity::DeleteEditorMarker(void) { frmDeleteVisual(en_hprEditorMarker); }

// Takes over the plain values only. Links to other entities, and the formation and launcher
// copies, are left to OnUpdateProperties.
void CSpawnerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  en_pbsSpawneeDelivered = resObtainSound(SPN_DELIVERED_SOUND);
  CSpawnerProperties *psp = dynamic_cast<CSpawnerProperties *>(pep);
  if (psp == nullptr) return;
  en_sfcSpawnEffectConfig = psp->ep_sfcSpawnEffectConfig;
  // Older configurations name their projectile's parameters by file; the
  // shared configuration is upgraded once.
  if (CSpawnEffectConfiguration *psfc = en_sfcSpawnEffectConfig.Get()) {
    if (!psfc->sfxc_idProjectileObsolete.IsEmpty()) {
      // A missing file is reported and leaves no projectile (it does not end the game).
      const char *strFile = psfc->sfxc_idProjectileObsolete.GetName();
      if (std::strncmp(strFile, "VEDO", 4) == 0) strFile = strSkipFileNameMarker(strFile);
      Ptr<CResource> pres;
      resObtainResource(pres, mdTypeOf<CEntityParams>(), 0, FALSE, TRUE, 3, strFile, "");
      psfc->sfxc_pgppProjectileParams = dynamic_cast<CEntityParams *>(pres.Get());
      // Emptied even when nothing was loaded, so the next spawner sharing this configuration does
      // not look for the file again.
      psfc->sfxc_idProjectileObsolete = IDENT();
    }
  }
  en_fRndBase = SafeRndBase(psp->ep_fRndBase);
  en_bAutoFallDown = psp->ep_bAutoFallDown;
  en_bGroupSpawner = psp->ep_bGroupSpawner;
  en_ctGroup = psp->ep_ctGroup;
  // A negative total counts as zero, so the remaining count does not start below zero.
  en_ctTotal = std::max(psp->ep_ctTotal, (INDEX)0);
  en_fDelayInitial = psp->ep_fDelayInitial;
  en_fSpawneeDeathDelay = psp->ep_fSpawneeDeathDelay;
  en_fDelaySingle = psp->ep_fDelaySingle;
  en_fDelayGroup = psp->ep_fDelayGroup;
  ResetCounters();
  en_bDeathSpawner = FALSE;
  en_bDoubleInBrovik = psp->ep_bDoubleInBrovik;
  en_bSpawnEffect = psp->ep_bSpawnEffect;
  en_estEnemySpawnerType = psp->ep_estEnemySpawnerType;
  en_bTacticsAutostart = psp->ep_bTacticsAutostart;
  en_ctTriggered = 0;
}

// Resolves the links to other entities and renews the formation and launcher copies. Properties
// without a formation or launcher leave the present copy in place.
void CSpawnerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CSpawnerProperties *psp = dynamic_cast<CSpawnerProperties *>(pep);
  if (psp == nullptr) return;
  // A spawner as the spawn source: its spawnees serve as this one's.
  CEntity *penSource = EntityOf(psp->ep_hepSpawnSource);
  en_henSpawnSource = penSource;
  if (CSpawnerEntity *pspnSource = dynamic_cast<CSpawnerEntity *>(penSource)) {
    // From here on the source spawner passes each entity it newly makes to SetSpawnSource of this
    // one. The own source is empty until the first arrives. A spawner that names itself gets no
    // such link.
    if (pspnSource != this) pspnSource->SetSpawnerExploiter(Handle<CEntity>(this));
    en_henSpawnSource = nullptr;
  }
  if (psp->ep_hfFormation != nullptr) {
    if (en_hfFormation != nullptr) en_hfFormation->ClearMarkerLinks();
    obDeleteObject(en_hfFormation);
    // Resolving marker links changes the formation, so it is done on a copy that belongs to this
    // entity alone.
    en_hfFormation = frmDuplicateFormation(psp->ep_hfFormation);
    if (en_hfFormation != nullptr) {
      en_hfFormation->ResolveMarkerLinks();
      UpdateFormationPreview();
    }
  }
  if (psp->ep_hlcLauncher != nullptr) {
    if (en_hlcLauncher != nullptr) en_hlcLauncher->ClearMarkers();
    obDeleteObject(en_hlcLauncher);
    en_hlcLauncher = DuplicateLauncher(psp->ep_hlcLauncher);
    if (en_hlcLauncher != nullptr) {
      en_hlcLauncher->ResolveMarkers();
      UpdateLauncherPreview();
    }
  }
  en_henPatrolTarget = EntityOf(psp->ep_hepPatrolTarget);
  en_henTacticsHolder = EntityOf(psp->ep_hepTacticsHolder);
  en_henTeleporterSource = EntityOf(psp->ep_hepTeleporterSource);
}

void CSpawnerEntity::OnDelete(void) {
  DeleteEditorMarker();
  DeleteOwnedCopies();
  SBaseEntity::OnDelete();
}

// A spawner stands where its owner does, the owner being set by SetSpawnProperties; without one it
// is at the identity placement. SpawnOneSpawnee uses this when no launcher, source or formation
// decides the place.
void CSpawnerEntity::GetPlacement(QuatVect &qvPlacement) const {
  CEntity *penOwner = en_henOwner.Get();
  qvPlacement = penOwner != nullptr ? penOwner->GetPlacement() : QuatVect::Identity();
}

void CSpawnerEntity::OrderForIteration(void) {
  CEntity *penSource = en_henSpawnSource.Get();
  // A spawner as the source would order this one back.
  if (penSource != nullptr && dynamic_cast<CSpawnerEntity *>(penSource) == nullptr) penSource->OrderForIteration();
  SBaseEntity::OrderForIteration();
}

void CSpawnerEntity::OnShutDown(void) {
  SBaseEntity::OnShutDown();
  // A pending step of the state machine must not spawn into a world going down.
  CancelThinks();
  SetState(SS_SHUT_DOWN);
}

void CSpawnerEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  ResetCounters();
  if (CEntityProperties *pep = en_hepSpawnProperties.Get()) SetPlacement(pep->GetAbsolutePlacement());
  SetState(SS_INACTIVE);
  if (!en_bDoubleInBrovik) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pgie == nullptr || pwie == nullptr) return;
  // Doubling applies to this one difficulty, and not when the chapter boots its templates. A group
  // of 5 out of 20 becomes 10 out of 40.
  if (pgie->GetDifficulty() != GD_BROVIK || pwie->en_cbtChapterBootType == CBT_BOOT_TEMPLATES) return;
  en_ctGroup = SaturatedDouble(en_ctGroup);
  en_ctTotal = SaturatedDouble(en_ctTotal);
  // Cleared once the counts are doubled, so that another boot of the same entity does not turn 40
  // into 80. The early returns above leave it set.
  en_bDoubleInBrovik = FALSE;
}

// Clears the progress but not the configured total and group size.
void CSpawnerEntity::ResetCounters(void) {
  en_bSpawningPaused = FALSE;
  en_stSpawningType = ST_NONE;
  en_ctSpawned = 0;
  en_ctGroupsToSpawn = 0;
  en_ctKilledSpawnees = 0;
  en_bRBGSpawnerIsSpawningGroup = FALSE;
  en_ctTriggered = 0;
  // OnUpdateProperties stores the source without registering; this call, also reached from OnBoot,
  // does that. With no source nothing happens.
  RegisterWithSpawnSource(this, en_henSpawnSource.Get());
}

CString CSpawnerEntity::GetSpawneeName(void) {
  CPuppetProperties *ppp = dynamic_cast<CPuppetProperties *>(en_hepSpawnProperties.Get());
  if (ppp == nullptr) return "<unknown>";
  return ppp->ep_idPuppetObsolete.GetName();
}

// Only one exploiter is held, so a later one replaces the earlier. Teleported entities are not
// passed on to it, only newly made ones.
void CSpawnerEntity::SetSpawnerExploiter(const Handle<CEntity> &henExploiter) { en_henSpawnerExploiter = henExploiter; }

// Works on a duplicate, so the caller keeps its template. The owner is stored before anything is
// placed, because GetPlacement below reads it. A null template leaves the spawner with nothing to
// spawn.
void CSpawnerEntity::SetSpawnProperties(CEntityProperties *pepTemplate, const Handle<CEntity> &henOwner) {
  if (CEntityProperties *pepOld = en_hepSpawnProperties.Get()) obDeleteObject(pepOld);
  en_hepSpawnProperties = nullptr;
  en_henOwner = henOwner;
  if (pepTemplate == nullptr) return;
  CEntityProperties *pepCopy = obDuplicateProperties(pepTemplate);
  if (SBaseProperties *psbpCopy = dynamic_cast<SBaseProperties *>(pepCopy)) psbpCopy->PrepareAsSpawnTemplate();
  en_hepSpawnProperties = pepCopy;
  SBaseProperties *psbpTemplate = dynamic_cast<SBaseProperties *>(pepTemplate);
  en_scltSpawneeCountLimitType =
    psbpTemplate != nullptr ? (ESpawneeCountLimitType)psbpTemplate->GetSpawneeCountLimitType() : SCLT_NONE;
  // A multi-spawner has a marker of its own, which PreviewMarker returns for this same pair of
  // conditions, so none is made here.
  if (spnIsMultiSpawnerProperties(pepCopy) && spnIsMultiSpawnerEntity(henOwner.Get())) return;
  DeleteEditorMarker();
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->as_penOwner = henOwner.Get();
  pepr->SetShape(SPN_MARKER_KIND, Vector3f(1.0f, 0.75f, 1.0f));
  pepr->SetColor(SPN_MARKER_COLOR);
  const Box3f boxTemplate = pepTemplate->GetEditorBox();
  QuatVect qvMarker;
  GetPlacement(qvMarker);
  // Raised by the template's height plus a gap: a box 2 units tall puts the marker 2.375 above the
  // owner's placement.
  qvMarker.v.y += boxTemplate.Max().y - boxTemplate.Min().y + SPN_MARKER_RAISE;
  pepr->SetAbsolutePlacement(qvMarker);
  pepr->Activate();
  // Must be stored before the previews are updated, since PreviewMarker reads it.
  en_hprEditorMarker = pepr;
  // The copies were taken before the template came: they draw now.
  UpdateFormationPreview();
  UpdateLauncherPreview();
}

// The marker the previews draw on.
CAspect *CSpawnerEntity::PreviewMarker(void) {
  CMultiSpawnerEntity *penMulti = dynamic_cast<CMultiSpawnerEntity *>(en_henOwner.Get());
  if (penMulti != nullptr && spnIsMultiSpawnerProperties(en_hepSpawnProperties.Get())) return penMulti->en_hprMarker.Get();
  return en_hprEditorMarker.Get();
}

void CSpawnerEntity::UpdateFormationPreview(void) {
  // Without an owner there is nothing to draw on yet, so a call from OnUpdateProperties may do
  // nothing; SetSpawnProperties calls again once the marker exists.
  if (en_henOwner.Get() == nullptr || en_hfFormation == nullptr) return;
  CAspect *pasMarker = PreviewMarker();
  if (pasMarker == nullptr) return;
  // The same slot count as real spawning uses: with a group of 4 and a total of 20, a group
  // spawner shows 4 slots and another shows 20.
  en_hfFormation->ShowFormation(pasMarker, nullptr, en_fRndBase, en_bGroupSpawner ? en_ctGroup : en_ctTotal);
}

void CSpawnerEntity::UpdateLauncherPreview(void) {
  CEntity *penOwner = en_henOwner.Get();
  if (penOwner == nullptr || en_hlcLauncher == nullptr) return;
  // Launchers get the total even for a group spawner, just as when a spawnee's launch velocity is
  // asked for.
  en_hlcLauncher->UpdatePreview(PreviewMarker(), penOwner, QuatVect::Identity(), 0.0f, en_fRndBase, en_ctTotal);
}

// Besides direct use, this is how a source spawner hands over its newest entity, which replaces
// the one before.
void CSpawnerEntity::SetSpawnSource(CEntity *penSource) {
  en_henSpawnSource = penSource;
  RegisterWithSpawnSource(this, penSource);
}

INDEX CSpawnerEntity::GetSpawnedCount(void) { return en_ctSpawned; }
INDEX CSpawnerEntity::GetKilledSpawneesCount(void) { return en_ctKilledSpawnees; }
// Spawns count when they start, so a spawnee still held by a delayer or carried by a projectile is
// no longer among the remaining: 7 started out of 20 leaves 13.
INDEX CSpawnerEntity::GetRemainToSpawnCount(void) { return en_ctTotal - en_ctSpawned; }

// Gives the entity SpawnOneSpawnee made last; moving a teleported entity does not change it. The
// warning is issued on each call.
CEntity *CSpawnerEntity::GetLastSpawned(void) {
  conWarning("'GetLastSpawned' function is deprecated. You should use CSpawneeAvailableScriptEvent payload instead!\n");
  return en_henLastSpawned.Get();
}
