#pragma once
// The overrides of a model instance: a material drawn in place of (or over)
// every surface's own, for the instance and, unless they keep their own, the
// models below it; the instance's extra modifiers; and the child models
// attached to it at run time.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CModelConfigChild;
class CShaderModifierList;
class CShaderPreset;

class CModelMutator : public CMetaAllocated {
public:
  BOOL mm_bForceTranslucent = FALSE;
  // Draw the material over the surface's own instead of replacing it.
  BOOL mm_bCombineMaterials = FALSE;
  // Applies to its own model only: the root's mutator does not replace it.
  BOOL mm_bNoHierarchyMaterials = FALSE;
  Ptr<CShaderPreset> mm_pmtrMaterial;
  // Children attached at run time; owned.
  CDynamicContainer<CModelConfigChild> mm_cmiChildren;
  CShaderModifierList *mm_psmlModifiers = nullptr;  // owned

  CModelMutator() { mm_cmiChildren.SetAllocationStep(16); }
  CModelMutator(const CModelMutator &) = delete;
  CModelMutator &operator=(const CModelMutator &) = delete;
  // Deletes the children (each with its embedded instance), then the
  // modifier list, then releases the material.
  ~CModelMutator();
  CDataType *mdGetDataType(void) const;
};

