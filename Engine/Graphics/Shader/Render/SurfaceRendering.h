#pragma once
// Drawing a surface's shader layers for the geometry in the draw state, the
// view's debug rendering modes (which draw with the default shader in
// diagnostic colours), and the error fallback, which draws a failing layer
// with the default shader in pink.
//
//   shaResetStreams(); ... describe the geometry ...
//   INDEX ctPasses = shaRenderSurfaces(&sll, FALSE);
//
// Main thread only.

#include "Engine/Base/Types.h"

class CShaderLayerList;

// Draws every layer of the list (once with the forced or default shader
// when a shader is forced or the list has no layers); returns the passes.
// bDrawnAlready: the caller drew this geometry's depth or bake already, so
// even the first layer is not the first.
INDEX shaRenderSurfaces(CShaderLayerList *psll, BOOL bDrawnAlready);

// TRUE while the first layer of a list draws (and between draws): the depth
// and bake modes draw once per geometry with it.
BOOL shaGetFirstLayerFlag(void);
// The list drawn without layers (forced or default shader), else null.
CShaderLayerList *shaGetCurrentSurfaceList(void);

// Set by the mesh renderer: the sub-surface colours start again at the next
// surface (one reset per master surface), and the surface count of the mesh
// being drawn.
void shaRequestSubSurfaceColorReset(void);
void shaSetMeshSurfaceCount(INDEX ctSurfaces);
