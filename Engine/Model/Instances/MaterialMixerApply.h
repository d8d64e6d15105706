#pragma once
// A material mixer drawn on a model instance: the mixed material becomes the
// instance's override, and the mixer's shader modifiers are drawn with it.

#include "Engine/Base/Types.h"

class CModelInstance;
class CMaterialMixer;
class CShaderModifier;

// Mixes (unless cached) and hands the result to the instance's mutator: the
// material (none while the mix is empty), translucency when the mix is not
// opaque, and combining when no component cleared what lies below it. The
// mutator's modifiers become copies of the mixer's, so the mixer keeps its
// own and a later apply brings their new values. Null does nothing.
void mdlApplyMaterialMixer(CModelInstance *pmi, CMaterialMixer &mm);
// Takes a modifier out of the instance's own modifiers or its mutator's and
// deletes it; FALSE when the instance holds no such modifier.
BOOL mdlRemoveShaderModifier(CModelInstance *pmi, CShaderModifier *psm);
