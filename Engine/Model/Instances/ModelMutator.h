#pragma once
// The material override of a model instance: a material drawn in place of
// (or over) every surface's own, for the instance and, unless it keeps its
// own, the models attached below it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CShaderModifierList;
class CShaderPreset;

class CModelMutator : public CMetaAllocated {
public:
  // Draw the material over the surface's own instead of replacing it.
  BOOL mm_bCombineMaterials = FALSE;
  BOOL mm_bForceTranslucent = FALSE;
  // Applies to its own model only: the root's mutator does not replace it.
  BOOL mm_bNoHierarchyMaterials = FALSE;
  Ptr<CShaderPreset> mm_pmtrMaterial;
  CShaderModifierList *mm_psmlModifiers = nullptr;  // owned
  CDynamicContainer<CModelMutator, true> mm_cmiChildren;  // owned

  CModelMutator() = default;
  CModelMutator(const CModelMutator &) = delete;
  CModelMutator &operator=(const CModelMutator &) = delete;
  ~CModelMutator();
  CDataType *mdGetDataType(void) const;
};
