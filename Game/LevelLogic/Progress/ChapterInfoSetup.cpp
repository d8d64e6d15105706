// The chapter's set-up: from its properties (the checked next-chapter link,
// the resolved next level, the editor markers, the preloaded weapon
// parameters), the links to other entities, the boot and the deletion.
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Weapons/Params/WeaponParamsFiles.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <set>

namespace {
// Marker colours, chosen in CreateEditorMarkers: the box takes the co-op colour when the record
// asks for a portal marker and the plain one otherwise. The cone has the same colour in both
// cases.
constexpr COLOR chap_colMarker = 0xFFFF0000UL;
constexpr COLOR chap_colCoopPortal = 0xFF7F007FUL;
constexpr COLOR chap_colCone = 0x7F00FF00UL;

// Null both when the link does not resolve and when the linked record has no entity, so callers
// can cast the result without a check of their own.
CEntity *EntityOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

// A copy through the reflection, with the links a duplicate keeps; null
// when the copy is no ammunition list.
CAmmoItemContainer *DuplicateAmmo(CAmmoItemContainer *pcai) {
  // The type comes from the object itself through the virtual mdGetDataType, so a class derived
  // from the container is copied as what it is.
  CObject *pob = pcai;
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  // The earlier value is put back after the copy, not zero, so a duplication already under way
  // around this call keeps its flag.
  const ULONG ulWas = *pulDuplicating;
  *pulDuplicating = 1;
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), pob->mdGetDataType(), pob);
  *pulDuplicating = ulWas;
  if (!mpCopy.IsValid()) return nullptr;
  CDataType *pdtAmmo = mdTypeOf<CAmmoItemContainer>();
  if (mpCopy.mp_pdtDataType != pdtAmmo && !mdIsDerivedFrom(mpCopy.mp_pdtDataType, pdtAmmo)) {
    // Nothing else holds the copy yet, so one of a foreign type has to be deleted here or it would
    // leak.
    mdDeleteObject(mpCopy.mp_pdtDataType, mpCopy.mp_pvObject);
    return nullptr;
  }
  return static_cast<CAmmoItemContainer *>(static_cast<CObject *>(mpCopy.mp_pvObject));
}

// A level name from the world file: only content paths reach the files.
BOOL LevelFileExists(const CString &strLevel) {
  return filIsContentPath(strLevel.ConstData()) && filFileExists(strLevel.ConstData());
}
}  // namespace

// Record and entity each delete their own list. This works because OnCreate duplicates the
// record's list and does not share it.
CChapterInfoProperties::~CChapterInfoProperties() { obDeleteObject(ep_hcaiCustomAmmo.Get()); }

Box3f CChapterInfoProperties::GetEditorBox(void) { return Box3f(-2.5f, 0.0f, -2.5f, 2.5f, 2.5f, 2.5f); }

CChapterInfoEntity::~CChapterInfoEntity() {
  frmDeleteVisual(en_hre);
  obDeleteObject(en_hcaiCustomAmmo.Get());
}

// Follows the links from the record's next chapter. With A to B to C and back to A, the walk from
// A meets B, C, then A and returns TRUE. With A to B to C and back to B, the second insert of B
// fails, the walk stops and the result for A is FALSE. A record linked to itself is found at the
// first step. Without a world information the answer is TRUE, so OnCreate drops the link.
BOOL chapIsLinkCircular(CChapterInfoProperties *pcip) {
  if (wldGetWorldInfo() == nullptr) return TRUE;
  std::set<CEntityProperties *> setSeen;
  CChapterInfoProperties *pcipLink = dynamic_cast<CChapterInfoProperties *>(pcip->ep_hepNextChapter.Get());
  // A loop that does not pass this chapter ends the walk as well.
  while (pcipLink != nullptr && setSeen.insert(pcipLink).second) {
    if (pcipLink == pcip) return TRUE;
    pcipLink = dynamic_cast<CChapterInfoProperties *>(pcipLink->ep_hepNextChapter.Get());
  }
  return FALSE;
}

// Besides filling the entity, this corrects the record in place: a refused link is cleared, the
// colt is added beside the double colt, and a next level found under another name is renamed.
void CChapterInfoEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CChapterInfoProperties *pcip = dynamic_cast<CChapterInfoProperties *>(pep);
  if (pcip == nullptr) return;
  en_ulTakeWeapons = pcip->ep_ulTakeWeapons;
  en_ulTakeAmmo = pcip->ep_ulTakeAmmo;

  en_henNextChapter = nullptr;
  if (pcip->ep_hepNextChapter.Get() != nullptr) {
    if (chapIsLinkCircular(pcip)) {
      // Cleared in the record too, because OnUpdateProperties reads the link from there again and
      // would otherwise bring the loop back.
      pcip->ep_hepNextChapter = nullptr;
      conWarning("Next chapter linkage forbidden for it would cause circular linkage.\n");
    } else {
      // Null while the next record has no entity yet; OnUpdateProperties resolves the same link
      // again.
      en_henNextChapter = dynamic_cast<CChapterInfoEntity *>(EntityOf(pcip->ep_hepNextChapter));
    }
  }

  en_ctMaxEvilSpawneesAtOnce = pcip->ep_ctMaxEvilSpawneesAtOnce;
  en_ctMaxGoodSpawneesAtOnce = pcip->ep_ctMaxGoodSpawneesAtOnce;
  en_ctMaxMiscSpawneesAtOnce = pcip->ep_ctMaxMiscSpawneesAtOnce;
  en_slHealth = pcip->ep_slHealth;
  en_slArmor = pcip->ep_slArmor;
  en_wiPreferredWeapon = pcip->ep_wiPreferredWeapon;
  en_strDescription = pcip->ep_strDescription;
  en_idParentPart = pcip->ep_idParentPart;
  en_bAutoFallDown = pcip->ep_bAutoFallDown;
  en_bNoRespawnInPlace = pcip->ep_bNoRespawnInPlace;

  // The double colt comes with the colt.
  if (pcip->ep_ulWeaponsAddedToPlayer & (1UL << WI_DOUBLE_COLT)) pcip->ep_ulWeaponsAddedToPlayer |= 1UL << WI_COLT;
  en_strName = pcip->ep_strName;
  en_ulWeaponsAddedToPlayer = pcip->ep_ulWeaponsAddedToPlayer;

  // A repeated OnCreate frees the earlier copy first. The handle is then cleared so that a record
  // without a list, or a failed copy, leaves the chapter with none.
  obDeleteObject(en_hcaiCustomAmmo.Get());
  en_hcaiCustomAmmo = nullptr;
  if (CAmmoItemContainer *pcai = pcip->ep_hcaiCustomAmmo.Get()) en_hcaiCustomAmmo = DuplicateAmmo(pcai);

  en_fAmmoRatio = pcip->ep_fAmmoRatio;
  en_bLoseWeapons = pcip->ep_bLoseWeapons;

  if (!pcip->ep_strNextLevel.IsEmpty()) {
    if (!LevelFileExists(pcip->ep_strNextLevel)) {
      // A name saved as a system path may name a file under the root.
      const CString strResolved = filGetEnginePath(pcip->ep_strNextLevel.ConstData(), FALSE);
      // The name is replaced only when the resolved one passes the same test; otherwise the record
      // keeps what it had.
      if (LevelFileExists(strResolved)) pcip->ep_strNextLevel = strResolved;
    }
    // Only a message: the name is still copied below, and EndsLevel asks just whether it is empty.
    if (!LevelFileExists(pcip->ep_strNextLevel)) conInfo("Target level does not exist.\n");
  }

  // Has to come before the player starts below. They are built on GetPlacement, which reads this
  // marker and would give the identity without it.
  CreateEditorMarkers(pep->GetAbsolutePlacement(), pcip->ep_bCoopPortalMarker);

  if (wldGetWorldInfo() == nullptr) conInfo("ChapterInfo does not work without WorldInfo.\n");
  en_strNextLevel = pcip->ep_strNextLevel;

  en_arodhWeaponParams.PopAll();
  for (INDEX iWeapon = 0; iWeapon < WI_BROVIK_BOMB; iWeapon++) {
    if ((en_ulWeaponsAddedToPlayer & (1UL << iWeapon)) == 0) continue;
    // A weapon can add up to two entries, so a position in the array is not a weapon index.
    for (const CString &strFile : {wpnGetWeaponParamsFile(iWeapon), GetWeaponParamsPath(iWeapon)}) {
      // Skipped before Push, so no empty slot is left behind.
      if (strFile.IsEmpty()) continue;
      resObtainResource(en_arodhWeaponParams.Push(), mdTypeOf<CResource>(), 1, FALSE, FALSE, 3, strFile, "");
    }
  }

  en_aqvPlayerStarts.PopAll();
  const QuatVect qvChapter = GetPlacement();
  for (INDEX i = 0; i < pcip->ep_aqvPlayerStarts.Count(); i++) {
    // The start is relative, so the chapter's placement stands on the left: an unturned chapter at
    // (10, 0, 0) with a start at (0, 0, -2) gives (10, 0, -2). The result is stored, and a later
    // SetPlacement does not recompute it.
    en_aqvPlayerStarts.Push() = qvChapter * pcip->ep_aqvPlayerStarts[i];
  }
}

void CChapterInfoEntity::CreateEditorMarkers(const QuatVect &qvAbsolute, BOOL bCoopPortal) {
  frmDeleteVisual(en_hre);
  CEditorPrimitiveRenderable *pre = frmNewVisualBox(this, nullptr, qvAbsolute, PRT_BOX, Vector3f(5.0f, 0.5f, 5.0f),
                                                    bCoopPortal ? chap_colCoopPortal : chap_colMarker);
  // Only the box is remembered; its placement is the chapter's placement.
  en_hre = pre;
  // The cone lies 2.5 ahead (-z) and faces that way.
  const QuatVect qvCone(mthFacingQuaternion(Vector3f(0.0f, 0.0f, -1.0f)), Vector3f(0.0f, 0.0f, -2.5f));
  frmNewVisualBox(this, pre, qvAbsolute * qvCone, PRT_CONE, Vector3f(2.0f, 2.0f, 2.0f), chap_colCone);
}

void CChapterInfoEntity::AttachToParentPart(void) {
  CEditorPrimitiveRenderable *pre = en_hre.Get();
  CBaseEntity *penParent = en_henParent.Get();
  if (pre == nullptr || penParent == nullptr) return;
  CAspect *pasPart = penParent->GetAspect(en_idParentPart);
  // The second test keeps the marker from becoming its own parent when the part found is the
  // marker itself.
  if (pasPart != nullptr && pasPart != pre) pre->SetParent(pasPart);
}

void CChapterInfoEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CChapterInfoProperties *pcip = dynamic_cast<CChapterInfoProperties *>(pep);
  if (pcip == nullptr) return;
  en_henNextChapter = dynamic_cast<CChapterInfoEntity *>(EntityOf(pcip->ep_hepNextChapter));
  CEntityProperties *pepParent = pcip->ep_pepParent;
  CEntity *penParent = pepParent != nullptr ? pepParent->GetEntity() : nullptr;
  // The parent is taken only when it has the named part. The part's name was copied in OnCreate,
  // which therefore has to run first.
  if (penParent != nullptr && penParent->GetAspect(en_idParentPart) != nullptr) {
    en_henParent = dynamic_cast<CBaseEntity *>(penParent);
    AttachToParentPart();
  }
  en_henTarget = dynamic_cast<SBaseEntity *>(EntityOf(pcip->ep_hepTarget));
  en_henMessage = dynamic_cast<CVQ1MessageHolderEntity *>(EntityOf(pcip->ep_hepMessage));
}

void CChapterInfoEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // ActivateBy returns at once for a finished chapter, so without this it could not be started
  // again after a reset.
  en_bFinished = FALSE;
  AttachToParentPart();
}

void CChapterInfoEntity::OnDelete(void) {
  frmDeleteVisual(en_hre);
  obDeleteObject(en_hcaiCustomAmmo.Get());
  // Cleared so that the destructor, which deletes through the same handle, does not meet the freed
  // list again.
  en_hcaiCustomAmmo = nullptr;
  SBaseEntity::OnDelete();
}

void CChapterInfoEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pre = en_hre.Get();
  // The absolute placement is used because AttachToParentPart may have hung the marker on another
  // entity's part.
  qvPlacement = pre != nullptr ? pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CChapterInfoEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->SetAbsolutePlacement(qvPlacement);
  else CreateEditorMarkers(qvPlacement, FALSE);
}

QuatVect CChapterInfoEntity::GetPlayerStartPlacement(INDEX iPlayer) const {
  const INDEX ctStarts = en_aqvPlayerStarts.Count();
  if (ctStarts == 0) return GetPlacement();
  // Counts round the list: with three starts, player 4 gets start 1. The remainder of a negative
  // number is negative in C++, so -1 gives -1 and the next line turns it into 2.
  INDEX i = iPlayer % ctStarts;
  if (i < 0) i += ctStarts;
  return en_aqvPlayerStarts[i];
}
