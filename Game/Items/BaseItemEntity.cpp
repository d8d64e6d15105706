// An item's life: initialisation from its properties, its mechanism and
// model, the editor's property updates, boot, shut-down and deletion.
#include "Game/Items/BaseItemEntity.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"
#include "Game/Support/ValueRepairs.h"
#include <cmath>
#include <cstring>

namespace {

void DeleteRenderable(CRenderable *pre) {
  if (pre != nullptr) pre->DeleteSubtree();
}

}  // namespace


// OnDelete may have run first: it nulls the mechanism, flare and particle pointers but leaves
// en_pmrModel set, so the model's subtree is then deleted here. The root body belongs to the
// mechanism, so its pointer is only dropped and never deleted by itself.
CBaseItemEntity::~CBaseItemEntity() {
  if (en_pmchMechanism != nullptr) {
    en_pmchMechanism->Clear();
    memDeleteTypedObject(en_pmchMechanism, mdTypeOf<CMechanism>());
    en_pmchMechanism = nullptr;
  }
  en_pboRoot = nullptr;
  // The flare and particles hang off the model; a subtree deletion takes
  // them with it.
  if (en_pmrModel != nullptr) {
    en_pmrModel->DeleteSubtree();
  } else {
    DeleteRenderable(en_pfrFlare);
    DeleteRenderable(en_pfxParticles);
  }
  en_pmrModel = nullptr;
  en_pfrFlare = nullptr;
  en_pfxParticles = nullptr;
}

// The tests run on the path after its marker, and an empty rest is refused. "Models/Box.mdl"
// passes; "/Box.mdl", "../Box.mdl" and "C:/Box.mdl" do not. The search for ".." looks anywhere in
// the string, so a name such as "Box..mdl" is refused as well.
BOOL CBaseItemEntity::IsContentModelPath(const CString &strPath) {
  const CString str(strSkipFileNameMarker(strPath.ConstData()));
  if (str.IsEmpty()) return FALSE;
  const char *s = str.ConstData();
  if (s[0] == '/' || s[0] == '$') return FALSE;
  if (std::strstr(s, "..") != nullptr || std::strchr(s, ':') != nullptr || std::strchr(s, '\\') != nullptr) return FALSE;
  return TRUE;
}

// The same conditions CreateParts checks before it builds a mechanism, so a FALSE here means the
// item would stay without one.
BOOL CBaseItemEntity::HasMechanismHull(void) {
  CModelConfiguration *pmc = en_pmcBody.Get();
  const IDENT idMechanism = GetMechanismName();
  return pmc != nullptr && !idMechanism.IsEmpty() && pmc->HasMechanism(idMechanism);
}

// Either the flag or a live spawner makes a template. Both must therefore be settled before
// CreateParts runs, because it picks the renderable's class and whether to build a mechanism from
// this answer.
BOOL CBaseItemEntity::IsTemplate(void) const {
  return en_bMultiSpawnerTemplate || en_henSpawner.Get() != nullptr;
}

// The repaired placement is stored back, so later readers of en_qvOriginalPlacement, such as the
// marker and effect code in CreateParts, work from the same values as the model.
void CBaseItemEntity::PutModelAtOriginalPlacement(void) {
  en_qvOriginalPlacement = gmSafePlacement(en_qvOriginalPlacement);
  if (en_pmrModel != nullptr) en_pmrModel->SetAbsolutePlacement(en_qvOriginalPlacement);
}

void CBaseItemEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);

  // Parameters.
  const CString strParams = GetClassParamsFile(this);
  if (strParams.IsEmpty()) {
    conWarning("Can't find parameters file for class %1. Default item params will be used.\n",
               mdGetDataType()->GetNameText());
  } else {
    en_pbipItemParams = resObtainItemParams(strParams);
  }
  // Covers both a class without a registered file and a file whose resource could not be obtained:
  // the item still gets a parameters object with the default values.
  if (en_pbipItemParams.Get() == nullptr) en_pbipItemParams = Ptr<CBaseItemParams>(new (mdTypeOf<CBaseItemParams>()) CBaseItemParams);

  // Model file: only a content path that names a file. A client's item
  // takes its model from the server's state, never from this path.
  const char *strBody = strSkipFileNameMarker(en_strBodyPath.ConstData());
  // The path check comes first, so a path it refuses never reaches the file system calls. A
  // directory is refused too, since only a file can be a model.
  if (!netIsClient() &&
      (!IsContentModelPath(en_strBodyPath) || !filFileExists(strBody) || filDirectoryExists(strBody))) {
    conError("Can't find model '%1' used by item '%2' (id = %3)! Falling back to default model!\n", en_strBodyPath,
             en_strName, (INDEX)en_ulEntityID);
    en_strBodyPath = ITEM_DEFAULT_MODEL;
  }
  if (netHasAuthority() || (renIsEditingMode() && !netIsClient())) {
    // The path is read afresh because strBody was taken from the string that the fallback may just
    // have replaced. On a client this step is skipped, and CreateParts has to cope with a null
    // configuration.
    en_pmcBody = resObtainModelConfiguration(strSkipFileNameMarker(en_strBodyPath.ConstData()), 0);
  }

  // Properties of another kind give null here; the item then keeps its member defaults and is
  // still built, by CreateParts(nullptr).
  CBaseItemProperties *pbip = dynamic_cast<CBaseItemProperties *>(pep);
  if (pbip != nullptr) {
    en_henSpawnerWhoSpawnedMe = pbip->ep_henSpawnerWhoSpawnedMe;
    en_bOnlyFirstPlayerPicks = pbip->ep_bOnlyFirstPlayerPicks;
    en_qvOriginalPlacement = pbip->GetAbsolutePlacement();
    en_bMultiSpawnerTemplate = pbip->ep_bMultiSpawnerTemplate;
    if (pbip->ep_bNoGravity) en_ulNetFlags |= ITF_NO_GRAVITY;
    if (pbip->ep_bSpawnEffect && en_ulEntityID == 0xFFFFFFFFUL) en_ulNetFlags |= ITF_SPAWN_EFFECT;
    if (pbip->ep_hspSpawner != nullptr && !en_bMultiSpawnerTemplate) {
      // An earlier spawner is deleted before its replacement is made, so the item never leaves two
      // spawners behind.
      if (CSpawnerEntity *penOld = en_henSpawner.Get()) penOld->Delete();
      // The qualified name bypasses virtual dispatch: CBaseProperties' own CreateEntity runs, not
      // an override in the spawner properties. If the result is not a CSpawnerEntity, the handle
      // stays empty and the item does not count as a template through it.
      CEntity *penSpawner = pbip->ep_hspSpawner->CBaseProperties::CreateEntity();
      CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(penSpawner);
      en_henSpawner = Handle<CSpawnerEntity>(pspn);
    }
    en_fCustomRespawnTime = pbip->ep_fCustomRespawnTime;
    en_bRespawn = pbip->ep_bRespawn;
    // Respawning forces the first-player rule. It is written to the item and to its properties, so
    // the two agree whatever the properties said before.
    if (pbip->ep_bRespawn) {
      en_bOnlyFirstPlayerPicks = TRUE;
      pbip->ep_bOnlyFirstPlayerPicks = TRUE;
    }
  }

  // An item left without a mechanism gets no appear effect, even if the flag was set above.
  if (!CreateParts(pbip)) return;
  if (en_ulNetFlags & ITF_SPAWN_EFFECT) {
    SpawnAppearEffect(en_pmrModel);
    en_tmSpawnEffectCreated = prjGetCurrentTime();
  }
}

// Called by OnCreate with the properties and by RestoreParts with null. Each FALSE return comes
// after en_pmrModel is set, so such an item keeps its model and idle animation but has no
// mechanism, flare or particles.
BOOL CBaseItemEntity::CreateParts(CBaseItemProperties *pbip) {
  // Model renderable.
  const BOOL bTemplate = IsTemplate();
  CModelRenderable *pmr = bTemplate ? new (mdTypeOf<CEditorModelRenderable>()) CEditorModelRenderable
                                    : new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  if (!bTemplate) pmr->re_mlMirrorLevel = ML_EFFECTS;
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) {
    const Color3f &col = pggp->ggp_vAddedItemAmbient;
    pmr->mr_vAmbientBias = Vector3f(col.r, col.g, col.b);
  }
  pmr->as_ulFlags |= ASF_VIS_CONDITIONAL;
  pmr->SetModelConfiguration(en_pmcBody.Get());
  pmr->as_penOwner = this;
  // Without a model (a replica whose model did not come) there is nothing
  // to draw: the renderer is never handed an empty one.
  if (en_pmcBody.Get() != nullptr) pmr->Activate();
  en_pmrModel = pmr;
  PutModelAtOriginalPlacement();

  // Idle animation.
  pmr->NewClearState(0.0f);
  // The idle animation plays on the item's own model, in the state just cleared;
  // StartAliveAnimation works on the first child's instance instead, so the two do not replace
  // each other.
  const IDENT idIdle = GetIdleAnimation();
  if (!idIdle.IsEmpty()) pmr->AddAnimation(idIdle, 1, 1.0f, 1.0f, -1);
  StartAliveAnimation();

  // OnCreate makes no spawner for a multi-spawner template, so properties that carry both would
  // describe a template whose own spawner never exists. The combination is reported and building
  // stops.
  if (pbip != nullptr && pbip->ep_hspSpawner != nullptr && pbip->ep_bMultiSpawnerTemplate) {
    conInfo("Spawner named: %1 is marked as multi spawner template and that cannot be.\n", pbip->mdGetName());
    return FALSE;
  }
  const IDENT idMechanism = GetMechanismName();
  if (idMechanism.IsEmpty()) {
    conInfo("Invalid item mechanism.\n");
    return FALSE;
  }
  CModelConfiguration *pmc = en_pmcBody.Get();
  // A replica whose model has not arrived has a null configuration and also ends here.
  if (pmc == nullptr || !pmc->HasMechanism(idMechanism)) {
    conInfo("Item's model \"%1\" doesn't have required mechanism: %2\n", strSkipFileNameMarker(en_strBodyPath.ConstData()),
            idMechanism.GetName());
    return FALSE;
  }
  if (CastsShadows()) {
    pmr->as_ulFlags |= ASF_CAST_SHADOW;
  } else {
    pmr->as_ulFlags &= ~(ULONG)ASF_CAST_SHADOW;
  }
  pmr->as_ulFlags |= ASF_AMBIENT_SHADOW;

  // The mechanism is built from the model, so it must exist before the model can hang off its root
  // body. From then on the body carries the model. An override that makes no body leaves the model
  // unparented at the original placement.
  if (!bTemplate) {
    SetupDefaultMechanism();
    if (en_pboRoot != nullptr) pmr->SetParent(en_pboRoot);
  } else {
    // The editor shows where the template stands.
    Box3f boxProps(0, 0, 0, 0, 0, 0);
    if (pbip != nullptr) boxProps = pbip->GetEditorBox();
    QuatVect qvMarker = en_qvOriginalPlacement;
    // The markers float 0.25 above the height of the editor box: a box 1.0 high puts them 1.25
    // above the original placement. Without properties the box has no size and they stand at 0.25.
    qvMarker.v.y += boxProps.Size().y + 0.25f;
    const struct {
      INDEX iKind;
      FLOAT fSize;
      COLOR col;
    } amk[2] = {{1, 0.5f, 0xFF00FFFFUL}, {0, 0.6f, 0xFFFFFF00UL}};
    for (const auto &mk : amk) {
      CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
      pepr->SetShape(mk.iKind, Vector3f(mk.fSize, mk.fSize, mk.fSize));
      pepr->SetColor(mk.col);
      pepr->as_penOwner = this;
      pepr->SetAbsolutePlacement(qvMarker);
      pepr->Activate();
      // No pointer to a marker is kept; as children of the model they go when its subtree is
      // deleted.
      pepr->SetParent(pmr);
    }
  }

  if (!bTemplate) {
    const Box3f box = pmr->GetBoundingBox();
    const Vector3f vCenter = box.Center();
    const QuatVect qvEffects(Quaternion(0, 0, 0, 1), en_qvOriginalPlacement.v + vCenter);
    const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    // The flare is optional: without global parameters or a flare configuration in them,
    // en_pfrFlare stays null, which the deletion code accepts.
    if (pggp != nullptr && pggp->ggp_pfcItemFlare.Get() != nullptr) {
      CFlareRenderable *pfr = new (mdTypeOf<CFlareRenderable>()) CFlareRenderable;
      pfr->re_pfcConfig = pggp->ggp_pfcItemFlare;
      pfr->as_penOwner = this;
      pfr->SetAbsolutePlacement(qvEffects);
      pfr->SetParent(pmr);
      pfr->re_fFallOff = pggp->ggp_pfcItemFlareFallOff;
      pfr->re_fHotSpot = pggp->ggp_pfcItemFlareHotSpot;
      pfr->Activate();
      pfr->as_ulFlags |= ASF_VIS_CONDITIONAL;
      en_pfrFlare = pfr;
    }
    // Virtual, so a kind can name its own effect, or return null to have no particles at all.
    if (CEffect *pef = GetItemParticles()) {
      CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
      per->as_penOwner = this;
      per->SetAbsolutePlacement(qvEffects);
      per->SetParent(pmr);
      per->SetParticleEffect(pef, 1.0f, 1.0f);
      per->Activate();
      per->StartEffect(0);
      per->as_ulFlags |= ASF_VIS_CONDITIONAL;
      en_pfxParticles = per;
    }
  }
  return TRUE;
}

// Runs from both OnBoot and OnWorldStarted. Whichever comes first builds the parts, and the model
// pointer turns the later call into a no-op; the same test protects items already built by
// OnCreate.
void CBaseItemEntity::RestoreParts(void) {
  if (en_pmrModel != nullptr) return;
  // A template's spawner link is not stored; the spawner names its template.
  CWorld *pwo = wldGetCurrentWorld();
  // The search has to precede CreateParts, since IsTemplate depends on the link: without it a
  // template would be built as a normal item with a mechanism. The loop ends as soon as a spawner
  // naming this item as its owner is found.
  for (INDEX i = 0; en_henSpawner.Get() == nullptr && pwo != nullptr && i < pwo->wo_cenEntities.Count(); i++) {
    CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(pwo->wo_cenEntities[i]);
    if (pspn != nullptr && pspn->en_henOwner.Get() == this) en_henSpawner = Handle<CSpawnerEntity>(pspn);
  }
  CreateParts(nullptr);
  // Taken or not yet shown when stored: it stays so until shown again.
  if (en_ulVisible == 0 || en_bPickedAsTool) Hide();
}

// A second call while a mechanism exists is reported and changes nothing; DeleteMechanism must
// come first to build a new one. Overrides should keep en_pboRoot in step with en_pmchMechanism,
// because placement and velocity calls rely on it.
void CBaseItemEntity::SetupDefaultMechanism(void) {
  if (en_pmchMechanism != nullptr) {
    conInfo("BaseItem::SetupDefaultMechanism() Function called to setup mechanism but current mechanism is not NULL.\n");
    return;
  }
  if (en_pmrModel == nullptr) return;
  en_pmchMechanism = new (mdTypeOf<CMechanism>()) CMechanism;
  en_pmchMechanism->mch_penOwner = this;
  // The hull is made from the model, so the model is put in its place first.
  PutModelAtOriginalPlacement();
  en_pmchMechanism->CreateFromModel(GetMechanismName(), en_pmrModel);
  // The no-gravity flag acts in two places, the collision type here and the body's own flag below.
  // A change to one needs the other.
  en_pmchMechanism->SetCollisionType(IDENT((en_ulNetFlags & ITF_NO_GRAVITY) ? "item_no_gravity" : "item"));
  en_pboRoot = en_pmchMechanism->GetRootAspect();
  if (en_pboRoot != nullptr) {
    en_pboRoot->as_penOwner = this;
    if (en_ulNetFlags & ITF_NO_GRAVITY) en_pboRoot->as_ulFlags |= ASF_NOGRAVITY;
  }
}

// The model is detached before the mechanism is cleared, because its parent is the mechanism's
// body and would otherwise vanish under it. Afterwards SetPlacement moves the model directly.
void CBaseItemEntity::DeleteMechanism(void) {
  if (en_pmchMechanism == nullptr) return;
  // The model stays where the body held it.
  if (en_pmrModel != nullptr && en_pmrModel->as_pasParent != nullptr) en_pmrModel->SetParent(nullptr);
  en_pmchMechanism->Clear();
  memDeleteTypedObject(en_pmchMechanism, mdTypeOf<CMechanism>());
  en_pmchMechanism = nullptr;
  en_pboRoot = nullptr;
}

// The name "Alive" is resolved through the item's own configuration but played on the first
// child's instance, and only if the child's configuration has that animation. An item without a
// child model is left as it is.
void CBaseItemEntity::StartAliveAnimation(void) {
  CModelConfiguration *pmc = en_pmrModel != nullptr ? en_pmrModel->GetModelConfiguration() : nullptr;
  CModelInstance *pmiChild = GetFirstChildModelInstance();
  if (pmc == nullptr || pmiChild == nullptr) return;
  const IDENT idAlive = mdlResolveAnimName(pmc, IDENT("Alive"));
  if (!CModelConfiguration::HasAnimation(pmiChild->GetConfiguration(), idAlive)) return;
  pmiChild->NewClonedState(0.0f);
  pmiChild->AddAnim(idAlive, 1, 1.0f, 1.0f, 0);
}

void CBaseItemEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CBaseItemProperties *pbip = dynamic_cast<CBaseItemProperties *>(pep);
  // A template passes the edit on: the spawner gets the new spawn properties with this item as
  // their template, then its own properties if the item carries any.
  if (CSpawnerEntity *pspn = en_henSpawner.Get()) {
    pspn->SetSpawnProperties(pep, Handle<CEntity>(this));
    if (pbip != nullptr && pbip->ep_hspSpawner != nullptr) pspn->OnUpdateProperties(pbip->ep_hspSpawner);
  }
  if (pbip == nullptr) return;
  // Spawned items keep the target handle their properties bring. For others it is rebuilt from the
  // target's properties on each update, so a removed target empties it.
  if (!pbip->ep_bIsSpawned) {
    CEntityProperties *pepTarget = pbip->ep_hepTarget.Get();
    pbip->ep_henTarget = Handle<CEntity>(pepTarget != nullptr ? pepTarget->GetEntity() : nullptr);
  }
  en_henTarget = pbip->ep_henTarget;
}

// Particles and flare are deleted while the model still exists, and their pointers are nulled so
// that the destructor does not reach them again. A template's spawner is deleted with it.
// en_pmrModel is still set when the base class takes over.
void CBaseItemEntity::OnDelete(void) {
  DeleteRenderable(en_pfxParticles);
  en_pfxParticles = nullptr;
  DeleteRenderable(en_pfrFlare);
  en_pfrFlare = nullptr;
  if (en_pmrModel != nullptr) en_pmrModel->DetachForeignChildren();
  DeleteMechanism();
  if (CSpawnerEntity *pspn = en_henSpawner.Get()) pspn->Delete();
  en_henSpawner = Handle<CSpawnerEntity>();
  SBaseEntity::OnDelete();
}

void CBaseItemEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  RestoreParts();
  // An item with a target is exempt from the class rule, as in IsAllowedInGame. This step can only
  // hide an item, never show one.
  if (en_henTarget.Get() != nullptr) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  if (!pgie->IsItemClassAllowed(mdGetDataType())) Hide();
}

void CBaseItemEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // A freshly loaded world boots before it starts.
  RestoreParts();
  // Boot shows an allowed item again even if RestoreParts has just hidden it as taken. Templates
  // are left as they are.
  if (!IsTemplate() && en_pmrModel != nullptr) {
    if (IsAllowedInGame()) {
      Unhide();
    } else {
      Hide();
    }
  }
  // Cleared last, because RestoreParts reads this flag to decide whether to hide the item.
  en_bPickedAsTool = FALSE;
}

void CBaseItemEntity::OnShutDown(void) {
  SBaseEntity::OnShutDown();
  // Items that came into being during play are deleted; placed ones are only hidden, and OnBoot
  // can show them again. Nothing may touch the item after Delete, hence the return.
  if (en_henSpawnerWhoSpawnedMe.Get() != nullptr || en_bDynamicallyCreated) {
    Delete();
    return;
  }
  Hide();
}

// The class rule applies only when there is a game info to ask and the item has no target; in the
// other cases the item is allowed.
BOOL CBaseItemEntity::IsAllowedInGame(void) {
  if (en_henTarget.Get() != nullptr) return TRUE;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return TRUE;
  return pgie->IsItemClassAllowed(mdGetDataType());
}

// With en_ulVisible at 5 (binary 101), players 0 and 2 see the item and player 1 does not. Slots
// wrap at 32, so player 33 shares player 1's bit. Other negative numbers are refused before the
// shift, which needs a count that is not negative.
BOOL CBaseItemEntity::IsVisibleToPlayer(INDEX iPlayer) const {
  if (iPlayer == -1) return TRUE;
  if (iPlayer < 0) return FALSE;
  return (en_ulVisible >> (iPlayer % 32)) & 1;
}

// Asked anew for the player whose view is being rendered, so one item can show in one view and be
// absent from another at the same time.
BOOL CBaseItemEntity::IsRenderableVisible(CRenderable *) {
  return IsVisibleToPlayer(CPlayerBrainEntity::en_iRenderedPlayer);
}

// ---- Placement and shape ----

void CBaseItemEntity::SetPlacement(const QuatVect &qvPlacement) {
  const QuatVect qv = gmSafePlacement(qvPlacement);
  // While a body exists the mechanism is what gets moved, and the model follows as its child.
  // Placing only the model would part it from its hull.
  if (en_pmchMechanism != nullptr && en_pboRoot != nullptr) {
    en_pmchMechanism->SetPlacement(qv);
  } else if (en_pmrModel != nullptr) {
    // Without a mechanism (hidden, template) the model is the placement.
    en_pmrModel->SetAbsolutePlacement(qv);
  }
}

void CBaseItemEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pmrModel != nullptr ? en_pmrModel->GetAbsolutePlacement() : QuatVect::Identity();
}

void CBaseItemEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = en_pmrModel != nullptr ? en_pmrModel->GetBoundingBox() : Box3f(0, 0, 0, 0, 0, 0);
}

// The box is in model space, so its centre is turned by the placement and then moved. An unrotated
// item at (10, 0, 3) with box centre (0, 0.5, 0) gives (10, 0.5, 3). Without a model the result is
// the origin.
Vector3f CBaseItemEntity::GetCenterPoint(void) const {
  Box3f box(0, 0, 0, 0, 0, 0);
  GetBoundingBox(box);
  QuatVect qv = QuatVect::Identity();
  GetPlacement(qv);
  return qv.q.Rotate(box.Center()) + qv.v;
}

Vector3f CBaseItemEntity::GetLOSTargetPoint(LOSRequestPurpose) { return GetCenterPoint(); }

CModelRenderable *CBaseItemEntity::GetModelRenderable(void) { return en_pmrModel; }
CMechanism *CBaseItemEntity::GetMechanism(void) { return en_pmchMechanism; }

BOOL CBaseItemEntity::Teleport(const QuatVect &qvPlacement, BOOL bSpawnEffect) {
  SetPlacement(qvPlacement);
  // Flag and time are set together, as OnCreate does it.
  if (bSpawnEffect) {
    en_ulNetFlags |= ITF_SPAWN_EFFECT;
    en_tmSpawnEffectCreated = prjGetCurrentTime();
    SpawnAppearEffect(GetModelRenderable());
  }
  return TRUE;
}

// A single cleared bit is enough for FALSE: once player 0 has lost sight of the item, the mask is
// 0xFFFFFFFE and the answer changes for everybody.
BOOL CBaseItemEntity::HasVisibleModel(void) { return en_ulVisible == ITEM_VISIBLE_ALL; }

void CBaseItemEntity::OnPickedAsTool(void) {
  Hide();
  en_bPickedAsTool = TRUE;
}

// Unhide can refuse when the game does not allow the class; the flag is cleared either way, so the
// item no longer counts as held.
void CBaseItemEntity::OnReleasedAsTool(void) {
  Unhide();
  en_bPickedAsTool = FALSE;
}

namespace {
// Each link may be missing (renderable, configuration, children holder, first child), and each
// gives null, so callers need only one test.
CModelConfigChild *FirstChildOf(CModelRenderable *pmr) {
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  CModelConfigChildrenHolder *pmcch = pmc != nullptr ? pmc->mc_pmcchChildrenHolder.Get() : nullptr;
  if (pmcch == nullptr || pmcch->mcch_cmiChildren.Count() == 0) return nullptr;
  return pmcch->mcch_cmiChildren[0];
}
}  // namespace

CModelInstance *CBaseItemEntity::GetFirstChildModelInstance(void) {
  CModelConfigChild *pmcc = FirstChildOf(GetModelRenderable());
  return pmcc != nullptr ? pmcc->GetModelInstance() : nullptr;
}

// The child's offset is relative to its target bone, so the bone's matrix is multiplied in from
// the left. A child without a bone name hangs directly off the model, and its offset is the whole
// answer.
Matrix34f CBaseItemEntity::GetFirstChildRelativeMatrix(void) {
  CModelRenderable *pmr = GetModelRenderable();
  CModelConfigChild *pmcc = FirstChildOf(pmr);
  if (pmcc == nullptr) return Matrix34f::Identity();
  const Matrix34f mOffset = pmcc->GetTargetOffset().ToMatrix();
  if (pmcc->GetTargetBone().IsEmpty()) return mOffset;
  return pmr->GetBoneModelMatrix(pmcc->GetTargetBone()) * mOffset;
}

// Without a child this is the identity, not the model's placement, so the caller gets the world
// origin.
Matrix34f CBaseItemEntity::GetFirstChildAbsoluteMatrix(void) {
  CModelRenderable *pmr = GetModelRenderable();
  if (FirstChildOf(pmr) == nullptr) return Matrix34f::Identity();
  return pmr->GetAbsolutePlacement().ToMatrix() * GetFirstChildRelativeMatrix();
}

Matrix34f CBaseItemEntity::GetModelOffsetMatrix(void) { return GetFirstChildRelativeMatrix(); }

BOOL CBaseItemEntity::PlaceAt(const QuatVect &qvPlacement, BOOL) {
  SetPlacement(qvPlacement);
  return TRUE;
}

void CBaseItemEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  // Without a root body, as on a template or after DeleteMechanism, the velocity is dropped rather
  // than kept for later.
  if (en_pboRoot != nullptr) en_pboRoot->SetLinearVelocity(Vector3f(fX, fY, fZ));
}

void CBaseItemEntity::SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  if (en_pboRoot != nullptr) en_pboRoot->SetAngularVelocity(Vector3f(fX, fY, fZ));
}

// ---- What kinds override ----

IDENT CBaseItemEntity::GetMechanismName(void) { return IDENT("Default"); }
BOOL CBaseItemEntity::CastsShadows(void) { return TRUE; }
// The spelling is part of the lookup and has to match the animation's name in the models. An
// override that returns an empty name turns the idle animation off.
IDENT CBaseItemEntity::GetIdleAnimation(void) { return IDENT("SmallOscilation"); }
CEffect *CBaseItemEntity::GetItemParticles(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? pggp->ggp_pfxCommonItemParticles.Get() : nullptr;
}
BOOL CBaseItemEntity::OnlyFirstPlayerPicks(void) { return en_bOnlyFirstPlayerPicks; }
SLONG CBaseItemEntity::GetScoreValue(void) { return 0; }
SLONG CBaseItemEntity::GetPickedQuantity(void) { return 0; }
BOOL CBaseItemEntity::SkipsPickRecord(void) { return TRUE; }
BOOL CBaseItemEntity::CanBePickedBy(CPlayerPuppetEntity *) { return TRUE; }
CString CBaseItemEntity::GetItemName(void) { return CString(); }
Handle<CPuppetEntity> CBaseItemEntity::GetPicker(void) { return en_henPicker; }
