#pragma once
// Whole-texture services over the registry of live textures: the reload of
// every texture from its file (after quality changes or on request), the
// texture report, and pretouching newly uploaded textures.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Text/String.h"

class CBaseTexture;
class CTexture;

// A deferred content load, worked off by the next reload.
struct STextureReloadRequest {
  CBaseTexture *rr_ptx = nullptr;
  CString rr_strFileName;
  SLONG rr_slContentOffset = -1;
};

extern BOOL gfx_bTexturePretouching;
extern BOOL gfx_bRequiredTextureReload;

// Appends a request to the reload queue (under the texture list lock).
void texQueueReloadRequest(CBaseTexture *ptx, const CString &strFileName, SLONG slContentOffset);
// Requests waiting in the queue.
INDEX texGetReloadRequestCount(void);
// Drops the requests of a texture that goes away.
void texForgetReloadRequests(CBaseTexture *ptx);

// Releases every device texture, resets the device and reloads every
// texture's content; logs the count and duration.
void texReloadAllTextures(void);
// Every registered texture queues its content load, and the queue is worked
// off sorted by file (case ignored) and offset, one open per file; with the
// flag and 10 requests or more under the progress bar. The queue is emptied
// and the stream closed whatever failed; the number of requests.
INDEX texReloadQueued(BOOL bShowProgress);
// Every registered texture, in registry order, lets go of its device data.
void texReleaseAllDeviceData(void);
// What runs a long reload's requests under the progress bar
// (gfxRunPerformanceTest); a test puts its own in to watch the calls.
extern DOUBLE (*tex_pfReloadProgressRunner)(INDEX ctSteps, void (*pfStep)(INDEX iStep));
// The change handler of the texture quality settings.
void gfxTextureReloadRequired(void);
// The texture report of the console.
void texReportStatistics(void);

// Draws the textures uploaded since the last call once each over the
// rectangle, while pretouching is on.
void texPretouchTextures(const Box2l &boxViewport);
void texAddToPretouchList(CTexture *ptx);
void texRemoveFromPretouchList(CTexture *ptx);
