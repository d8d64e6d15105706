// The multi-spawner's life: its embedded spawner, its editor marker, the
// games that exclude it and the enemies it adds to the level's totals.
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Stats/GameStats.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <algorithm>
#include <limits>

namespace {
constexpr COLOR MSP_BOX_COLOR = 0xFFFF7FFFUL;
constexpr COLOR MSP_FRAME_COLOR = 0xFFFFFF00UL;
constexpr FLOAT MSP_FRAME_SIZE = 1.2f;
constexpr FLOAT MSP_ARROW_PITCH = -1.5707964f;  // the cone points up; pitched over, along the facing
constexpr FLOAT MSP_ARROW_BACK = 0.75f;
}  // namespace

// The box is the root and the only part en_hprMarker holds; the sphere and the cone are created
// with it as their parent. The old marker goes first, since assigning the new box would lose the
// handle to it.
void CMultiSpawnerEntity::CreateMarker(const QuatVect &qvPlacement) {
  lgcDeleteMarker(en_hprMarker);
  CEditorPrimitiveRenderable *pprBox =
    frmNewVisualBox(this, nullptr, qvPlacement, PRT_BOX, Vector3f(1.0f, 1.0f, 1.0f), MSP_BOX_COLOR);
  en_hprMarker = pprBox;
  frmNewVisualBox(this, pprBox, qvPlacement, PRT_SPHERE, Vector3f(MSP_FRAME_SIZE, MSP_FRAME_SIZE, MSP_FRAME_SIZE),
                  MSP_FRAME_COLOR);
  // Forward is negative Z, so a positive offset moves the cone's base point behind the centre.
  const QuatVect qvArrow(Quaternion::Identity(), Vector3f(0.0f, 0.0f, MSP_ARROW_BACK));
  const QuatVect qvPitch(mthAnglesToQuaternion(Vector3f(0.0f, MSP_ARROW_PITCH, 0.0f)), Vector3f(0, 0, 0));
  // The order matters: the offset is applied in the marker's frame and the cone is pitched about
  // its own place afterwards. With the two swapped, the backward offset would itself be pitched
  // into a vertical one.
  frmNewVisualBox(this, pprBox, qvPlacement * qvArrow * qvPitch, PRT_CONE, Vector3f(0.8f, 0.7f, 0.8f),
                  MSP_FRAME_COLOR);
}

// Fills in whatever the properties lack, then creates the embedded spawner from its own record and
// hands it these properties as the source of its templates. With properties of another type only
// the base part is done, and there is neither spawner nor marker.
void CMultiSpawnerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CMultiSpawnerProperties *pmsp = dynamic_cast<CMultiSpawnerProperties *>(pep);
  if (pmsp == nullptr) return;
  if (pmsp->ep_hspSpawner.Get() == nullptr) {
    pmsp->ep_hspSpawner = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  }
  CSpawnerProperties *psp = pmsp->ep_hspSpawner.Get();
  // The embedded spawner's random base is the one that counts; the multi-spawner's is overwritten
  // so that both draw from the same base.
  pmsp->ep_fRndBase = psp->ep_fRndBase;
  if (pmsp->ep_hstpTemplateProvider.Get() == nullptr) {
    pmsp->ep_hstpTemplateProvider = new (mdTypeOf<CSpawnTemplateProvider>()) CSpawnTemplateProvider;
  }
  // A second creation would otherwise leave the earlier embedded spawner in the world with no
  // handle to it.
  if (CSpawnerEntity *penOld = en_henSpawner.Get()) penOld->Delete();
  // The qualified name calls CBaseProperties' own version directly, bypassing any override further
  // down.
  CEntity *penSpawner = psp->CBaseProperties::CreateEntity();
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(penSpawner);
  en_henSpawner = pspn;
  CreateMarker(pep->GetAbsolutePlacement());
  if (pspn != nullptr) pspn->SetSpawnProperties(pmsp, Handle<CEntity>(this));
}

// The template copies are renewed before the spawner is given the properties, so it does not start
// from outdated ones. The embedded spawner's own record follows last.
void CMultiSpawnerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CMultiSpawnerProperties *pmsp = dynamic_cast<CMultiSpawnerProperties *>(pep);
  if (pmsp == nullptr) return;
  pmsp->RefreshTemplateCopies();
  if (CSpawnerEntity *pspn = en_henSpawner.Get()) {
    pspn->SetSpawnProperties(pmsp, Handle<CEntity>(this));
    if (CSpawnerProperties *psp = pmsp->ep_hspSpawner.Get()) pspn->OnUpdateProperties(psp);
  }
  if (pep->ep_pepParent != nullptr) ParentHandleAspectToEntityOf(en_hprMarker, pep->ep_pepParent);
}

// The embedded spawner and the marker are separate objects that this entity created, so they are
// removed here, before the base class finishes.
void CMultiSpawnerEntity::OnDelete(void) {
  if (CSpawnerEntity *pspn = en_henSpawner.Get()) pspn->Delete();
  en_henSpawner = nullptr;
  lgcDeleteMarker(en_hprMarker);
  SBaseEntity::OnDelete();
}

void CMultiSpawnerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *ppr = en_hprMarker.Get();
  qvPlacement = ppr != nullptr ? ppr->GetAbsolutePlacement() : QuatVect::Identity();
}

// Applies only while a game project is the current state; otherwise nothing is checked, not even
// by the base class. An entity is dropped here when the game is cooperative, its difficulty has no
// extra enemies and the entity lacks the flag.
void CMultiSpawnerEntity::CheckSpawnFlags(void) {
  const CGameProjectInstance *pgpi = dynamic_cast<const CGameProjectInstance *>(appGetCurrentState());
  if (pgpi == nullptr) return;
  const CProjectInstance *ppi = prjGetProjectInstance();
  const CProjectParams *ppp = ppi != nullptr ? ppi->pi_pppParams : nullptr;
  if (ppp != nullptr && ppp->sgp_gtGameType == GT_COOPERATIVE && !ppp->sgp_doDifficulty.do_bExtraMPEnemies &&
      (en_ulSpawnFlags & MSP_EXTRA_MP_ENEMIES_FLAG) == 0) {
    Delete();
    // The base check must not run on an entity that has just been deleted.
    return;
  }
  SBaseEntity::CheckSpawnFlags();
}

// Adds the spawner's planned total to the kills to be had, but only for spawners on the evil side
// whose template is a puppet that counts as a kill. Any missing link on the way adds nothing.
void CMultiSpawnerEntity::ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL) {
  CSpawnerEntity *pspn = en_henSpawner.Get();
  if (pspn == nullptr || pspn->en_scltSpawneeCountLimitType != SCLT_EVIL) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  const BOOL bDoubled = pgie != nullptr && pgie->GetDifficulty() == GD_BROVIK && pspn->en_bDoubleInBrovik;
  CMultiSpawnerProperties *pmsp = dynamic_cast<CMultiSpawnerProperties *>(pspn->en_hepSpawnProperties.Get());
  if (pmsp == nullptr) return;
  // The template of spawn index 0 answers for the whole total; the others are not looked at.
  CPuppetProperties *ppp = dynamic_cast<CPuppetProperties *>(pmsp->PickSpawnTemplate(0, pspn->en_ctTotal).Get());
  const CPuppetParams *pppParams = ppp != nullptr ? ppp->ep_pppPuppetParams.Get() : nullptr;
  if (pppParams == nullptr || !pppParams->pp_mppMiscPuppetParams.mpp_bCountsAsKill) return;
  // A level's counts may be anything: the total stops at the integer's range.
  const SQUAD sqAdded = (SQUAD)(bDoubled ? 2 : 1) * pspn->en_ctTotal * iMultiplier;
  const SQUAD sqTotal = std::clamp((SQUAD)gs.gs_lsCurrent.ls_ctKillsTotal.Get() + sqAdded,
                                   (SQUAD)std::numeric_limits<SLONG>::min(), (SQUAD)std::numeric_limits<SLONG>::max());
  gs.gs_lsCurrent.ls_ctKillsTotal.Set((SLONG)sqTotal);
}
