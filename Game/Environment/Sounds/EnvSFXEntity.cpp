// The environment sound: its sound environment and editor box made from the
// properties, hung on the parent's part, and its reflection.

#include "Game/Environment/Sounds/EnvSFXEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Sources/SoundEnvironment.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>

CDataType *CEnvSFXProperties::mdGetDataType(void) const { return mdTypeOf<CEnvSFXProperties>(); }
CDataType *CEnvSFXEntity::mdGetDataType(void) const { return mdTypeOf<CEnvSFXEntity>(); }

// ---- properties

void CEnvSFXProperties::mdPostRead(void) {
  // The base repairs its own part first; the lines below deal with the members added here.
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CEnvSFXProperties";
  // The allowed values run from SFX_MIN_ENVFX to SFX_MAX_ENVFX inclusive, with the padded cell as
  // the replacement.
  ep_eEnvFX = (SfxEnvironment)gmSafeEnum(ep_eEnvFX, SFX_MIN_ENVFX, SFX_MAX_ENVFX, SFX_ENV_PADDEDCELL, strClass,
                                         "ep_eEnvFX");
  ep_fSizeX = gmSafeFloat(ep_fSizeX, 100.0f, strClass, "ep_fSizeX");
  ep_fSizeY = gmSafeFloat(ep_fSizeY, 100.0f, strClass, "ep_fSizeY");
  ep_fSizeZ = gmSafeFloat(ep_fSizeZ, 100.0f, strClass, "ep_fSizeZ");
}

// Half of each size lies on either side of the origin: the default 100 gives -50 to 50 on each
// axis.
Box3f CEnvSFXProperties::GetEditorBox(void) {
  return Box3f(-ep_fSizeX / 2, -ep_fSizeY / 2, -ep_fSizeZ / 2, ep_fSizeX / 2, ep_fSizeY / 2, ep_fSizeZ / 2);
}

// The size is stored as given, even zero or negative; the lower limit of 1 is applied when the
// entity is made.
BOOL CEnvSFXProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fSizeX = vSize.x;
  ep_fSizeY = vSize.y;
  ep_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CEnvSFXProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fSizeX, ep_fSizeY, ep_fSizeZ);
  return TRUE;
}

// ---- entity

CEnvSFXEntity::~CEnvSFXEntity() {
  // The box is deleted first and by itself. It starts as a child of the environment, but AttachTo
  // moves it beside it, so deleting the environment's subtree would not always reach it.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->DeleteSubtree();
  if (CSoundEnvironment *pse = en_hse.Get()) pse->DeleteSubtree();
}

void CEnvSFXEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CEnvSFXProperties *pesp = dynamic_cast<CEnvSFXProperties *>(pep);
  // An environment already present means the aspects exist, and a second pair must not be made.
  if (pesp == nullptr || en_hse.Get() != nullptr) return;
  // Kept in the entity because OnUpdateProperties, OnBoot and OnAfterRestore look the part up by
  // it later.
  en_idParentPart = pesp->ep_idParentPart;
  // Below 1 m (or no number) the box would hold no listener.
  pesp->ep_fSizeX = std::max(pesp->ep_fSizeX, 1.0f);
  // A height of 0.2 becomes 1, which gives a box from -0.5 to 0.5. The raised values are written
  // back, so the properties agree with the aspects.
  pesp->ep_fSizeY = std::max(pesp->ep_fSizeY, 1.0f);
  pesp->ep_fSizeZ = std::max(pesp->ep_fSizeZ, 1.0f);
  SetUpAspects(pesp);
}

// Expects sizes already raised by the caller and no aspects yet, as it overwrites both handles
// without deleting what they held.
void CEnvSFXEntity::SetUpAspects(CEnvSFXProperties *pesp) {
  const FLOAT fW = pesp->ep_fSizeX, fH = pesp->ep_fSizeY, fD = pesp->ep_fSizeZ;
  const QuatVect qvAbsolute = pesp->GetAbsolutePlacement();
  CSoundEnvironment *pse = new (mdTypeOf<CSoundEnvironment>()) CSoundEnvironment;
  pse->as_penOwner = this;
  // Centred on the placement: sizes 100, 40 and 60 give corners (-50, -20, -30) and (50, 20, 30).
  pse->se_boxInfluence = Box3f(-fW / 2, -fH / 2, -fD / 2, fW / 2, fH / 2, fD / 2);
  // Read settings are repaired; a value set in code outside the sound
  // system's environments still chooses a known one.
  pse->se_iEnvironment = pesp->ep_eEnvFX >= SFX_MIN_ENVFX && pesp->ep_eEnvFX <= SFX_MAX_ENVFX
                           ? (INDEX)pesp->ep_eEnvFX
                           : (INDEX)SFX_ENV_PADDEDCELL;
  pse->SetAbsolutePlacement(qvAbsolute);
  pse->Activate();
  // From here on the handle is filled, which is what stops OnCreate and OnAfterRestore from
  // building again.
  en_hse = pse;
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->as_penOwner = this;
  // The shape takes the full sizes, while the influence box above takes half extents on either
  // side.
  pre->SetShape(PRT_BOX, Vector3f(fW, fH, fD));
  pre->SetColor(ESFX_BOX_COLOR);
  pre->SetAbsolutePlacement(qvAbsolute);
  pre->Activate();
  // Both have the same absolute placement by now, so the box sits exactly on the environment it is
  // hung from.
  pre->SetParent(pse);
  en_hre = pre;
}

void CEnvSFXEntity::AttachTo(CAspect *pasParent) {
  // A part that was not found changes nothing: the aspects stay where they hang and the remembered
  // parent is kept.
  if (pasParent == nullptr) return;
  // Both are hung on the part directly, which takes the box out from under the environment and
  // makes the two siblings.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->SetParent(pasParent);
  if (CSoundEnvironment *pse = en_hse.Get()) pse->SetParent(pasParent);
  // Remembered so that OnBoot and OnAfterRestore can find the part again. An owner that is no
  // CBaseEntity leaves the handle empty.
  en_henParent = dynamic_cast<CBaseEntity *>(pasParent->GetOwner());
}

void CEnvSFXEntity::OnUpdateProperties(CEntityProperties *pep) {
  AttachTo(FindParentPartAspect(pep, en_idParentPart));
}

void CEnvSFXEntity::OnDelete(void) {
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) {
    // Has to come before DeleteSubtree, which takes along whatever still hangs below the aspect.
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  en_hre = nullptr;
  if (CSoundEnvironment *pse = en_hse.Get()) {
    pse->DetachForeignChildren();
    pse->DeleteSubtree();
  }
  // Both handles are emptied, so the destructor finds nothing more to delete.
  en_hse = nullptr;
  SBaseEntity::OnDelete();
}

void CEnvSFXEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // The part's aspect is asked for anew from the parent, since only the parent entity and the
  // part's identifier are remembered, not the aspect.
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
}

void CEnvSFXEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // The settings come from the world's properties for this entity; without them no aspects can be
  // made.
  CEnvSFXProperties *pesp = dynamic_cast<CEnvSFXProperties *>(wldFindEntityProperties(this));
  if (pesp == nullptr || en_hse.Get() != nullptr) return;
  // The same limits as in OnCreate, because SetUpAspects relies on them and OnCreate is not part
  // of this path.
  pesp->ep_fSizeX = std::max(pesp->ep_fSizeX, 1.0f);
  pesp->ep_fSizeY = std::max(pesp->ep_fSizeY, 1.0f);
  pesp->ep_fSizeZ = std::max(pesp->ep_fSizeZ, 1.0f);
  SetUpAspects(pesp);
  // The new aspects stand free until this call. The parent handle and the part's identifier are
  // not marked as unsaved, unlike the aspect handles.
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
}

void CEnvSFXEntity::GetPlacement(QuatVect &qvPlacement) const {
  // Read from the aspect, so the answer follows the parent once the environment hangs on one.
  const CSoundEnvironment *pse = en_hse.Get();
  qvPlacement = pse != nullptr ? pse->GetAbsolutePlacement() : QuatVect::Identity();
}

void CEnvSFXEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CSoundEnvironment *pse = en_hse.Get()) caAspects.Add(pse);
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) caAspects.Add(pre);
}

namespace {
constexpr SDeclMember _admEnvSFXProperties[] = {
  MD_MEMBER(CEnvSFXProperties, ep_eEnvFX, "SfxEnvironment").Display("Environment"),
  MD_MEMBER(CEnvSFXProperties, ep_fSizeX, "FLOAT").Display("Width"),
  MD_MEMBER(CEnvSFXProperties, ep_fSizeY, "FLOAT").Display("Height"),
  MD_MEMBER(CEnvSFXProperties, ep_fSizeZ, "FLOAT").Display("Depth"),
  MD_MEMBER(CEnvSFXProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};
// The two aspects are owned but neither saved nor copied, which is why OnAfterRestore has to
// rebuild them.
constexpr SDeclMember _admEnvSFXEntity[] = {
  MD_MEMBER(CEnvSFXEntity, en_hse, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CEnvSFXEntity, en_hre, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CEnvSFXEntity, en_henParent, mdByIndex(2)),
  MD_MEMBER(CEnvSFXEntity, en_idParentPart, "IDENT"),
};
// The numbers 0 to 2 are those used by mdByIndex in the entity's member table and must stay in
// step with it.
constexpr SDeclRecord _adrEnvSFXEntity[] = {
  mdHandleType(0, "Handle<CSoundEnvironment>", "CSoundEnvironment"),
  mdHandleType(1, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdStruct<CEnvSFXProperties>("CEnvSFXProperties").Base("SBaseProperties").Members(_admEnvSFXProperties),
  mdStruct<CEnvSFXEntity>("CEnvSFXEntity").Base("SBaseEntity").Members(_admEnvSFXEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Sounds/EnvSFXEntity", _adrEnvSFXEntity);
