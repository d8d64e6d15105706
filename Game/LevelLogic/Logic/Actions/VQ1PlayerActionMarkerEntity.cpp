// The player action marker's set-up from its properties, its markers, and
// starting the player's sequence when triggered.
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/Items/Kinds/KeyItems.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include <numbers>

namespace {
constexpr COLOR pam_colMarker = 0xFFFFFF00UL;
const Vector3f pam_vBoxSize(0.5f, 0.5f, 0.5f);
// Half the box (0.25) plus half the cone's height of 0.6 (0.3) gives the 0.55 of pam_fConeAhead,
// so the cone's base meets the face of the box. Change the sizes and the distance together.
const Vector3f pam_vConeSize(0.5f, 0.6f, 0.5f);
// The cone points the way the marker faces, just ahead of the box.
constexpr FLOAT pam_fConeAhead = 0.55f;
// Minus a quarter turn, to lay the cone's upright axis along the facing direction.
constexpr FLOAT pam_fConePitch = -std::numbers::pi_v<FLOAT> / 2.0f;

// The entity a properties handle names, of the class wanted; none else.
template<class TEntity, class TProperties> TEntity *PamLinkedEntity(const Handle<TProperties> &hep) {
  // Null results from an empty handle, from properties without an entity and from an entity of
  // another class.
  TProperties *pep = hep.Get();
  return pep != nullptr ? dynamic_cast<TEntity *>(pep->GetEntity()) : nullptr;
}
}  // namespace

// Half of pam_vBoxSize to either side, so the editor's box matches the visible one.
Box3f CVQ1PlayerActionMarkerProperties::GetEditorBox(void) {
  return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f);
}

// Repeats the deletion of OnDelete for an entity destroyed without it.
CVQ1PlayerActionMarkerEntity::~CVQ1PlayerActionMarkerEntity() {
  lgcDeleteMarker(en_pre);
  en_ptrScrollText = nullptr;
}

void CVQ1PlayerActionMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Properties of another class leave the member defaults: run, no wait, speed 1.
  if (auto *pamp = dynamic_cast<CVQ1PlayerActionMarkerProperties *>(pep)) {
    en_paaAction = pamp->ep_paaAction;
    en_fWait = pamp->ep_fWait;
    en_fSpeed = pamp->ep_fSpeed;
  }
  // Cleared first, so that creating again with another action does not keep the old text.
  en_ptrScrollText = nullptr;
  if (en_paaAction == PAA_STARTINTROSCROLL) en_ptrScrollText = resObtainTextResource(strSkipFileNameMarker(PAM_INTRO_TEXT));
  if (en_paaAction == PAA_STARTCREDITS) en_ptrScrollText = resObtainTextResource(strSkipFileNameMarker(PAM_CREDITS_TEXT));

  // The old box goes before a new one replaces its handle; otherwise it would be left behind with
  // nothing here naming it.
  lgcDeleteMarker(en_pre);
  const QuatVect qvPlaced = pep != nullptr ? gmSafePlacement(pep->GetAbsolutePlacement()) : QuatVect::Identity();
  en_pre = lgcNewMarker(this, PRT_BOX, pam_vBoxSize, pam_colMarker, qvPlaced);
  // The offset is in the marker's own frame, forward being negative Z; multiplying by qvPlaced on
  // the left turns and moves the cone with the marker.
  const QuatVect qvCone(mthAnglesToQuaternion(Vector3f(0.0f, pam_fConePitch, 0.0f)), Vector3f(0, 0, -pam_fConeAhead));
  frmNewVisualBox(this, en_pre.Get(), qvPlaced * qvCone, PRT_CONE, pam_vConeSize, pam_colMarker);
}

// Links are overwritten even with null, so a link cleared in the properties is cleared here too.
void CVQ1PlayerActionMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  auto *pamp = dynamic_cast<CVQ1PlayerActionMarkerProperties *>(pep);
  if (pamp == nullptr) return;
  en_henDoorController = PamLinkedEntity<CVQ1DoorControllerEntity>(pamp->ep_hepDoorController);
  en_henTrigger = PamLinkedEntity<SBaseEntity>(pamp->ep_hepTrigger);
  en_henWorldLink = PamLinkedEntity<CVQ1WorldLinkEntity>(pamp->ep_hepWorldLink);
  en_henItem = PamLinkedEntity<CVQ1KeyItemEntity>(pamp->ep_hepItem);
  en_henItemModel = PamLinkedEntity<SBaseEntity>(pamp->ep_hepItemModel);
  en_henTarget = PamLinkedEntity<CVQ1PlayerActionMarkerEntity>(pamp->ep_hepTarget);
}

void CVQ1PlayerActionMarkerEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (en_paaAction == PAA_USEITEM) {
    // The tiny delay makes hiding a think of its own, run after OnBoot instead of within it.
    ScheduleThink(0.00001f, &mdMethodThunk<&CVQ1PlayerActionMarkerEntity::HideItemToBeUsed>);
  }
}

void CVQ1PlayerActionMarkerEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

// No copy of the placement is kept in the entity; it is written to the box, and GetPlacement reads
// it back from there.
void CVQ1PlayerActionMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  lgcSetMarkerPlacement(en_pre, gmSafePlacement(qvPlacement));
}

void CVQ1PlayerActionMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "Player action marker entity returns invalid placement\n");
}

INDEX CVQ1PlayerActionMarkerEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return SBaseEntity::HandleEvent(ee);
  // A trigger without a causer still starts the sequence, with null as the causer.
  const auto *peeCaused = dynamic_cast<const CCausedEntityEvent *>(&ee);
  CVQ1PlayerAutoActionHandler::StartAtMarker(this, peeCaused != nullptr ? peeCaused->ee_henCaused.Get() : nullptr);
  return 0;
}

void CVQ1PlayerActionMarkerEntity::HideItemToBeUsed(void) {
  // The item model is optional, so an empty handle is simply passed over.
  if (SBaseEntity *pen = en_henItemModel.Get()) pen->Disappear();
}
