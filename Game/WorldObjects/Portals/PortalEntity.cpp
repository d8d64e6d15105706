// The portal: its model and animations, the collision made on its first
// opening, the players it sends to their chapter start, and its
// replication.

#include "Game/WorldObjects/Portals/PortalEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"

// Runs a portal through one animation at a time, with PlayPortalAnim recording which one and with
// what flags. Scripts enter through Activate or Deactivate, both of which go to Open; it makes the
// collision if needed, starts stepping and schedules StopMoving for the animation's end. In
// between, OnStep keeps the collision on the animated model. The recorded animation is also what
// PrepareNetSync publishes and what OnAfterRestore uses to rebuild the renderable and mechanism.
const char *const ptl_strPortalModel = "VEDOContent/BrovikVimo/Models/Generic/Objects/Portal/Portal.mdl";

namespace {

const IDENT ptl_idUp("Up");
const IDENT ptl_idDown("Down");
// Serves for opening and, played in reverse, for closing. OnAfterRestore therefore takes this name
// as the sign that the portal was opened at some time.
const IDENT ptl_idActivate("Activate");
// Looked up in the model before CreateMechanism is called; a model without it gets no collision.
const IDENT ptl_idMechanism("Default");

}  // namespace

// ---- properties

Box3f CPortalProperties::GetEditorBox(void) {
  // Any link may be missing: no entity, no renderable or no configuration all lead to the fixed
  // box below.
  CPortalEntity *pen = dynamic_cast<CPortalEntity *>(GetEntity());
  CModelRenderable *pmr = pen != nullptr ? pen->en_hre.Get() : nullptr;
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  if (pmc != nullptr) return pmc->GetBoundingBox();
  const FLOAT f = PORTAL_EMPTY_BOX_HALF;
  return Box3f(Vector3f(-f, -f, -f), Vector3f(f, f, f));
}

CModelRenderable *CPortalProperties::GetEntityModelRenderable(void) {
  CPortalEntity *pen = dynamic_cast<CPortalEntity *>(GetEntity());
  return pen != nullptr ? pen->en_hre.Get() : nullptr;
}

BOOL CPortalProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = "Command.SwitchToEditor";
  vlArguments.vl_avnt.Push() = CVariant::FromString("Collision editor");
  return TRUE;
}

BOOL CPortalProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}

// ---- set-up and deletion

CPortalEntity::~CPortalEntity() { DeleteAspects(); }

// The mechanism goes first, because clearing it releases the renderable from its root part while
// the renderable still exists.
void CPortalEntity::DeleteAspects(void) {
  DeleteMechanism();
  DeleteRenderable();
}

void CPortalEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // A second set-up replaces what the first one made.
  DeleteAspects();
  en_pmcModel = resObtainModelConfiguration(strSkipFileNameMarker(ptl_strPortalModel), 0);
  // Without properties the portal stands at the identity placement.
  CreateRenderable(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
  PlayPortalAnim(ptl_idUp, 0);
}

// Makes the visible part only; the collision waits for Open or OnAfterRestore. The model, owner,
// placement and handle are all set before Activate, so the renderable is complete when it becomes
// active.
void CPortalEntity::CreateRenderable(const QuatVect &qvPlacement) {
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->re_mlMirrorLevel = ML_EFFECTS;
  pmr->SetModelConfiguration(en_pmcModel.Get());
  pmr->as_penOwner = this;
  pmr->SetAbsolutePlacement(qvPlacement);
  en_hre = pmr;
  pmr->Activate();
}

void CPortalEntity::DeleteRenderable(void) {
  CModelRenderable *pmr = en_hre.Get();
  // Cleared before the deletion, so code running during it no longer finds the renderable through
  // the portal. A second call finds null and returns.
  en_hre = nullptr;
  if (pmr == nullptr) return;
  // What other entities hung on the portal stays where it is.
  pmr->DetachForeignChildren();
  pmr->DeleteSubtree();
}

// Needs an existing renderable whose model has the named mechanism; both callers check this first.
// It does not look for an earlier mechanism, which would lose its only handle here.
void CPortalEntity::CreateMechanism(void) {
  CModelRenderable *pmr = en_hre.Get();
  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  pmch->mch_penOwner = this;
  pmch->CreateFromModel(ptl_idMechanism, pmr);
  pmch->SetCollisionType(IDENT("playerdetector"));
  en_hmcMechanism = pmch;
}

void CPortalEntity::DeleteMechanism(void) {
  CMechanism *pmch = en_hmcMechanism.Get();
  en_hmcMechanism = nullptr;
  if (pmch == nullptr) return;
  // The owner link is cut before the parts are cleared, so the mechanism no longer points at the
  // portal while it is taken down.
  pmch->mch_penOwner = nullptr;
  // Clearing lets the renderable go from the root part it hangs on.
  pmch->Clear();
  memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
}

void CPortalEntity::OnDelete(void) {
  // Foreign children are detached here before the mechanism is cleared; DeleteRenderable would do
  // it only afterwards.
  if (CModelRenderable *pmr = en_hre.Get()) pmr->DetachForeignChildren();
  DeleteAspects();
  SBaseEntity::OnDelete();
}

void CPortalEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // A portal that already has its renderable needs no rebuilding.
  if (en_hre.Get() != nullptr) return;
  if (en_pmcModel.Get() == nullptr) {
    en_pmcModel = resObtainModelConfiguration(strSkipFileNameMarker(ptl_strPortalModel), 0);
  }
  CEntityProperties *pep = wldFindEntityProperties(this);
  CreateRenderable(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
  // Only an opening makes the collision; a portal saved opened or closed
  // again after it had one gets it back.
  CModelConfiguration *pmc = en_hre.Get()->GetModelConfiguration();
  // Closing also records "Activate", so a closed portal passes this test too. One that recorded
  // only "Up" or "Down" gets no mechanism.
  if (en_idCurrentAnimation == ptl_idActivate && pmc != nullptr && pmc->HasMechanismNamed(ptl_idMechanism)) {
    CreateMechanism();
  }
  if (!en_idCurrentAnimation.IsEmpty()) PlayPortalAnim(en_idCurrentAnimation, en_ulCurrentAnimFlags);
}

void CPortalEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  // Only the low four bits are kept: 0x15 becomes 0x5.
  en_ulCurrentAnimFlags &= PORTAL_ANIM_FLAGS_MASK;
  en_ulNetCurrentAnimFlags &= PORTAL_ANIM_FLAGS_MASK;
}

// ---- animations

BOOL CPortalEntity::HasAnimation(const IDENT &idAnim) const {
  CModelRenderable *pmr = en_hre.Get();
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  // The configuration alone is not enough: the renderable must also have a model instance to play
  // on, and an empty name never counts as an animation.
  if (pmc == nullptr || pmr->GetModelInstance() == nullptr || idAnim.IsEmpty()) return FALSE;
  return CAnimHost::FindAnimation(pmc->mc_pahAnimHost.Get(), idAnim) != nullptr;
}

void CPortalEntity::PlayPortalAnim(const IDENT &idAnim, ULONG ulFlags) {
  // Recorded before the check below, so an animation the model lacks is still replicated and saved
  // as the current one.
  en_idCurrentAnimation = idAnim;
  en_ulCurrentAnimFlags = ulFlags;
  CModelRenderable *pmr = en_hre.Get();
  // An animation the model lacks leaves the playing one as it is.
  if (!HasAnimation(idAnim)) return;
  pmr->NewClearState(0.0f);
  pmr->AddAnimation(idAnim, ulFlags, 1.0f, 1.0f, 0);
}

// Shared by opening, with no flags, and closing, with PAF_REVERSE. Nothing happens in
// single-player games or without a renderable.
void CPortalEntity::Open(ULONG ulFlags) {
  if (prjIsSinglePlayer()) return;
  CModelRenderable *pmr = en_hre.Get();
  if (pmr == nullptr) return;
  CModelConfiguration *pmc = pmr->GetModelConfiguration();
  // Made once and kept: closing does not delete it, and later openings reuse it.
  if (en_hmcMechanism.Get() == nullptr && pmc != nullptr && pmc->HasMechanismNamed(ptl_idMechanism)) {
    CreateMechanism();
  }
  // Without stepping OnStep would not run, and the collision would stay behind while the model
  // moves.
  if (!IsStepping()) StartStepping(0);
  PlayPortalAnim(ptl_idActivate, ulFlags);
  // A model without the animation gives length 0, so StopMoving is scheduled without delay.
  const FLOAT fLength = HasAnimation(ptl_idActivate) ? pmr->GetAnimLength(ptl_idActivate) : 0.0f;
  ScheduleThink(fLength, &mdMethodThunk<&CPortalEntity::StopMoving>);
}

void CPortalEntity::Activate(void) { Open(0); }

void CPortalEntity::Deactivate(void) { Open(PAF_REVERSE); }

void CPortalEntity::StopMoving(void) {
  if (IsStepping()) StopStepping();
  // OnStep no longer corrects the parts from here on, so any speed they still had would carry them
  // off the model.
  if (CMechanism *pmch = en_hmcMechanism.Get()) pmch->ClearPartVelocities();
}

void CPortalEntity::OnStep(void) {
  SBaseEntity::OnStep();
  // The collision follows the animated model.
  if (CMechanism *pmch = en_hmcMechanism.Get()) phyMatchPhysicsToAnim(pmch);
}

void CPortalEntity::OnShutDown(void) {
  SBaseEntity::OnShutDown();
  // Replaces "Activate" as the recorded animation, so a later restore makes no collision.
  PlayPortalAnim(ptl_idDown, 0);
}

// ---- touches

void CPortalEntity::OnTouch(const SContactNotification &cn) {
  SBaseEntity::OnTouch(cn);
  // The toucher is the owner of the other physics object. A contact without one, or with an owner
  // that is no player puppet, is ignored.
  CEntity *penToucher = cn.cn_phuOther != nullptr ? cn.cn_phuOther->as_penOwner : nullptr;
  CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(penToucher);
  if (ppup == nullptr) return;
  CChapterInfoEntity *penChapter = en_henChapter.Get();
  if (penChapter == nullptr) return;
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  if (pbr == nullptr) return;
  // The player's index goes along with the chapter, so the start placement is looked up for this
  // player.
  const QuatVect qv = pbr->GetChapterStartPlacement(penChapter, pbr->en_iPlayer, ppup);
  ppup->Teleport(qv, FALSE);
}

// ---- network and queries

ENetBehavior CPortalEntity::GetNetBehavior(void) const { return NEB_STATIC; }

// Close to the largest float, so in practice no player is too far away.
FLOAT CPortalEntity::GetRelevantDistance(void) const { return 3e38f; }

void CPortalEntity::PrepareNetSync(void) {
  // Copied before the base call. The separate Net members let a client compare what arrived with
  // what it is playing.
  en_idNetCurrentAnimation = en_idCurrentAnimation;
  en_ulNetCurrentAnimFlags = en_ulCurrentAnimFlags;
  SBaseEntity::PrepareNetSync();
}

void CPortalEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // Masked before the comparison, so unknown bits neither count as a change nor reach the
  // animation: 0x14 becomes 0x4.
  en_ulNetCurrentAnimFlags &= PORTAL_ANIM_FLAGS_MASK;
  // The same animation again goes on playing.
  if (en_idNetCurrentAnimation == en_idCurrentAnimation && en_ulNetCurrentAnimFlags == en_ulCurrentAnimFlags) return;
  // Only the animation is started on this path; it makes no mechanism and begins no stepping,
  // unlike Open.
  PlayPortalAnim(en_idNetCurrentAnimation, en_ulNetCurrentAnimFlags);
}

CModelRenderable *CPortalEntity::GetModelRenderable(void) { return en_hre.Get(); }

CMechanism *CPortalEntity::GetMechanism(void) { return en_hmcMechanism.Get(); }
