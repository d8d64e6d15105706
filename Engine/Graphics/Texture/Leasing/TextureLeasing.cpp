/*
 * Keeps render-target canvases on lease, at the request of a caller's key, and finds them again by
 * lease id. texLeaseTextureCanvas either renews the key's canvas or releases it and makes another,
 * recording the request so that the next one can be compared with it. Lookups and in-use marks
 * work on the environment of the current set, while the count walks a process-wide list that
 * environments join when constructed and leave when destroyed. The pool has to be started before
 * lookups can find an environment it provides.
 */
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>
#include <vector>

// Never destroyed: environments held by other statics leave it at exit.
static std::vector<CTextureLeasingEnvironment *> &TextureLeasingEnvironments(void) {
  static std::vector<CTextureLeasingEnvironment *> *paptle = new std::vector<CTextureLeasingEnvironment *>;
  return *paptle;
}

CCanvasLeaseRecord::~CCanvasLeaseRecord() {
  if (clr_pcvObject == nullptr) return;
  // A canvas that belongs to a device has to be deleted through that device; only one without a
  // device is deleted directly.
  if (clr_pcvObject->cv_pgdDevice != nullptr) clr_pcvObject->cv_pgdDevice->DeleteCanvas(clr_pcvObject);
  else delete clr_pcvObject;
}

CTextureLeasingEnvironment::CTextureLeasingEnvironment() { TextureLeasingEnvironments().push_back(this); }

CTextureLeasingEnvironment::~CTextureLeasingEnvironment() {
  // The last entry moves into the freed place.
  std::vector<CTextureLeasingEnvironment *> &aptle = TextureLeasingEnvironments();
  // When this environment is itself the last entry, it is copied onto itself and then popped,
  // which needs no special case.
  auto it = std::find(aptle.begin(), aptle.end(), this);
  if (it == aptle.end()) return;
  *it = aptle.back();
  aptle.pop_back();
}

static BOOL CanvasFitsRequest(const CCanvasLeaseRecord &clr, PIX pixWidth, PIX pixHeight, BOOL bCube, BOOL bMipmaps,
                              GfxColorFormat gcfColor, GfxColorFormat gcfDepth, INDEX iUsage) {
  const CCanvas &cv = *clr.clr_pcvObject;
  // The size is read from the canvas and the rest from the recorded request. The negations compare
  // flags as true or false, so 1 and 2 count as equal.
  return cv.cv_pixWidth == pixWidth && cv.cv_pixHeight == pixHeight && !clr.clr_bCube == !bCube &&
         !clr.clr_bMipmaps == !bMipmaps && clr.clr_iUsage == iUsage && clr.clr_gcfColor == gcfColor &&
         clr.clr_gcfDepth == gcfDepth;
}

ULONG texLeaseTextureCanvas(CTextureLeasingEnvironment *ple, const void *pvKey, PIX pixWidth, PIX pixHeight,
                            BOOL bCube, BOOL bMipmaps, GfxColorFormat gcfColor, GfxColorFormat gcfDepth,
                            INDEX iUsage, FLOAT fLeaseTime, BOOL *pbCreated) {
  if (ple == nullptr) return 0;
  BOOL bCreatedLocal = FALSE;
  if (pbCreated == nullptr) pbCreated = &bCreatedLocal;
  // An invalid request is only noted here, because it must still release the canvas held under the
  // key. The height is tested before the cube rule replaces it, so a cube request with height 0 is
  // invalid too.
  const BOOL bInvalid = pixWidth < 1 || pixHeight < 1 || gcfColor < GFX_COLFORMAT_MIN || gcfColor > GFX_COLFORMAT_MAX;
  // A cube canvas is as high as it is wide.
  if (bCube) pixHeight = pixWidth;
  // The returns below each end this scope first; a new way out has to do the same.
  prfBeginScope(IDENT::FromString("texLeaseTextureCanvas()"));
  BOOL bHadCanvas = FALSE;
  for (CGfxLeaseRecord *plr = ple->FindLeaseEntry(pvKey, nullptr); plr != nullptr; plr = ple->FindLeaseEntry(pvKey, plr)) {
    CCanvasLeaseRecord *pclr = dynamic_cast<CCanvasLeaseRecord *>(plr);
    // A key may also hold leases of other kinds, or one whose canvas could not be made; these are
    // passed over.
    if (pclr == nullptr || pclr->clr_pcvObject == nullptr) continue;
    bHadCanvas = TRUE;
    if (!bInvalid && CanvasFitsRequest(*pclr, pixWidth, pixHeight, bCube, bMipmaps, gcfColor, gcfDepth, iUsage)) {
      pclr->Touch(*ple, fLeaseTime);
      *pbCreated = FALSE;
      prfEndScope();
      return pclr->lr_ulID;
    }
    ple->ReleaseLease(pclr);
    // The loop has to stop here, since its next step would search on from the record just
    // released.
    break;
  }
  if (bInvalid && !bHadCanvas) {
    prfEndScope();
    return 0;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The flag is read as input here, before it is overwritten below; a caller that passed no
  // pointer gets no eviction. The old canvas has been released by now and the new one is not yet
  // made. Where 0 is returned the flag keeps its entry value, so success has to be judged by the
  // id.
  if (*pbCreated && pgd != nullptr) pgd->EvictManagedResources();
  if (bInvalid) {
    prfEndScope();
    return 0;
  }
  CCanvasLeaseRecord *pclr = new CCanvasLeaseRecord;
  ple->AddLease(pclr, pvKey, fLeaseTime);
  prfAddToScope(IDENT::FromString("Newly created"), 1.0f);
  // The lease exists before its canvas. Without a device it stays with a null canvas, yet its id
  // is returned and the created flag set, so the holder of an id must be ready to find no canvas.
  if (pgd != nullptr) {
    pclr->clr_pcvObject = bCube ? (CCanvas *)pgd->CreateCubeTextureCanvas(pixWidth, bMipmaps, gcfColor, gcfDepth)
                                : (CCanvas *)pgd->CreateTextureCanvas(pixWidth, pixHeight, bMipmaps, gcfColor,
                                                                      gcfDepth, iUsage);
  }
  pclr->clr_bCube = bCube;
  pclr->clr_bMipmaps = bMipmaps;
  pclr->clr_gcfColor = gcfColor;
  pclr->clr_gcfDepth = gcfDepth;
  pclr->clr_iUsage = iUsage;
  *pbCreated = TRUE;
  prfEndScope();
  return pclr->lr_ulID;
}

void texCountLeasedCanvases(INDEX &ctCanvases, DOUBLE &dBytes) {
  ctCanvases = 0;
  dBytes = 0;
  for (CTextureLeasingEnvironment *ple : TextureLeasingEnvironments()) {
    for (CGfxLeaseRecord *plr : ple->le_aplrLeases) {
      CCanvasLeaseRecord *pclr = dynamic_cast<CCanvasLeaseRecord *>(plr);
      if (pclr == nullptr || pclr->clr_pcvObject == nullptr) continue;
      const INDEX iTexture = pclr->clr_pcvObject->GetTextureHandle();
      // A canvas whose handle has no entry in the texture table is left out of both totals.
      if (gfxGetTexture(iTexture) == nullptr) continue;
      ctCanvases++;
      dBytes += (DOUBLE)gfxGetTextureMemory(iTexture);
    }
  }
}

// The canvas of the first lease of that id whose in-use flag is as asked.
static CCanvas *FindCanvasLease(ULONG ulID, BOOL bInUse) {
  // Only the current set's environment is searched, so an id leased from another environment gives
  // null.
  CTextureLeasingEnvironment *ple = gfxCurrentLeasingEnvironment<CTextureLeasingEnvironment>();
  if (ple == nullptr) return nullptr;
  for (CGfxLeaseRecord *plr : ple->le_aplrLeases) {
    CCanvasLeaseRecord *pclr = dynamic_cast<CCanvasLeaseRecord *>(plr);
    if (pclr != nullptr && pclr->lr_ulID == ulID && !pclr->clr_bInUse == !bInUse) return pclr->clr_pcvObject;
  }
  return nullptr;
}

void texMarkCanvasLeaseInUse(ULONG ulID, BOOL bInUse) {
  // 0 is what a refused lease returns, so it can be passed here without a check by the caller.
  if (ulID == 0 || ulID == (ULONG)-1) return;
  CTextureLeasingEnvironment *ple = gfxCurrentLeasingEnvironment<CTextureLeasingEnvironment>();
  if (ple == nullptr) return;
  for (CGfxLeaseRecord *plr : ple->le_aplrLeases) {
    CCanvasLeaseRecord *pclr = dynamic_cast<CCanvasLeaseRecord *>(plr);
    // The loop goes on after a match, so all records with the id are marked, whereas the lookup
    // above stops at the first.
    if (pclr != nullptr && pclr->lr_ulID == ulID) pclr->clr_bInUse = bInUse;
  }
}

// Both lookups ignore the environment they are called on and search the current set's texture
// environment.
CCanvas *CGfxLeasingEnvironment::FindFreeLease(ULONG ulID) { return FindCanvasLease(ulID, FALSE); }
CCanvas *CGfxLeasingEnvironment::FindUsedLease(ULONG ulID) { return FindCanvasLease(ulID, TRUE); }

void texStartTextureCanvasPool(void) {
  // The class is declared first because the set is then given it by name. The same string is used
  // to remove it, so the three have to stay equal.
  CExecutionEnvironment::DeclareClass<CTextureLeasingEnvironment>("CTextureLeasingEnvironment");
  CExecutionEnvironment::AddToSet(CExecutionEnvironment::GetThreadBaseEnvironment(), "CTextureLeasingEnvironment");
}

void texStopTextureCanvasPool(void) {
  // The base set is that of the calling thread, so stopping belongs on the thread that started the
  // pool.
  CExecutionEnvironment::RemoveFromSet(CExecutionEnvironment::GetThreadBaseEnvironment(), "CTextureLeasingEnvironment");
}
