#pragma once
// What the project's opaque lit shaders (architecture, multi-layer) report
// as their state.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"

struct SShaderState;
class CTexture;

// Opaque, single-sided, lit, occluding; no bones, no alpha test, depth
// compare less-or-equal; no texture yet.
void prjFillOpaqueShaderState(SShaderState *pss, BOOL bInstancing);
// The texture of the kind asked for (followed to a reloaded successor),
// its UV map, stretch and offset.
void prjReportStateTexture(SShaderState *pss, Ptr<CTexture> &ptx, const IDENT &idUVMap, FLOAT fStretchU,
                           FLOAT fStretchV, FLOAT fOffsetU, FLOAT fOffsetV);
