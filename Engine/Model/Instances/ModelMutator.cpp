/*
 * Tears down what a mutator owns, emptying the child container right after deleting its entries so
 * that no dangling pointers remain in it.
 */
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"

CModelMutator::~CModelMutator() {
  for (INDEX i = 0; i < mm_cmiChildren.Count(); i++) CModelConfigChild::DeleteObject(mm_cmiChildren[i]);
  mm_cmiChildren.Clear();
  delete mm_psmlModifiers;
  mm_psmlModifiers = nullptr;
  mm_pmtrMaterial = nullptr;
}
