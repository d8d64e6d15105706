// Tearing a mechanism down: its parts with everything they own, its motion
// handler and its links to other mechanisms. It can be built again after.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Mechanisms/MechanismMotionLink.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void CMechanism::Clear(void) {
  if (mch_pre != nullptr) mch_pre->SetParent(nullptr);
  // Children come after their parents: the last parts go first, so a part's
  // aspect is deleted before the aspect it hangs from.
  for (INDEX i = mch_aptMechanismParts.Count() - 1; i >= 0; i--) {
    CMechanismPart &mp = mch_aptMechanismParts[i];
    if (mp.mp_pjoJoint != nullptr) {
      mp.mp_pjoJoint->Detach();
      memDeleteTypedObject(mp.mp_pjoJoint, mp.mp_pjoJoint->mdGetDataType());
      mp.mp_pjoJoint = nullptr;
    }
    if (mp.mp_pboBody != nullptr) mp.mp_pboBody->DeleteSubtree();
    mp.mp_pboBody = nullptr;
    if (mp.mp_phuHull != nullptr) mp.mp_phuHull->DeleteSubtree();
    mp.mp_phuHull = nullptr;
    obDeleteObject(mp.mp_pmppParameters);
    mp.mp_pmppParameters = nullptr;
  }
  phyRemoveMechanismMotionHandler(*this);
  for (INDEX i = 0; i < mch_cmechIgnoreList.Count(); i++) {
    CMechanism *pmchOther = mch_cmechIgnoreList[i];
    if (pmchOther != nullptr && pmchOther != this) pmchOther->mch_cmechIgnoreList.Remove(this);
  }
  mch_cmechIgnoreList.Clear();
  mch_aubIntercollisionTable.Clear();
  mch_pma = nullptr;
  mch_aptMechanismParts.Clear();
  mch_idMechanismName = IDENT();
  mch_pmtTemplate = nullptr;
}

BOOL CMechanism::IsMoving(void) const {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    const CBody *pbo = mch_aptMechanismParts[i].mp_pboBody;
    if (pbo != nullptr && (pbo->as_ulFlags & ASF_ACTIVE)) return TRUE;
  }
  return FALSE;
}

void CMechanism::Sleep(void) {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (CAspect *pas = mch_aptMechanismParts[i].GetAspect()) pas->Sleep();
  }
}
