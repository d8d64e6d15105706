/*
 * Builds the editor marker that the soft body entities show, and tells them from a preset's
 * combined shader state whether it draws opaque.
 */
#include "Game/WorldObjects/SoftBodies/SoftBodyEntitySupport.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

CEditorPrimitiveRenderable *wobNewMarker(CEntity *penOwner, INDEX iKind, const Vector3f &vSize, COLOR col,
                                         const QuatVect &qvPlacement) {
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetShape(iKind, vSize);
  pre->SetColor(col);
  pre->as_penOwner = penOwner;
  pre->SetAbsolutePlacement(qvPlacement);
  // Activated last, when shape, colour, owner and placement are set. The caller owns the marker
  // and gives it a parent.
  pre->Activate();
  return pre;
}

BOOL wobIsPresetOpaque(CShaderPreset *psp) {
  SShaderState ss;
  shaGetCombinedShaderState(psp, &ss);
  return ss.bOpaque;
}

