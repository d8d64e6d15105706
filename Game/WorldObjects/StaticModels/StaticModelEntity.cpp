// The static model's life cycle after set-up: deletion, touch, placement,
// the framework's queries, activity events, visibility and usage.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Addons/ModelAddonDataList.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"

namespace {

// A null model, a model without a destruction holder and a holder with no configurations all
// answer FALSE, so callers need no null check of their own.
BOOL HasDestructions(CModelConfiguration *pmc) {
  const CDestructionHolder *pdh = pmc != nullptr ? pmc->mc_pdhDestructions.Get() : nullptr;
  return pdh != nullptr && pdh->dh_cdcConfigs.Count() > 0;
}

// Takes the pointer by reference so that the member itself becomes null. A second call then does
// nothing, which OnDelete relies on, since the destructor runs it again.
template<class T> void DeleteOwned(T *&pt) {
  if (pt == nullptr) return;
  obDeleteObject(pt);
  pt = nullptr;
}

}  // namespace

CStaticModelEntity::CStaticModelEntity() = default;

// Inside a destructor the virtual call resolves to this class's OnDelete, so an override in a
// derived class is not reached from here.
CStaticModelEntity::~CStaticModelEntity() {
  OnDelete();
  en_pmcCurrentModel = nullptr;
  en_strUsageMessage.Clear();
  en_pprProbeLight = nullptr;
  en_pmcOrgModel = nullptr;
  en_mlidMacroLatentID.Unset();
}

// Tears down from the dependents to what they depend on: addon data, sounds, mechanism and event
// state go while the model component still exists, the components after them.
void CStaticModelEntity::OnDelete(void) {
  // A macro waiting on this model would never resume: its think goes with
  // the entity.
  // Scripts wait for the label as well as macros for the thread.
  en_mlidMacroLatentID.Notify();
  en_mlidMacroLatentID.Unset();
  // The addons' effects and the sources hang on the model's renderable.
  mdlDestroyModelAddonData(en_cbmadAddonData);
  DeleteOwned(en_pssAlive);
  DeleteOwned(en_pssDestruction);
  ReleaseMechanism();
  DeleteAnimEventsData();
  // Must be asked before en_pecoModel is deleted, because the renderable is reached through it.
  // Its handle is emptied first so that it does not keep naming the probe light deleted next.
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr != nullptr) pmr->mr_pprProbeLight = Handle<CProbeLightSource>();
  DeleteOwned(en_pplsProbeLight);
  DeleteOwned(en_pecoAnimation);
  DeleteOwned(en_pecoModel);
  DeleteOwned(en_pecoParenting);
  SBaseEntity::OnDelete();
}

void CStaticModelEntity::OnTouch(const SContactNotification &cn) {
  SBaseEntity::OnTouch(cn);
  // The base class has seen the contact by now. On a client nothing breaks from a touch, whatever
  // the collision type.
  if (netIsClient() || en_cltCollisionType != CT_BREAK_ON_TOUCH) return;
  DestroySelf();
}

// ---- placement and the framework's queries

void CStaticModelEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pecoModel != nullptr) en_pecoModel->SetPlacement(qvPlacement);
}

void CStaticModelEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pecoModel != nullptr ? en_pecoModel->GetPlacement() : QuatVect::Identity();
}

// Answers TRUE even without a model component, when SetPlacement has moved nothing. The flag is
// ignored.
BOOL CStaticModelEntity::PlaceAt(const QuatVect &qvPlacement, BOOL) {
  SetPlacement(qvPlacement);
  return TRUE;
}

void CStaticModelEntity::OrderForIteration(void) {
  CEntity *penParent = en_henParent.Get();
  // The comparison with this stops an entity that is its own parent from recursing without end.
  if (penParent != nullptr && penParent != this) penParent->OrderForIteration();
  SBaseEntity::OrderForIteration();
}

// NEB_STATIC needs a renderable showing a model and a known starting model, plus either macro
// control or destructions. The destructions are looked up in the starting model, not in the one a
// later phase has put in its place.
ENetBehavior CStaticModelEntity::GetNetBehavior(void) const {
  const CModelRenderable *pmr = en_pecoModel != nullptr ? en_pecoModel->mc_pmrModel : nullptr;
  if (pmr == nullptr || pmr->GetModelConfiguration() == nullptr || en_pmcOrgModel.Get() == nullptr) return NEB_NONE;
  if (en_bControlByMacro || HasDestructions(en_pmcOrgModel.Get())) return NEB_STATIC;
  return NEB_NONE;
}

FLOAT CStaticModelEntity::GetRelevantDistance(void) const {
  const CModelRenderable *pmr = en_pecoModel != nullptr ? en_pecoModel->mc_pmrModel : nullptr;
  // Without a renderable there is no cull distance to go by, so the base class decides.
  return pmr != nullptr ? pmr->GetCullDistance() : SBaseEntity::GetRelevantDistance();
}

BOOL CStaticModelEntity::IsReplicationParent(void) const {
  return (en_mfFlags & MF_PROPERTIES_DISABLE_DESTRUCTION) == 0;
}

void CStaticModelEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = en_pecoModel != nullptr ? en_pecoModel->GetBoundingBox() : Box3f::Empty();
}

CAspect *CStaticModelEntity::GetAspect(const IDENT &idName) {
  return en_pecoModel != nullptr ? en_pecoModel->GetMechanismPartAspect(idName) : nullptr;
}

void CStaticModelEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  if (en_pecoModel != nullptr) en_pecoModel->CollectAspects(caAspects);
}

CModelRenderable *CStaticModelEntity::GetModelRenderable(void) {
  return en_pecoModel != nullptr ? en_pecoModel->mc_pmrModel : nullptr;
}

CMechanism *CStaticModelEntity::GetMechanism(void) {
  return en_pecoModel != nullptr ? en_pecoModel->mc_pmchMechanism : nullptr;
}

// Acts only on a change of en_bActive, so a repeated event does nothing. The flag is separate from
// the component's hidden state: after a direct Disappear call it is still TRUE, and an activate
// event then shows nothing. The result is 0 for handled and unhandled events alike.
INDEX CStaticModelEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID == EEID_ACTIVATE) {
    if (!en_bActive) {
      Appear();
      en_bActive = TRUE;
    }
  } else if (ee.ee_iEventID == EEID_DEACTIVATE) {
    if (en_bActive) {
      Disappear();
      en_bActive = FALSE;
    }
  }
  return 0;
}

// ---- visibility

void CStaticModelEntity::HideModel(void) {
  // An already hidden model returns here, so its addon data is not destroyed a second time.
  if (en_pecoModel == nullptr || en_pecoModel->IsHidden()) return;
  mdlDestroyModelAddonData(en_cbmadAddonData);
  // The component takes the mechanism out of collision with the renderable.
  en_pecoModel->Hide();
}

void CStaticModelEntity::ShowModel(void) {
  // The renderable is tested here because CreateAddons_EDT below needs one.
  if (en_pecoModel == nullptr || en_pecoModel->mc_pmrModel == nullptr || !en_pecoModel->IsHidden()) return;
  en_pecoModel->Show();
  // The list is emptied before it is filled, so addons made while the model was hidden do not end
  // up doubled.
  mdlDestroyModelAddonData(en_cbmadAddonData);
  CreateAddons_EDT();
}

void CStaticModelEntity::Appear(void) {
  CheckMacroControl("Appear");
  ShowModel();
}

void CStaticModelEntity::Disappear(void) {
  CheckMacroControl("Disappear");
  HideModel();
}

// A model without its component counts as disappeared.
BOOL CStaticModelEntity::IsDisappeared(void) { return en_pecoModel == nullptr || en_pecoModel->IsHidden(); }

void CStaticModelEntity::SetStretch(FLOAT fStretch) {
  if (en_pecoModel != nullptr) en_pecoModel->SetStretch(Vector3f(fStretch, fStretch, fStretch));
}

BOOL CStaticModelEntity::CreateAddons_EDT(void) {
  CModelRenderable *pmr = GetModelRenderable();
  // TRUE is returned on every path, so the result does not tell whether addons were made.
  if (CODEGUARD_CHECK(pmr == nullptr)) return TRUE;
  if (pmr->GetModelConfiguration() != nullptr) mdlCreateModelAddonData(pmr, en_cbmadAddonData);
  return TRUE;
}

BOOL CStaticModelEntity::DestroyAddons_EDT(void) {
  mdlDestroyModelAddonData(en_cbmadAddonData);
  return TRUE;
}

// ---- usage and analysing

ULONG CStaticModelEntity::GetUsageFlags(void) const { return GetManipulationFlags(); }

// Translates the replicated MF_ bits into the OMF_ bits callers expect. For example 0x41 (usable
// and analyzable) gives OMF_CAN_BE_USED, OMF_SHOW_MESSAGE and OMF_CAN_BE_ANALYZED.
ULONG CStaticModelEntity::GetManipulationFlags(void) const {
  ULONG ulFlags = 0;
  if (en_mfFlags & MF_CAN_BE_USED) ulFlags |= OMF_CAN_BE_USED | OMF_SHOW_MESSAGE;
  if (en_mfFlags & MF_CAN_BE_ANALYZED) ulFlags |= OMF_CAN_BE_ANALYZED;
  if (en_mfFlags & MF_CAN_BE_ANALYZED_WITH_BLACKLIGHT) ulFlags |= OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT;
  return ulFlags;
}

void CStaticModelEntity::GetUsageMessage(CString &strMessage) const {
  // An empty message means none was set, so setting an empty string brings the base class's
  // message back.
  if (!en_strUsageMessage.IsEmpty()) {
    strMessage = en_strUsageMessage;
    return;
  }
  SBaseEntity::GetUsageMessage(strMessage);
}

void CStaticModelEntity::EnableUsage(void) {
  CheckMacroControl("EnableUsage");
  en_mfFlags |= MF_CAN_BE_USED;
}

void CStaticModelEntity::DisableUsage(void) {
  CheckMacroControl("DisableUse");
  en_mfFlags &= ~MF_CAN_BE_USED;
}

void CStaticModelEntity::OnAfterBeingAnalyzed(void) {
  // Clears both analysing bits at once and leaves the rest: 0xC1 becomes 0x1, so the model stays
  // usable. DisableAnalyzing shares this path.
  en_mfFlags &= ~(MF_CAN_BE_ANALYZED | MF_CAN_BE_ANALYZED_WITH_BLACKLIGHT);
}

void CStaticModelEntity::SetUsageMessage(const CString &strMessage) { en_strUsageMessage = strMessage; }

void CStaticModelEntity::EnableAnalyzing(void) { en_mfFlags |= MF_CAN_BE_ANALYZED; }

void CStaticModelEntity::EnableAnalyzingWithBlacklight(void) { en_mfFlags |= MF_CAN_BE_ANALYZED_WITH_BLACKLIGHT; }

void CStaticModelEntity::DisableAnalyzing(void) { OnAfterBeingAnalyzed(); }

// Only sets the bit; event state that already exists is not deleted here.
void CStaticModelEntity::DisableAnimationEvents(void) { en_mfFlags |= MF_DISABLE_ANIM_EVENTS; }
