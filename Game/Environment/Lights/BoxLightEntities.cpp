/*
 * Creates, places and tears down two box-shaped light entities, and declares them and their
 * properties to the reflection system. The two follow the same path: sizes are repaired after
 * reading and again in OnCreate, which builds the light source, stores it in en_pls, places it and
 * hangs an editor preview under it. OnUpdateProperties then hangs the light from a parent's part,
 * and OnBoot hangs it there again from the handle and part name kept on the entity. The entity has
 * no placement of its own, so placement queries go to the light source. En_pls is null before
 * OnCreate and after OnDelete.
 */
#include "Game/Environment/Lights/BoxLightEntities.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Environment/Lights/LightPreviews.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Lights/LightModulators.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <algorithm>

#define STREAKS_DEBUG_COLOR     0x40FF7F7FUL
#define STREAKS_PREVIEW_COLOR   0xFFFF7F7FUL
#define AMBIENT_MOD_DEBUG_COLOR   0x553F3F3FUL
#define AMBIENT_MOD_PREVIEW_COLOR 0xFF3F3F3FUL

namespace {

// An editor primitive owned by the entity under the light source.
void AddPreview(CLightSource *pls, CEntity *penOwner, INDEX iKind, const Vector3f &vSize, COLOR col,
                const QuatVect &qvPlacement) {
  // The entity keeps no pointer to the primitive. It is reachable only as a child of the light
  // source, so it goes when the light's subtree is deleted. The absolute placement is set after
  // the parent, so the world placement passed in is the one that counts.
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetColor(col);
  pre->SetShape(iKind, vSize);
  pre->as_penOwner = penOwner;
  pre->SetParent(pls);
  pre->Activate();
  pre->SetAbsolutePlacement(qvPlacement);
}

// The light source placed at the placement, owned by the entity and active.
void PlaceLight(CLightSource *pls, CEntity *penOwner, const QuatVect &qvPlacement) {
  // Activation comes last, so the light source already has its placement and owner when it becomes
  // active.
  pls->SetAbsolutePlacement(qvPlacement);
  pls->as_penOwner = penOwner;
  pls->Activate();
}

// Takes the pointer by reference and clears it, so OnDelete followed by the destructor deletes the
// light once: the second call finds null. Deleting the subtree takes the preview along.
template<class T> void DeleteLight(T *&pls) {
  if (pls != nullptr) pls->DeleteSubtree();
  pls = nullptr;
}

// Works on references, so a repaired size is written back into the properties and not just used
// for the light. The class and field names serve the report.
void RepairSizes(FLOAT &fX, FLOAT &fY, FLOAT &fZ, const Vector3f &vDefault, const char *strClass) {
  fX = gmSafeFloat(fX, vDefault.x, strClass, "ep_fSizeX");
  fY = gmSafeFloat(fY, vDefault.y, strClass, "ep_fSizeY");
  fZ = gmSafeFloat(fZ, vDefault.z, strClass, "ep_fSizeZ");
}

// These repeat the member defaults in the header, so a change to one must be made in the other as
// well, or a repaired size will differ from a fresh one.
const Vector3f _vStreaksDefaultSize(100, 100, 100);
const Vector3f _vAmbientModDefaultSize(5000, 1000, 5000);

}  // namespace

// ---- streaks source

void CStreaksSourceProperties::mdPostRead(void) {
  // The sizes are repaired before the base step, so that step already finds them finite.
  RepairSizes(ep_fSizeX, ep_fSizeY, ep_fSizeZ, _vStreaksDefaultSize, "CStreaksSourceProperties");
  CBaseProperties::mdPostRead();
}

// A fixed unit cube that does not follow the sizes; those travel through SetEditorSize and
// GetEditorSize instead.
Box3f CStreaksSourceProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// Stores the values as given and leaves a live light's box alone. The sizes reach a light only
// when OnCreate repairs them and builds the box.
BOOL CStreaksSourceProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fSizeX = vSize.x;
  ep_fSizeY = vSize.y;
  ep_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CStreaksSourceProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fSizeX, ep_fSizeY, ep_fSizeZ);
  return TRUE;
}

BOOL CStreaksSourceProperties::IsImportant(void) { return TRUE; }

// Covers an entity destroyed while it still holds its light; after OnDelete there is nothing left
// to do.
CStreaksSourceEntity::~CStreaksSourceEntity() { DeleteLight(en_pls); }

void CStreaksSourceEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CStreaksSourceProperties *pssp = dynamic_cast<CStreaksSourceProperties *>(pep);
  // Properties of another type, or none, leave the entity without a light. An existing light is
  // kept, since overwriting en_pls would lose the only pointer that deletes it.
  if (pssp == nullptr || en_pls != nullptr) return;
  CStreaksLightSource *pls = new (mdTypeOf<CStreaksLightSource>()) CStreaksLightSource;
  en_pls = pls;
  // The light source has no ambient part and is not a dark light; the modulating colour is carried
  // by its diffuse field.
  pls->ls_colAmbient = 0;
  pls->ls_bDarkLight = FALSE;
  pls->ls_colDiffuse = pssp->ep_colModulator;
  // Properties made in code skip the reader's repairs.
  RepairSizes(pssp->ep_fSizeX, pssp->ep_fSizeY, pssp->ep_fSizeZ, _vStreaksDefaultSize, "CStreaksSourceProperties");
  // Width and height are centred on the placement while the depth is not halved. With the default
  // size of 100 the box goes from (-50, -50, -100) to (50, 50, 0), so the placement sits in the
  // middle of the front face.
  const FLOAT fHalfX = pssp->ep_fSizeX * 0.5f;
  const FLOAT fHalfY = pssp->ep_fSizeY * 0.5f;
  // The streaks run back from the placement along -Z.
  pls->ls_boxInfluence = Box3f(-fHalfX, -fHalfY, -pssp->ep_fSizeZ, fHalfX, fHalfY, 0.0f);
  // Kept on the entity because OnBoot gets no properties to read the part from.
  en_idParentPart = pssp->ep_idParentPart;
  const QuatVect qvAbsolute = pssp->GetAbsolutePlacement();
  PlaceLight(pls, this, qvAbsolute);
  // A quarter turn (pi/2 radians) combined with the light's rotation for the cone alone; the light
  // source itself keeps qvAbsolute unchanged.
  const Quaternion qPitch = mthAnglesToQuaternion(Vector3f(0.0f, 1.5707963f, 0.0f));
  AddPreview(pls, this, PRT_CONE, Vector3f(2, 4, 2), STREAKS_PREVIEW_COLOR, QuatVect(qvAbsolute.q * qPitch, qvAbsolute.v));
}

void CStreaksSourceEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  // The parent handle passed here is the one OnBoot and OrderForIteration use later; OnCreate does
  // not touch it.
  if (en_pls != nullptr) lgtAttachToParentPart(en_pls, pep, en_idParentPart, en_henParent);
}

void CStreaksSourceEntity::OnDelete(void) {
  // The light and preview name this entity as their owner, so they go before the base class
  // deletes its part.
  DeleteLight(en_pls);
  CBaseEntity::OnDelete();
}

void CStreaksSourceEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  lgtReattachToParent(en_pls, en_henParent, en_idParentPart);
}

void CStreaksSourceEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  // A light source that came with a read world has not been through PlaceLight in OnCreate, so it
  // joins its domains here.
  asRejoinDomains(en_pls, this);
}

void CStreaksSourceEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The light source holds the only placement, so a light hung from a parent reports where it
  // really is. Without a light the answer is the identity.
  qvPlacement = en_pls != nullptr ? en_pls->GetAbsolutePlacement() : QuatVect::Identity();
}

void CStreaksSourceEntity::SetPlacement(const QuatVect &qvPlacement) {
  // Without a light source the new placement is dropped, not remembered for later.
  if (en_pls != nullptr) en_pls->SetAbsolutePlacement(qvPlacement);
}

void CStreaksSourceEntity::OrderForIteration(void) {
  // The parent is ordered before this entity because the light takes its placement from the
  // parent's part.
  lgtOrderParentFirst(en_henParent);
  CBaseEntity::OrderForIteration();
}

void CStreaksSourceEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  // Only the light source is added; the preview below it is not listed separately.
  if (en_pls != nullptr) caAspects.Add(en_pls);
}

void CStreaksSourceEntity::RenderDebugTranslucent3D(void) {
  if (en_pls == nullptr) return;
  // The box is relative to the light, so it is drawn through the light's placement. A default
  // light at (0, 10, 0) without rotation shows a box from (-50, -40, -100) to (50, 60, 0).
  lgtDrawDebugBox(en_pls->GetAbsolutePlacement(), en_pls->ls_boxInfluence, STREAKS_DEBUG_COLOR);
}

// ---- ambient modulator

CAmbientModulatorProperties::~CAmbientModulatorProperties() { ep_pgaGenericAnimator = nullptr; }

// Repairs only what is not finite. A negative modulator stays in the properties until OnCreate
// raises it to 0.
void CAmbientModulatorProperties::mdPostRead(void) {
  static const char strClass[] = "CAmbientModulatorProperties";
  ep_fModulator = gmSafeFloat(ep_fModulator, 1.0f, strClass, "ep_fModulator");
  RepairSizes(ep_fSizeX, ep_fSizeY, ep_fSizeZ, _vAmbientModDefaultSize, strClass);
  CBaseProperties::mdPostRead();
}

// A fixed cube two units on a side, whatever the sizes are.
Box3f CAmbientModulatorProperties::GetEditorBox(void) { return Box3f(-1, -1, -1, 1, 1, 1); }

BOOL CAmbientModulatorProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fSizeX = vSize.x;
  ep_fSizeY = vSize.y;
  ep_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CAmbientModulatorProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fSizeX, ep_fSizeY, ep_fSizeZ);
  return TRUE;
}

BOOL CAmbientModulatorProperties::IsImportant(void) { return TRUE; }

CAmbientModulatorEntity::~CAmbientModulatorEntity() { DeleteLight(en_pls); }

void CAmbientModulatorEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CAmbientModulatorProperties *pamp = dynamic_cast<CAmbientModulatorProperties *>(pep);
  // The same guard as for the streaks source: wrong properties build nothing, and a second call
  // keeps the first light.
  if (pamp == nullptr || en_pls != nullptr) return;
  CAmbientModulator *pls = new (mdTypeOf<CAmbientModulator>()) CAmbientModulator;
  en_pls = pls;
  static const char strClass[] = "CAmbientModulatorProperties";
  // Properties made in code skip the reader's repairs.
  RepairSizes(pamp->ep_fSizeX, pamp->ep_fSizeY, pamp->ep_fSizeZ, _vAmbientModDefaultSize, strClass);
  // All three axes are halved here, the depth too, so the box is centred on the placement. The
  // default size (5000, 1000, 5000) gives (-2500, -500, -2500) to (2500, 500, 2500).
  const Vector3f vHalf = Vector3f(pamp->ep_fSizeX, pamp->ep_fSizeY, pamp->ep_fSizeZ) * 0.5f;
  pls->ls_boxInfluence = Box3f(-vHalf.x, -vHalf.y, -vHalf.z, vHalf.x, vHalf.y, vHalf.z);
  // The repair must come before the limit: a NaN becomes 1, whereas std::max alone would turn it
  // into 0 and put the ambient light out. A modulator of -0.5 becomes 0. The result is written
  // back, so the properties agree with the light.
  pamp->ep_fModulator = std::max(0.0f, gmSafeFloat(pamp->ep_fModulator, 1.0f, strClass, "ep_fModulator"));
  pls->ls_fModulator = pamp->ep_fModulator;
  en_idParentPart = pamp->ep_idParentPart;
  const QuatVect qvAbsolute = pamp->GetAbsolutePlacement();
  PlaceLight(pls, this, qvAbsolute);
  pls->ls_pgaGenericAnimator = pamp->ep_pgaGenericAnimator;
  // The preview stays one unit in size however large the influence is; RenderDebugTranslucent3D
  // shows the real box.
  AddPreview(pls, this, PRT_BOX, Vector3f(1, 1, 1), AMBIENT_MOD_PREVIEW_COLOR, qvAbsolute);
}

void CAmbientModulatorEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  if (en_pls != nullptr) lgtAttachToParentPart(en_pls, pep, en_idParentPart, en_henParent);
}

void CAmbientModulatorEntity::OnDelete(void) {
  DeleteLight(en_pls);
  CBaseEntity::OnDelete();
}

void CAmbientModulatorEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  // Uses the handle and part name kept since creation and the last property update, as no
  // properties are passed at boot.
  lgtReattachToParent(en_pls, en_henParent, en_idParentPart);
}

void CAmbientModulatorEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pls, this);
}

void CAmbientModulatorEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pls != nullptr ? en_pls->GetAbsolutePlacement() : QuatVect::Identity();
}

void CAmbientModulatorEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pls != nullptr) en_pls->SetAbsolutePlacement(qvPlacement);
}

void CAmbientModulatorEntity::OrderForIteration(void) {
  lgtOrderParentFirst(en_henParent);
  CBaseEntity::OrderForIteration();
}

void CAmbientModulatorEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  if (en_pls != nullptr) caAspects.Add(en_pls);
}

void CAmbientModulatorEntity::RenderDebugTranslucent3D(void) {
  if (en_pls == nullptr) return;
  lgtDrawDebugBox(en_pls->GetAbsolutePlacement(), en_pls->ls_boxInfluence, AMBIENT_MOD_DEBUG_COLOR);
}

CDataType *CStreaksSourceProperties::mdGetDataType(void) const { return mdTypeOf<CStreaksSourceProperties>(); }
CDataType *CStreaksSourceEntity::mdGetDataType(void) const { return mdTypeOf<CStreaksSourceEntity>(); }
CDataType *CAmbientModulatorProperties::mdGetDataType(void) const { return mdTypeOf<CAmbientModulatorProperties>(); }
CDataType *CAmbientModulatorEntity::mdGetDataType(void) const { return mdTypeOf<CAmbientModulatorEntity>(); }

namespace {
constexpr SDeclMember _admStreaksSourceProperties[] = {
  MD_MEMBER(CStreaksSourceProperties, ep_colModulator, "COLOR").Display("Modulator"),
  MD_MEMBER(CStreaksSourceProperties, ep_fSizeX, "FLOAT").Display("Width"),
  MD_MEMBER(CStreaksSourceProperties, ep_fSizeY, "FLOAT").Display("Height"),
  MD_MEMBER(CStreaksSourceProperties, ep_fSizeZ, "FLOAT").Display("Depth"),
  MD_MEMBER(CStreaksSourceProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};
// The mdByIndex numbers are those given to the records in _adrBoxLights: 2 is the light source
// pointer, 1 the entity handle. Renumbering a record means changing its uses here. The light is
// marked as owned and not copied, since two entities sharing one pointer would both delete it.
constexpr SDeclMember _admStreaksSourceEntity[] = {
  MD_MEMBER(CStreaksSourceEntity, en_pls, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CStreaksSourceEntity, en_henParent, mdByIndex(1)),
  MD_MEMBER(CStreaksSourceEntity, en_idParentPart, "IDENT"),
};
constexpr SDeclMember _admAmbientModulatorProperties[] = {
  MD_MEMBER(CAmbientModulatorProperties, ep_fModulator, "FLOAT").Display("Modulator"),
  MD_MEMBER(CAmbientModulatorProperties, ep_fSizeX, "FLOAT").Display("Width"),
  MD_MEMBER(CAmbientModulatorProperties, ep_fSizeY, "FLOAT").Display("Height"),
  MD_MEMBER(CAmbientModulatorProperties, ep_fSizeZ, "FLOAT").Display("Depth"),
  MD_MEMBER(CAmbientModulatorProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CAmbientModulatorProperties, ep_pgaGenericAnimator, mdByIndex(0)).Display("Animator"),
};
// Differs from the streaks table in the pointer record: 3 is CAmbientModulator*.
constexpr SDeclMember _admAmbientModulatorEntity[] = {
  MD_MEMBER(CAmbientModulatorEntity, en_pls, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CAmbientModulatorEntity, en_henParent, mdByIndex(1)),
  MD_MEMBER(CAmbientModulatorEntity, en_idParentPart, "IDENT"),
};
// Links to the method records by number, 10 and 11, so each IsImportant is listed under its own
// class.
constexpr SDeclTypeLink _adtlStreaksSourceMethods[] = {mdByIndex(10)};
constexpr SDeclTypeLink _adtlAmbientModulatorMethods[] = {mdByIndex(11)};
// The numbered records serve as targets for mdByIndex and need not be contiguous. The structures
// name their bases as text, so a renamed base class must be changed here by hand.
constexpr SDeclRecord _adrBoxLights[] = {
  mdSmartPointerType(0, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdPointerType(2, "CStreaksLightSource*", "CStreaksLightSource"),
  mdPointerType(3, "CAmbientModulator*", "CAmbientModulator"),
  MD_METHOD(10, CStreaksSourceProperties, IsImportant, "BOOL"),
  MD_METHOD(11, CAmbientModulatorProperties, IsImportant, "BOOL"),
  mdStruct<CStreaksSourceProperties>("CStreaksSourceProperties")
    .Base("CBaseProperties")
    .Members(_admStreaksSourceProperties)
    .Methods(_adtlStreaksSourceMethods)
    .Display("Light streaks source"),
  mdStruct<CStreaksSourceEntity>("CStreaksSourceEntity").Base("CBaseEntity").Members(_admStreaksSourceEntity),
  mdStruct<CAmbientModulatorProperties>("CAmbientModulatorProperties")
    .Base("CBaseProperties")
    .Members(_admAmbientModulatorProperties)
    .Methods(_adtlAmbientModulatorMethods)
    .Display("Ambient light modulator"),
  mdStruct<CAmbientModulatorEntity>("CAmbientModulatorEntity").Base("CBaseEntity").Members(_admAmbientModulatorEntity),
};
}  // namespace

// Declares the whole table under this module's path; a type left out of _adrBoxLights is not
// declared by this block.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Lights/BoxLightEntities", _adrBoxLights);
