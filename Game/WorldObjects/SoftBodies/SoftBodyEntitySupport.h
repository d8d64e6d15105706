#pragma once
// What the cloth and rope entities share: their editor marker, the opacity
// of their shader preset, and the care of the aspects they own.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/World/Aspects/Aspect.h"

class CEditorPrimitiveRenderable;
class CEntity;
class CShaderPreset;

// An activated marker of the kind, size and colour at the placement, owned
// by the entity.
CEditorPrimitiveRenderable *wobNewMarker(CEntity *penOwner, INDEX iKind, const Vector3f &vSize, COLOR col,
                                         const QuatVect &qvPlacement);
// Whether the preset's combined shader state is opaque (no preset is).
BOOL wobIsPresetOpaque(CShaderPreset *psp);

// Deletes an owned aspect (what other entities hung on it stays) and
// forgets it.
template<class T> void wobDeleteOwnedAspect(T *&pas) {
  if (pas == nullptr) return;
  pas->DeleteSubtree();
  pas = nullptr;
}
