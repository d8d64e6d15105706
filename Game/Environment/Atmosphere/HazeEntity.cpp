// The haze's renderable and marker made from its properties, the direction
// entries corrected and sorted by heading, the upgrade of older data and
// the reflection.

#include "Game/Environment/Atmosphere/HazeEntity.h"
#include "Game/Environment/Atmosphere/AtmosphereFrame.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include <algorithm>
#include <vector>

namespace {
// The allocation step of the direction array, not a limit on how many directions a haze may have.
constexpr INDEX haz_ctDirectionsStep = 16;
}  // namespace

// ---- properties

CHazeProperties::CHazeProperties() {
  // Set before the first Push, so that it already applies to that allocation.
  ep_ahpDirections.SetAllocationStep(haz_ctDirectionsStep);
  ep_ahpDirections.Push(CHazeParams());
}

CHazeProperties::~CHazeProperties() {
  ep_ahpDirections.Clear();
  ep_pgaGenericAnimator = nullptr;
}

// Upgrades first and repairs second. In this order, values moved out of the old members are
// checked in their new place by the loop over the directions.
void CHazeProperties::mdPostRead(void) {
  static const char strClass[] = "CHazeProperties";
  if (mdTypeOf<CHazeProperties>()->GetStoredVersion() < HAZE_DIRECTIONS_FORMAT) {
    // Older data without any entry still meant one direction.
    if (ep_ahpDirections.Count() == 0) ep_ahpDirections.Push(CHazeParams());
    // The old single haze becomes entry 0. If the data already had entries, the first is
    // overwritten apart from its angle and the rest are left alone.
    CHazeParams &hp = ep_ahpDirections[0];
    hp.hp_vcolHaze = ep_vcolHaze;
    hp.hp_fNear = ep_fNear;
    hp.hp_fFar = ep_fFar;
    hp.hp_fFarClip = ep_fFarClip;
    // The old members return to the same neutral values that the repairs below use as defaults,
    // since the direction now carries the data.
    ep_vcolHaze = Color4f(0, 0, 0, 0);
    ep_fNear = 0.0f;
    ep_fFar = 1.0f;
    ep_fFarClip = 0.0f;
  }
  // The defaults of the members (properties live on the engine heap only).
  ep_fSizeX = gmSafeFloat(ep_fSizeX, 100.0f, strClass, "ep_fSizeX");
  ep_fSizeY = gmSafeFloat(ep_fSizeY, 100.0f, strClass, "ep_fSizeY");
  ep_fSizeZ = gmSafeFloat(ep_fSizeZ, 100.0f, strClass, "ep_fSizeZ");
  ep_fFadeDistance = gmSafeFloat(ep_fFadeDistance, 10.0f, strClass, "ep_fFadeDistance");
  ep_vcolHaze = atmSafeColor(ep_vcolHaze, Color4f(0, 0, 0, 0), strClass, "ep_vcolHaze");
  ep_fNear = gmSafeFloat(ep_fNear, 0.0f, strClass, "ep_fNear");
  ep_fFar = gmSafeFloat(ep_fFar, 1.0f, strClass, "ep_fFar");
  ep_fFarClip = gmSafeFloat(ep_fFarClip, 0.0f, strClass, "ep_fFarClip");
  // A default-made entry supplies the fallbacks, so they follow the initialisers of CHazeParams
  // without being repeated here.
  const CHazeParams hpDefault;
  for (INDEX i = 0; i < ep_ahpDirections.Count(); i++) {
    CHazeParams &hp = ep_ahpDirections[i];
    hp.hp_vcolHaze = atmSafeColor(hp.hp_vcolHaze, hpDefault.hp_vcolHaze, "CHazeParams", "hp_vcolHaze");
    hp.hp_fNear = gmSafeFloat(hp.hp_fNear, hpDefault.hp_fNear, "CHazeParams", "hp_fNear");
    hp.hp_fFar = gmSafeFloat(hp.hp_fFar, hpDefault.hp_fFar, "CHazeParams", "hp_fFar");
    hp.hp_fFarClip = gmSafeFloat(hp.hp_fFarClip, hpDefault.hp_fFarClip, "CHazeParams", "hp_fFarClip");
  }
  CBaseProperties::mdPostRead();
}

Box3f CHazeProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// As with the fog, only the properties change; the haze box follows when OnCreate runs again.
BOOL CHazeProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fSizeX = vSize.x;
  ep_fSizeY = vSize.y;
  ep_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CHazeProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fSizeX, ep_fSizeY, ep_fSizeZ);
  return TRUE;
}

BOOL CHazeProperties::IsImportant(void) { return TRUE; }

// ---- entity

CHazeEntity::~CHazeEntity() { DeleteRenderable(); }

// The pointer can be cleared before the deletion here, because this class has no notification
// handler that needs it during unlinking.
void CHazeEntity::DeleteRenderable(void) {
  CHazeEffectRenderable *phr = en_pre;
  en_pre = nullptr;
  if (phr == nullptr) return;
  phr->DetachForeignChildren();
  phr->DeleteSubtree();
}

// Corrects the properties in place, then builds the renderable from the corrected values.
// Properties of another type end the work before an existing haze is deleted.
void CHazeEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CHazeProperties *phzp = dynamic_cast<CHazeProperties *>(pep);
  if (phzp == nullptr) return;
  // Made again: the old haze goes first.
  DeleteRenderable();
  // The fade stays just under half the smallest side, so fades from opposite faces cannot meet. A
  // smallest side of 10 allows at most 4.999, while the default 100 leaves the default fade of 10
  // as it is.
  const FLOAT fSmallest = std::min({phzp->ep_fSizeX, phzp->ep_fSizeY, phzp->ep_fSizeZ});
  phzp->ep_fFadeDistance = std::min(phzp->ep_fFadeDistance, 0.4999f * fSmallest);
  phzp->ep_vcolHaze = atmClampAlpha(phzp->ep_vcolHaze);
  const QuatVect qvPlacement = gmSafePlacement(phzp->GetAbsolutePlacement());

  CEditorPrimitiveRenderable *preMarker = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preMarker->SetShape(PRT_BOX, Vector3f(0.5f, 0.5f, 0.5f));
  preMarker->SetColor(HAZE_MARKER_COLOR);
  preMarker->as_penOwner = this;
  preMarker->Activate();
  preMarker->SetAbsolutePlacement(qvPlacement);

  CHazeEffectRenderable *phr = new (mdTypeOf<CHazeEffectRenderable>()) CHazeEffectRenderable;
  // Unlike the fog, the haze box is centred on the placement in all three axes: a height of 100
  // reaches from -50 to 50.
  const FLOAT fHalfX = phzp->ep_fSizeX * 0.5f, fHalfY = phzp->ep_fSizeY * 0.5f, fHalfZ = phzp->ep_fSizeZ * 0.5f;
  phr->re_boxInfluence = Box3f(-fHalfX, -fHalfY, -fHalfZ, fHalfX, fHalfY, fHalfZ);
  phr->re_fFadeDistance = phzp->ep_fFadeDistance;
  phr->re_pgaGenericAnimator = phzp->ep_pgaGenericAnimator;
  phr->re_ahdDirections.Clear();

  // Each entry goes before the first with a larger heading, so equal
  // headings keep their stored order.
  std::vector<HazeDirection> ahd;
  ahd.reserve((size_t)phzp->ep_ahpDirections.Count());
  for (INDEX i = 0; i < phzp->ep_ahpDirections.Count(); i++) {
    // A reference, so the corrections below also land in the properties.
    CHazeParams &hp = phzp->ep_ahpDirections[i];
    hp.hp_vcolHaze = atmClampAlpha(hp.hp_vcolHaze);
    // Far ends up no smaller than near and no smaller than 0.01: near 5 with far 3 gives 5, and
    // near -1 with far 0 gives 0.01.
    hp.hp_fFar = std::max(hp.hp_fFar, std::max(0.01f, hp.hp_fNear));
    // The remainder keeps its sign in C++, so 725 becomes 5 and -450 becomes -90.
    hp.hp_iAngle = hp.hp_iAngle % 360;
    HazeDirection hd;
    // The renderable gets the heading within 0 to 359, so -90 becomes 270, while the property
    // keeps -90. Sorting needs this form, or -90 would come before 0.
    hd.hd_iAngle = hp.hp_iAngle < 0 ? hp.hp_iAngle + 360 : hp.hp_iAngle;
    hd.hd_vcolHaze = hp.hp_vcolHaze;
    hd.hd_fNear = hp.hp_fNear;
    hd.hd_fFar = hp.hp_fFar;
    hd.hd_fFarClip = hp.hp_fFarClip;
    // The search needs a sorted list, which holds because each entry is inserted at its place.
    // Headings 270, 0 and 90 thus end as 0, 90, 270.
    auto it = std::upper_bound(ahd.begin(), ahd.end(), hd, [](const HazeDirection &hdA, const HazeDirection &hdB) {
      return hdA.hd_iAngle < hdB.hd_iAngle;
    });
    ahd.insert(it, hd);
  }
  // The engine array is sized once, after the sorting, and then filled in order; it was emptied
  // above.
  phr->re_ahdDirections.New((INDEX)ahd.size());
  for (INDEX i = 0; i < (INDEX)ahd.size(); i++) phr->re_ahdDirections[i] = ahd[(size_t)i];

  phr->SetAbsolutePlacement(qvPlacement);
  phr->as_penOwner = this;
  phr->Activate();
  preMarker->SetParent(phr);
  // From here the haze belongs to the entity, and DeleteRenderable removes it together with the
  // marker under it.
  en_pre = phr;
  en_idParentPart = phzp->ep_idParentPart;
}

// Uses the part name kept by OnCreate, so it has to run after it to hang the haze anywhere.
void CHazeEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  atmAttachToParentPart(en_pre, pep, en_idParentPart, en_henParent);
}

void CHazeEntity::OnDelete(void) {
  DeleteRenderable();
  CBaseEntity::OnDelete();
}

void CHazeEntity::OrderForIteration(void) {
  lgtOrderParentFirst(en_henParent);
  CBaseEntity::OrderForIteration();
}

// No shift is needed as in the fog, since this box is already centred on its placement.
void CHazeEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || en_pre == nullptr) return;
  const Box3f &box = en_pre->re_boxInfluence;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->SetObjectPlacement(en_pre->GetAbsolutePlacement().ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0)}, HAZE_BOX_COLOR, TRUE);
}

// Works from the stored handle and part name, because no properties are passed in at this point.
void CHazeEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  atmReattachToParent(en_pre, en_henParent, en_idParentPart);
}

void CHazeEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pre, this);
}

// Without a renderable the caller still gets a defined placement, the identity.
void CHazeEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CHazeEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

// ---- reflection

CDataType *CHazeProperties::mdGetDataType(void) const { return mdTypeOf<CHazeProperties>(); }
CDataType *CHazeEntity::mdGetDataType(void) const { return mdTypeOf<CHazeEntity>(); }

namespace {
// The angle is declared as stored, so it may be negative; only the renderable's copy is brought to
// 0 and above.
constexpr SDeclMember _admHazeParams[] = {
  MD_MEMBER(CHazeParams, hp_iAngle, "INDEX").Display("Angle"),
  MD_MEMBER(CHazeParams, hp_vcolHaze, "Color4f").Display("Color"),
  MD_MEMBER(CHazeParams, hp_fNear, "FLOAT").Display("Near"),
  MD_MEMBER(CHazeParams, hp_fFar, "FLOAT").Display("Far"),
  MD_MEMBER(CHazeParams, hp_fFarClip, "FLOAT").Display("Far clip distance"),
};
// The single colour and distances have no display name but must stay declared: older data is read
// into them before mdPostRead moves it to the first direction.
constexpr SDeclMember _admHazeProperties[] = {
  MD_MEMBER(CHazeProperties, ep_fSizeX, "FLOAT").Display("Width"),
  MD_MEMBER(CHazeProperties, ep_fSizeY, "FLOAT").Display("Height"),
  MD_MEMBER(CHazeProperties, ep_fSizeZ, "FLOAT").Display("Depth"),
  MD_MEMBER(CHazeProperties, ep_fFadeDistance, "FLOAT").Display("Fade"),
  MD_MEMBER(CHazeProperties, ep_ahpDirections, mdByIndex(0)).Display("Directions"),
  MD_MEMBER(CHazeProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CHazeProperties, ep_vcolHaze, "Color4f"),
  MD_MEMBER(CHazeProperties, ep_fNear, "FLOAT"),
  MD_MEMBER(CHazeProperties, ep_fFar, "FLOAT"),
  MD_MEMBER(CHazeProperties, ep_fFarClip, "FLOAT"),
  MD_MEMBER(CHazeProperties, ep_pgaGenericAnimator, mdByIndex(1)).Display("Animator"),
};
// Indices 2 and 3 are the pointer and handle records of _adrHazeEntity.
constexpr SDeclMember _admHazeEntity[] = {
  MD_MEMBER(CHazeEntity, en_pre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CHazeEntity, en_henParent, mdByIndex(3)),
  MD_MEMBER(CHazeEntity, en_idParentPart, "IDENT"),
};
// Indices 20 and 21 are the records of mdPostRead and IsImportant below.
constexpr SDeclTypeLink _adtlHazePropertiesMethods[] = {mdByIndex(20), mdByIndex(21)};
// The format number given to CHazeProperties is the one mdPostRead compares the stored version
// with, so data stored below it takes the upgrade path.
constexpr SDeclRecord _adrHazeEntity[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CHazeParams>", "CHazeParams"),
  mdSmartPointerType(1, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdPointerType(2, "CHazeEffectRenderable*", "CHazeEffectRenderable"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  MD_METHOD(20, CHazeProperties, mdPostRead, "void"),
  MD_METHOD(21, CHazeProperties, IsImportant, "BOOL"),
  mdStruct<CHazeParams>("CHazeParams").Members(_admHazeParams).Display("Haze direction"),
  mdStruct<CHazeProperties>("CHazeProperties")
    .Base("CBaseProperties")
    .Format(HAZE_DIRECTIONS_FORMAT)
    .Members(_admHazeProperties)
    .Methods(_adtlHazePropertiesMethods)
    .Display("Haze"),
  mdStruct<CHazeEntity>("CHazeEntity").Base("CBaseEntity").Members(_admHazeEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Atmosphere/HazeEntity", _adrHazeEntity);
