#pragma once
// What the frame driver asks of the rendering environment, the canvas
// leasing, the rendering domain and the rescaling pass.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

class CCanvas;
class CDrawPort;
class CRenderingDomain;

// Finds the calling thread's rendering environment and counts a prepared
// frame on it; FALSE, with the code guard once, without one.
BOOL renBeginEnvironmentFrame(void);
// The reduced-resolution canvas of that size leased under the key (option
// word 1, lease time 0, the main depth format); null when the lease fails.
// bCreated tells whether the canvas had to be made.
CCanvas *renLeaseFrameCanvas(ULONG ulKey, PIX pixWidth, PIX pixHeight, GfxColorFormat gcfColor, BOOL &bCreated);
// The root view's identity key: the rendering domain's serial (0 without one).
ULONG renGetDomainViewKey(const CRenderingDomain *prd);
// The root view's finishing flags.
ULONG renGetRootViewFlags(BOOL bToneMapping, BOOL bCameraEffects, BOOL bImageProcessing);
// Registers a drawer of a world domain's debug visualisation.
void renAddDomainDebugDrawer(void (*pFunction)(void *pvDomain));
// The frame's debug pass in the root view: every registered drawer with the
// rendering domain, then the physics debug display.
void renDrawDomainDebugVisualisations(void *pvDomain);
// Frees every command of the frame, the view records, and ends the HDR frame.
void renFreeFrame(void);
