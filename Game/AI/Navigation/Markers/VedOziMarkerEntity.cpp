/*
 * Gives a path marker one action for the Ved-Ozi puppet and turns a trigger event on the marker
 * into a direct command to that puppet's brain. OnCreate copies the action, its numbers, the
 * placement and the entity links out of the properties; OnUpdateProperties later takes the links
 * again, and HandleEvent acts on what the two have stored. CreateVisual draws the marker and also
 * moves the placement that commands refer to. The tables at the end declare the members to the
 * reflection system, and the mdPostRead methods repair the action and radius after a read.
 */
#include "Game/AI/Navigation/Markers/VedOziMarkerEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {
// The visual: two bars crossed at +-45 degrees of heading, raised along the
// marker's y axis, and a red cone that points along its facing.
constexpr FLOAT VMK_BAR_RAISE = 0.25f;
// The long side is z, so a turn in heading swings a bar within the marker's x/z plane and two
// opposite turns make an X.
const Vector3f VMK_BAR_SIZE(0.5f, 0.5f, 4.0f);
const Vector3f VMK_CONE_SIZE(0.8f, -3.0f, 0.8f);
const Vector3f VMK_CONE_OFFSET(0.0f, 1.0f, -1.5f);
constexpr COLOR VMK_CONE_COLOR = 0xFF0000FFUL;
// Angles are in radians: 0.78539816 is 45 degrees and 1.5707964 is 90.
constexpr FLOAT VMK_QUARTER_PI = 0.78539816f;
constexpr FLOAT VMK_HALF_PI = 1.5707964f;

// The entity of the properties when they have one.
CEntity *EntityOf(const Handle<CEntityProperties> &hep) {
  // Either step can come up empty: the handle may hold no properties, and the properties may have
  // no entity at that moment. Callers get null in both cases.
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

// Later primitives hang below the first, so that they go with it.
CEditorPrimitiveRenderable *NewPrimitive(CPathMarkerEntity *penOwner, CEditorPrimitiveRenderable *peprParent,
                                         INDEX iKind, const Vector3f &vSize, COLOR col, const QuatVect &qvAbsolute) {
  // The parent is set before the absolute placement, so the placement is given to a primitive that
  // already hangs where it will stay. Activate comes last, when owner, shape, colour and placement
  // are all in place.
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->as_penOwner = penOwner;
  pepr->SetShape(iKind, vSize);
  pepr->SetColor(col);
  if (peprParent != nullptr) pepr->SetParent(peprParent);
  pepr->SetAbsolutePlacement(qvAbsolute);
  pepr->Activate();
  return pepr;
}
}  // namespace

void CVQ1VedOziMarkerProperties::mdPostRead(void) {
  static const char strOwner[] = "CVQ1VedOziMarkerProperties::mdPostRead()";
  // The highest value is DAT_DECREASE_ATTACK_RADIUS, 20, so a stored 21 comes back as DAT_NONE.
  rvcFixEnum(ep_datType, DAT_NONE, DAT_LAST, DAT_NONE, strOwner, "ep_datType");
  rvcFixFloat(ep_fAttackRadius, 0.0f, strOwner, "ep_fAttackRadius");
  CPathMarkerProperties::mdPostRead();
}

// The entity holds its own copies of the action and radius, so they need the same repair as the
// properties: HandleEvent switches on the one and hands the other to the brain without checking
// again.
void CVQ1VedOziMarkerEntity::mdPostRead(void) {
  static const char strOwner[] = "CVQ1VedOziMarkerEntity::mdPostRead()";
  rvcFixEnum(en_datType, DAT_NONE, DAT_LAST, DAT_NONE, strOwner, "en_datType");
  rvcFixFloat(en_fAttackRadius, 0.0f, strOwner, "en_fAttackRadius");
  CPathMarkerEntity::mdPostRead();
}

CVQ1VedOziPuppetEntity *CVQ1VedOziMarkerEntity::GetVedOzi(void) const {
  CEntity *pen = en_penVedOzi.Get();
  // The run-time type is tested before the cast, so a handle that holds some other kind of entity
  // gives null and not a wrongly typed pointer.
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CVQ1VedOziPuppetEntity>())) return nullptr;
  return static_cast<CVQ1VedOziPuppetEntity *>(pen);
}

CVQ1VedOziMarkerEntity *CVQ1VedOziMarkerEntity::GetNextVedOziMarker(void) const {
  // The link comes from the base path marker and may lead to a plain one. The chain then ends here
  // as far as devil actions go.
  CEntity *pen = en_henNextMarker.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CVQ1VedOziMarkerEntity>())) return nullptr;
  return static_cast<CVQ1VedOziMarkerEntity *>(pen);
}

void CVQ1VedOziMarkerEntity::OnCreate(CEntityProperties *pep) {
  CPathMarkerEntity::OnCreate(pep);
  CVQ1VedOziMarkerProperties *pvmp = dynamic_cast<CVQ1VedOziMarkerProperties *>(pep);
  // Null or other properties leave the defaults standing: no action, 2 idles and a radius of 100.
  if (pvmp == nullptr) return;
  en_datType = pvmp->ep_datType;
  en_iWaitIdles = pvmp->ep_iWaitIdles;
  // Holds the radius to the mdPostRead rule for values set by other means too: NaN or infinity
  // becomes 0.
  en_fAttackRadius = std::isfinite(pvmp->ep_fAttackRadius) ? pvmp->ep_fAttackRadius : 0.0f;
  CEntity *penVedOzi = EntityOf(pvmp->ep_pepVedOzi);
  // An entity of another kind linked as the devil is dropped here; with a null devil, a trigger on
  // this marker does nothing.
  en_penVedOzi = penVedOzi != nullptr && mdIsDerivedFrom(penVedOzi->mdGetDataType(), mdTypeOf<CVQ1VedOziPuppetEntity>())
                   ? static_cast<CVQ1VedOziPuppetEntity *>(penVedOzi)
                   : nullptr;
  // A target whose properties have no entity yet gives null here; OnUpdateProperties looks it up
  // again.
  en_penTrigger = EntityOf(pvmp->ep_pepTrigger);
  en_penToDestroy1 = EntityOf(pvmp->ep_pepToDestroy1);
  en_penToDestroy2 = EntityOf(pvmp->ep_pepToDestroy2);
  // CreateVisual writes this field too. Setting it after the base class's creation makes the
  // properties' placement the one that holds.
  en_qvMarkerPlacement = pvmp->GetAbsolutePlacement();
}

// Takes only the links again; the action, idle count, radius and marker placement are not touched
// by this override itself.
void CVQ1VedOziMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  CVQ1VedOziMarkerProperties *pvmp = dynamic_cast<CVQ1VedOziMarkerProperties *>(pep);
  if (pvmp != nullptr) {
    // An empty link in the properties leaves the entity's link as it was. A set one replaces it,
    // even with null when the target has no entity or is no Ved-Ozi. The three links below follow
    // the same rule, without the type test.
    if (pvmp->ep_pepVedOzi.Get() != nullptr) {
      CEntity *pen = EntityOf(pvmp->ep_pepVedOzi);
      en_penVedOzi = pen != nullptr && mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CVQ1VedOziPuppetEntity>())
                       ? static_cast<CVQ1VedOziPuppetEntity *>(pen)
                       : nullptr;
    }
    if (pvmp->ep_pepTrigger.Get() != nullptr) en_penTrigger = EntityOf(pvmp->ep_pepTrigger);
    if (pvmp->ep_pepToDestroy1.Get() != nullptr) en_penToDestroy1 = EntityOf(pvmp->ep_pepToDestroy1);
    if (pvmp->ep_pepToDestroy2.Get() != nullptr) en_penToDestroy2 = EntityOf(pvmp->ep_pepToDestroy2);
  }
  // Runs for properties of any type, since the base class has links of its own to refresh.
  CPathMarkerEntity::OnUpdateProperties(pep);
}

// Answers from the stored placement, so it works without a visual.
void CVQ1VedOziMarkerEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = en_qvMarkerPlacement; }

// Returns 0 on every path, whether or not a command went out.
INDEX CVQ1VedOziMarkerEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER || netIsClient()) return 0;
  CVQ1VedOziPuppetEntity *pen = GetVedOzi();
  // The brain is reached through the puppet; if either is missing, the trigger is dropped.
  CVQ1VedOziBrainEntity *pbr = pen != nullptr ? pen->GetVedOziBrain() : nullptr;
  if (pbr == nullptr) return 0;
  const Vector3f vZero(0, 0, 0);
  // Actions without a case, such as DAT_WALK or DAT_ROAR, give no command when the marker is
  // triggered.
  switch (en_datType) {
    case DAT_NEXT_ACTION:
      if (CVQ1VedOziMarkerEntity *penNext = GetNextVedOziMarker()) {
        // Hands over the next marker, not this one, so the brain is forced to the action stored
        // there. Without a following Ved-Ozi marker nothing is sent.
        pbr->ExecuteDevilCommand(DC_FORCE_ACTION, penNext, 0.0f, vZero);
      }
      break;
    case DAT_GRAB_LOWER_WEAPONS: pbr->ExecuteDevilCommand(DC_GRAB_LOWER_WEAPONS, nullptr, 0.0f, vZero); break;
    case DAT_STOP_MOVING: pbr->ExecuteDevilCommand(DC_STOP_MOVING, this, 0.0f, vZero); break;
    case DAT_JUMP_INTO_SPIRE: pbr->ExecuteDevilCommand(DC_JUMP_INTO_SPIRE, this, 0.0f, vZero); break;
    case DAT_FORCE_ATTACK_RADIUS:
      // The one command here that carries a radius and a position: with the default radius the
      // brain gets 100 and this marker's position.
      pbr->ExecuteDevilCommand(DC_FORCE_ATTACK_RADIUS, this, en_fAttackRadius, en_qvMarkerPlacement.v);
      break;
    case DAT_TELEPORT_INTO_SPIRE: pbr->ExecuteDevilCommand(DC_TELEPORT_INTO_SPIRE, this, 0.0f, vZero); break;
    case DAT_DECREASE_ATTACK_RADIUS: pbr->ExecuteDevilCommand(DC_DECREASE_ATTACK_RADIUS, nullptr, 0.0f, vZero); break;
    default: break;
  }
  return 0;
}

void CVQ1VedOziMarkerEntity::CreateVisual(const QuatVect &qvPlacement, COLOR col) {
  // The other bar and the cone hang below the primitive in en_hre, so deleting its subtree removes
  // the whole old visual before a new one is made.
  if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) pepr->DeleteSubtree();
  en_hre = nullptr;
  en_qvPlacement = qvPlacement;
  // Both placements move together, so redrawing the marker elsewhere also moves the place given to
  // the brain.
  en_qvMarkerPlacement = qvPlacement;
  const Vector3f vRaise(0.0f, VMK_BAR_RAISE, 0.0f);
  CEditorPrimitiveRenderable *peprFirst = nullptr;
  // The first pass, at +45 degrees, makes the root; the second, at -45, hangs its bar below it.
  for (FLOAT fHeading : {VMK_QUARTER_PI, -VMK_QUARTER_PI}) {
    const QuatVect qvBar(mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f)), vRaise);
    // The bar's turn and raise are on the right of the product, so they apply in the marker's own
    // space: on a tilted marker the raise follows its tilted y axis.
    CEditorPrimitiveRenderable *pepr = NewPrimitive(this, peprFirst, PRT_BOX, VMK_BAR_SIZE, col, qvPlacement * qvBar);
    if (peprFirst == nullptr) {
      peprFirst = pepr;
      en_hre = Handle<CEditorPrimitiveRenderable>(pepr);
    }
  }
  // The cone primitive stands along y. A quarter turn of pitch lays it along the marker's z, and
  // the offset places it 1 up and 1.5 towards -z.
  const QuatVect qvCone(mthAnglesToQuaternion(Vector3f(0.0f, VMK_HALF_PI, 0.0f)), VMK_CONE_OFFSET);
  // The pointer is not kept, because the cone goes when the first bar's subtree is deleted.
  NewPrimitive(this, peprFirst, PRT_CONE, VMK_CONE_SIZE, VMK_CONE_COLOR, qvPlacement * qvCone);
}

CDataType *CVQ1VedOziMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1VedOziMarkerProperties>(); }
CDataType *CVQ1VedOziMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1VedOziMarkerEntity>(); }

namespace {
// One row per value of DevilActionType, in order. A new action needs a row here and DAT_LAST moved
// to it, or mdPostRead turns it into DAT_NONE.
constexpr SDeclEnumEntry _adeeDevilActionType[] = {
  {DAT_NONE, "DAT_NONE", "None"},
  {DAT_WALK, "DAT_WALK", "Walk"},
  {DAT_RISE, "DAT_RISE", "Rise"},
  {DAT_ROAR, "DAT_ROAR", "Roar"},
  {DAT_PUNCH_LEFT, "DAT_PUNCH_LEFT", "Punch left - obsolete"},
  {DAT_PUNCH_RIGHT, "DAT_PUNCH_RIGHT", "Punch right - obsolete"},
  {DAT_HIT_GROUND, "DAT_HIT_GROUND", "Hit ground"},
  {DAT_JUMP, "DAT_JUMP", "Jump"},
  {DAT_WAIT, "DAT_WAIT", "Wait"},
  {DAT_STOP_DESTROYING, "DAT_STOP_DESTROYING", "Stop destroying"},
  {DAT_NEXT_ACTION, "DAT_NEXT_ACTION", "Next action"},
  {DAT_GRAB_LOWER_WEAPONS, "DAT_GRAB_LOWER_WEAPONS", "Grab lower weapons"},
  {DAT_STOP_MOVING, "DAT_STOP_MOVING", "Stop moving"},
  {DAT_JUMP_INTO_SPIRE, "DAT_JUMP_INTO_SPIRE", "Jump into spire"},
  {DAT_SMASH_LEFT, "DAT_SMASH_LEFT", "Smash left - obsolete"},
  {DAT_SMASH_RIGHT, "DAT_SMASH_RIGHT", "Smash right - obsolete"},
  {DAT_PUNCH, "DAT_PUNCH", "Punch"},
  {DAT_SMASH, "DAT_SMASH", "Smash"},
  {DAT_FORCE_ATTACK_RADIUS, "DAT_FORCE_ATTACK_RADIUS", "Force attack radius"},
  {DAT_TELEPORT_INTO_SPIRE, "DAT_TELEPORT_INTO_SPIRE", "Teleport into spire"},
  {DAT_DECREASE_ATTACK_RADIUS, "DAT_DECREASE_ATTACK_RADIUS", "Decrease attack radius"},
};
#define VMP(m, t) MD_MEMBER(CVQ1VedOziMarkerProperties, m, t)
// mdByIndex(1) refers to the record numbered 1 in _adrVedOziMarker, the handle to properties; the
// two numbers must change together.
constexpr SDeclMember _admVedOziMarkerProperties[] = {
  VMP(ep_datType, "DevilActionType").Display("Action"),
  VMP(ep_iWaitIdles, "INDEX").Display("Wait idles"),
  VMP(ep_pepVedOzi, mdByIndex(1)).Display("Devil").Flags(MDF_KEEPNULLS),
  VMP(ep_pepTrigger, mdByIndex(1)).Display("Trigger").Flags(MDF_KEEPNULLS),
  VMP(ep_pepToDestroy1, mdByIndex(1)).Display("Destroy target 1").Flags(MDF_KEEPNULLS),
  VMP(ep_pepToDestroy2, mdByIndex(1)).Display("Destroy target 2").Flags(MDF_KEEPNULLS),
  VMP(ep_fAttackRadius, "FLOAT").Display("Attack radius"),
};
#undef VMP
#define VM(m, t) MD_MEMBER(CVQ1VedOziMarkerEntity, m, t)
// Here the links are handles to entities: number 2 for the puppet, number 0 for the trigger and
// destroy targets.
constexpr SDeclMember _admVedOziMarker[] = {
  VM(en_datType, "DevilActionType"),
  VM(en_iWaitIdles, "INDEX"),
  VM(en_penVedOzi, mdByIndex(2)),
  VM(en_penTrigger, mdByIndex(0)),
  VM(en_penToDestroy1, mdByIndex(0)).Display("To destroy 1"),
  VM(en_penToDestroy2, mdByIndex(0)).Display("To destroy 2"),
  VM(en_fAttackRadius, "FLOAT"),
  VM(en_qvMarkerPlacement, "QuatVect"),
};
#undef VM
// The first argument of each handle record is the number that the member tables above use.
constexpr SDeclRecord _adrVedOziMarker[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(2, "Handle<CVQ1VedOziPuppetEntity>", "CVQ1VedOziPuppetEntity"),
  mdEnum<DevilActionType>("DevilActionType", _adeeDevilActionType),
  mdStruct<CVQ1VedOziMarkerProperties>("CVQ1VedOziMarkerProperties").Base("CPathMarkerProperties")
    .Display("VQ1 VedOzi marker").Members(_admVedOziMarkerProperties),
  mdStruct<CVQ1VedOziMarkerEntity>("CVQ1VedOziMarkerEntity").Base("CPathMarkerEntity")
    .Display("VQ1 VedOzi marker").Members(_admVedOziMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Navigation/Markers/VedOziMarkerEntity", _adrVedOziMarker);
