// Mesh instances of a configuration and their material overrides.

#include "Engine/Model/Resources/Configurations/MeshInstance.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <utility>

// Selects and filters the material overrides of a mesh, and lets CMeshInstance be copied and moved
// by value although it owns its modifier list through a raw pointer. A copy allocates a second
// list, a move hands the pointer over and nulls the source, and copy assignment is built from
// those two. Lookup depends on the order of the entries, so Finalize keeps that order when it
// drops entries for other platforms.
CString CMeshModifier::mdGetName(void) {
  const char *strLOD = mm_idMeshLOD.IsEmpty() ? "<any>" : mm_idMeshLOD.GetName();
  const char *strSurface = mm_idSurface.IsEmpty() ? "<any>" : mm_idSurface.GetName();
  return CString::PrintF("%1:%2", strLOD, strSurface);
}

BOOL CMeshModifier::Matches(const IDENT &idLOD, const IDENT &idSurface) const {
  return (mm_idMeshLOD.IsEmpty() || mm_idMeshLOD == idLOD) && (mm_idSurface.IsEmpty() || mm_idSurface == idSurface);
}

CMeshModifierList::~CMeshModifierList() {
  for (INDEX i = mml_ammModifiers.Count() - 1; i >= 0; i--) mml_ammModifiers[i].mm_pmtrMaterial = nullptr;
  mml_ammModifiers.Clear();
}

CDataType *CMeshModifierList::mdGetDataType(void) const { return mdTypeOf<CMeshModifierList>(); }

// A wildcard entry hides a more exact one behind it: with <any>:Body at 0 and High:Body at 1, a
// query for High and Body returns entry 0. The result points into the array, so removing entries
// can leave it stale.
CMeshModifier *CMeshModifierList::FindModifier(const IDENT &idLOD, const IDENT &idSurface) {
  for (INDEX i = 0; i < mml_ammModifiers.Count(); i++) {
    if (mml_ammModifiers[i].Matches(idLOD, idSurface)) return &mml_ammModifiers[i];
  }
  return nullptr;
}

void CMeshModifierList::Finalize(ULONG ulPlatforms) {
  // Going backwards, a removal shifts just the entries already tested; going forwards, the one
  // that moved into slot i would be skipped. A mask of 0 removes every entry.
  for (INDEX i = mml_ammModifiers.Count() - 1; i >= 0; i--) {
    if ((mml_ammModifiers[i].mm_ulPlatforms & ulPlatforms) == 0) mml_ammModifiers.RemoveAtKeepOrder(i);
  }
}

CMeshInstance::CMeshInstance(const CMeshInstance &other)
  : mshi_spMesh(other.mshi_spMesh), mshi_idName(other.mshi_idName), mshi_bHidden(other.mshi_bHidden) {
  if (other.mshi_pmmlModifiers != nullptr) {
    mshi_pmmlModifiers = new (mdTypeOf<CMeshModifierList>()) CMeshModifierList(*other.mshi_pmmlModifiers);
  }
}

CMeshInstance &CMeshInstance::operator=(const CMeshInstance &other) {
  if (this != &other) {
    // The copy is complete before this object changes, and the move then deletes the old list.
    CMeshInstance mshiCopy(other);
    *this = std::move(mshiCopy);
  }
  return *this;
}

CMeshInstance::CMeshInstance(CMeshInstance &&other) noexcept
  : mshi_spMesh(std::move(other.mshi_spMesh)), mshi_idName(other.mshi_idName), mshi_bHidden(other.mshi_bHidden),
    mshi_pmmlModifiers(other.mshi_pmmlModifiers) {
  // Without this, both destructors would delete the same list.
  other.mshi_pmmlModifiers = nullptr;
}

CMeshInstance &CMeshInstance::operator=(CMeshInstance &&other) noexcept {
  // A self-move would delete the list and then keep a pointer to it.
  if (this != &other) {
    obDeleteObject(mshi_pmmlModifiers);
    mshi_spMesh = std::move(other.mshi_spMesh);
    mshi_idName = other.mshi_idName;
    mshi_bHidden = other.mshi_bHidden;
    mshi_pmmlModifiers = other.mshi_pmmlModifiers;
    other.mshi_pmmlModifiers = nullptr;
  }
  return *this;
}

CMeshInstance::~CMeshInstance() {
  mshi_spMesh = nullptr;
  obDeleteObject(mshi_pmmlModifiers);
  mshi_pmmlModifiers = nullptr;
}

CString CMeshInstance::mdGetName(void) {
  if (mshi_bHidden) return CString::PrintF("%1 (hidden)", mshi_idName);
  return CString(mshi_idName.GetName());
}
