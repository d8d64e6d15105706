#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"

CModelMutator::~CModelMutator() {
  delete mm_psmlModifiers;
}
