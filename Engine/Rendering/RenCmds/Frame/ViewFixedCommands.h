#pragma once
// The makers of the fixed commands a view gets from the renderer's passes
// that register themselves: the depth prepass (two commands), the fast
// lights and the particle flushing. Each maker allocates its command, activates it into the
// current view, gives it the key and distance and submits it. A maker that
// is not registered makes nothing.

#include "Engine/Base/Types.h"

class CRenCmd;

typedef CRenCmd *(*ViewCommandMaker)(ULONG ulSortKey, FLOAT fDistance);

struct SViewCommandMakers {
  ViewCommandMaker vcm_pDepthPrepass = nullptr;      // keys 0x18000 and 0x8C000
  ViewCommandMaker vcm_pFastLights = nullptr;        // key 0x1A000
  ViewCommandMaker vcm_pParticlesFlushing = nullptr; // key 0x80000, distance -3e38
};
extern SViewCommandMakers ren_vcmViewCommandMakers;
