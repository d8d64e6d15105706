// Mechanism templates: what they own, lookup by name and the holder's file
// type.

#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CMechanismShapeTemplate::~CMechanismShapeTemplate() {
  // The data type is read through the pointer, hence the null check, and it must be asked for
  // while the object still exists.
  if (mst_phtHull != nullptr) mdDeleteObject(mst_phtHull->mdGetDataType(), mst_phtHull);
  mst_phtHull = nullptr;
}

CMechanismPartTemplate::~CMechanismPartTemplate() {
  if (mpt_pbtBody != nullptr) mdDeleteObject(mpt_pbtBody->mdGetDataType(), mpt_pbtBody);
  mpt_pbtBody = nullptr;
  obDeleteObject(mpt_pjtJoint);
  mpt_pjtJoint = nullptr;
  obDeleteObject(mpt_pmppParameters);
  mpt_pmppParameters = nullptr;
  // The part's own references go before those of its children and shapes.
  mpt_pmaMaterial = nullptr;
  mpt_aptChildren.Clear();
  mpt_astShapes.Clear();
}

CMechanismTemplateHolder::~CMechanismTemplateHolder() {
  // The editing object goes back to the editing interface and is not deleted here.
  if (mts_pemthEdit != nullptr) {
    if (CModelEditingInterface *pmei = mdlGetEditingInterface()) pmei->TakeEditMechanismHolder(this, mts_pemthEdit);
    mts_pemthEdit = nullptr;
  }
  for (INDEX i = 0; i < mts_cmtMechanisms.Count(); i++) obDeleteObject(mts_cmtMechanisms[i]);
  mts_cmtMechanisms.Clear();
}

INDEX CMechanismTemplateHolder::FindTemplate(const IDENT &idName) const {
  for (INDEX i = 0; i < mts_cmtMechanisms.Count(); i++) {
    // Empty slots are skipped, yet they still count in the index, so the result can be used
    // directly on mts_cmtMechanisms.
    if (mts_cmtMechanisms[i] != nullptr && mts_cmtMechanisms[i]->mt_idTemplateName == idName) return i;
  }
  return -1;
}

// Kept in one place so that registering and unregistering name exactly the same file type.
#define MCH_FILETYPE_NAMES "CMechanismTemplateHolder", "MechanismHolders", "*.mch", "CMechanismTemplateHolder", \
                           "MechanismHolder"

void svcStartMechanismTemplate(void) {
  // Without browse info there is nowhere to register the type, so the service does nothing. The
  // stop function makes the same check.
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(MCH_FILETYPE_NAMES);
}

void svcStopMechanismTemplate(void) {
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(MCH_FILETYPE_NAMES);
}
