// The records a puppet owns beside its parameters: its own copies of the
// instance's mounts and moment handler, the local move, the burn-out
// materials in its mixer and its tool lists.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Health/BurnOutMixing.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Files/Metadata/DeepCopy.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

namespace {

// A deep copy of the object when the copy is of the type; otherwise none
// (and the copy goes).
template<class T> T *DeepCopyOf(T *pObject) {
  if (pObject == nullptr) return nullptr;
  const CMetaPointer mp = mdDeepCopyObject(mdTypeOf<T>(), pObject);
  if (mp.mp_pvObject == nullptr) return nullptr;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<T>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return static_cast<T *>(mp.mp_pvObject);
}

// The records came from the reflection, so they go back through it.
template<class T> void FreeRecord(T *&pObject) {
  T *p = pObject;
  pObject = nullptr;
  if (p != nullptr) mdDeleteObject(mdTypeOf<T>(), p);
}

}  // namespace

void CPuppetEntity::CopyInstanceMounts(CPuppetProperties *ppp) {
  FreeRecord(en_hcpInstanceMounts);
  // Mounts name their characters by parameter references; there is no older
  // path left in an entry to turn into a reference.
  if (ppp != nullptr) en_hcpInstanceMounts = DeepCopyOf(ppp->ep_hcpInstanceMounts);
}

void CPuppetEntity::CopyMomentHandler(CPuppetProperties *ppp) {
  FreeRecord(en_hmhMomentHandler);
  if (ppp != nullptr) en_hmhMomentHandler = DeepCopyOf(ppp->ep_hmhMomentHandler);
}

void CPuppetEntity::FreeInstanceRecords(void) {
  FreeRecord(en_hmhMomentHandler);
  FreeRecord(en_hcpInstanceMounts);
  FreeLocalMove();
}

void CPuppetEntity::FreeLocalMove(void) { FreeRecord(en_pbaLocalMove); }

void CPuppetEntity::KeepLocalMove(CBALocalMove *pbaLocalMove) {
  FreeLocalMove();
  en_pbaLocalMove = DeepCopyOf(pbaLocalMove);
}

void CPuppetEntity::RemoveBurnOutMaterials(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (en_mmMaterialMixer == nullptr || pggp == nullptr) return;
  if (matMixerContains(*en_mmMaterialMixer, pggp->ggp_mcBurnOutPart1)) {
    matMixerRemove(*en_mmMaterialMixer, pggp->ggp_mcBurnOutPart1);
  }
  if (matMixerContains(*en_mmMaterialMixer, pggp->ggp_mcBurnOutPart2)) {
    matMixerRemove(*en_mmMaterialMixer, pggp->ggp_mcBurnOutPart2);
  }
}

void CPuppetEntity::ClearToolLists(void) {
  en_aactAttachedTools.Clear();
  en_adctDesiredCharacterTools.Clear();
  en_adctStoredToolsBeforeRiding.Clear();
  en_atarToolAnimRelations.Clear();
  ClearSentDesiredTools();
}

void CPuppetEntity::ClearSentDesiredTools(void) {
  en_pctFirstDesiredTool = nullptr;
  en_henPickedEntityOfFirstDesiredTool = nullptr;
  en_bSetFirstDesiredToolImmediatelly = FALSE;
  en_pctSecondDesiredTool = nullptr;
  en_henPickedEntityOfSecondDesiredTool = nullptr;
  en_bSetSecondDesiredToolImmediatelly = FALSE;
}
