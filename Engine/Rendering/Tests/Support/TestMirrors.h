#pragma once
// Mirrors placed in code for the tests and the test scenes:
//
//   // A wall mirror of 2 x 1.5 at x = 4, seen from the room at x < 4.
//   CMirrorRenderable *pmr = tstCreateMirror(Vector3f(4, 1, 0), Vector3f(-1, 0, 0), 2.0f, 1.5f, FALSE);
//   pmr->Activate();                     // enters the current world
//   ...
//   pmr->DeleteSubtree();

#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/Mirrors/EnvMirrorRenderable.h"

// A plain mirror centred at the position whose surface faces along the
// normal (the viewer side), upright where it can be; a new canvas texture
// receives its reflection, and another its refraction when asked. Quality
// 1, cull distance 1000; ownerless, and the caller activates it.
CMirrorRenderable *tstCreateMirror(const Vector3f &vPosition, const Vector3f &vNormal, FLOAT fWidth, FLOAT fHeight,
                                   BOOL bRefraction);
// An environment mirror at the position with a new canvas texture of the
// edge size; ownerless, and the caller activates it.
CEnvMirrorRenderable *tstCreateEnvMirror(const Vector3f &vPosition, PIX pixEdgeSize);
