/*
 * Keeps what all graphics devices share: the current and the dummy device, the chosen API and
 * adapter, the limits, the counters and a list of devices. gfxStartDummyDevice() has to run before
 * anything draws through gfx_pGfxDevice, which is null until a device is put there. Devices enter
 * the list through gfxAddDeviceToList(), and their destructor takes them off again. Part of the
 * globals are also declared as console variables. The last functions give the byte sizes of vertex
 * element types and pack such types into a 64-bit layout.
 */
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <vector>

// May point to the same object as gfx_pDummyDevice, so comparing the two tells whether the dummy
// is current.
CGfxDevice *gfx_pGfxDevice = nullptr;
CGfxDevice *gfx_pDummyDevice = nullptr;

GfxAPI gfx_gaCurrentAPI = GFX_API_NULL;
// The requested API: the GL device, this platform's hardware device; runs
// without a display or in windowless mode take the dummy device instead.
INDEX gfx_iAPI = GFX_API_OGL;
INDEX gfx_iCurrentAdapter = 0;
PIX gfx_pixFullScreenWidth = 0, gfx_pixFullScreenHeight = 0;
ULONG gfx_ulCapabilities = 0;
INDEX gfx_ctTextureUnits = 1;
INDEX gfx_ctVertexConstantsF = 0, gfx_ctVertexConstantsI = 0, gfx_ctVertexConstantsB = 0;
INDEX gfx_ctPixelConstantsF = 0, gfx_ctPixelConstantsI = 0, gfx_ctPixelConstantsB = 0;
ULONG gfx_ulFrameCounter = 0;
ULONG gfx_ulResetCounter = 0;

INDEX gfx_iVertexProgramVersion = 0;
INDEX gfx_iPixelProgramVersion = 0;
PIX gfx_pixMaxTextureSize = 0;
PIX gfx_pixMaxVolumeTextureSize = 0;
PIX gfx_pixMaxRenderTargetSize = 0;
ULONG gfx_ulVideoMemoryMB = 0;
ULONG gfx_ulFreeTextureMemoryMB = 0;
INDEX gfx_ctConcurrentGPUs = 1;
INDEX gfx_iMaxTextureAnisotropy = 1;
INDEX gfx_ctMultiSamplesSet = 1;
BOOL gfx_bAnisotropyStallsMultisampled = FALSE;
BOOL gfx_bMultisampledDepthAfterShading = FALSE;
FLOAT gfx_fMaxTextureLODBias = 0.0f;
BOOL gfx_bNoAlphaBlending = FALSE;
BOOL gfx_bNoAlphaTesting = FALSE;
BOOL gfx_bTransparencyAntiAliasing = FALSE;
FLOAT efx_fFixedEV = 0.0f;

SGfxAPIInfo gfx_aaiAPIs[GFX_API_COUNT];
SGfxAllocationCounters gfx_acCounters = {};

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
// Adds the constant flag for values that describe the hardware; the settings below use ulCvar
// without it.
static constexpr ULONG ulReadOnly = ulCvar | MDGF_CONSTANT;
static constexpr SDeclRecord _adrGfxDevice[] = {
  MD_GLOBAL(gfx_iAPI, "INDEX").Flags(ulCvar | MDGF_SAVED),
  MD_GLOBAL(gfx_iVertexProgramVersion, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(gfx_iPixelProgramVersion, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(gfx_pixMaxTextureSize, "PIX").Flags(ulReadOnly),
  MD_GLOBAL(gfx_pixMaxVolumeTextureSize, "PIX").Flags(ulReadOnly),
  MD_GLOBAL(gfx_pixMaxRenderTargetSize, "PIX").Flags(ulReadOnly),
  MD_GLOBAL(gfx_ulVideoMemoryMB, "ULONG").Flags(ulReadOnly),
  MD_GLOBAL(gfx_ulFreeTextureMemoryMB, "ULONG").Flags(ulReadOnly),
  MD_GLOBAL(gfx_ctConcurrentGPUs, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(gfx_iMaxTextureAnisotropy, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(gfx_ctMultiSamplesSet, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(gfx_fMaxTextureLODBias, "FLOAT").Flags(ulReadOnly),
  MD_GLOBAL(gfx_bNoAlphaBlending, "BOOL").Flags(ulCvar),
  MD_GLOBAL(gfx_bNoAlphaTesting, "BOOL").Flags(ulCvar),
  MD_GLOBAL(gfx_bTransparencyAntiAliasing, "BOOL").Flags(ulCvar),
  MD_GLOBAL(efx_fFixedEV, "FLOAT").Flags(ulCvar),
};
MD_DECLARE_BLOCK("Engine", "Graphics/GfxDevice", _adrGfxDevice);

// Never destroyed: draw ports with static storage (the scene frame's) leave
// the devices when the program's statics are torn down, in any order.
static std::vector<CGfxDevice *> &DeviceList(void) {
  static std::vector<CGfxDevice *> *papgd = new std::vector<CGfxDevice *>;
  return *papgd;
}

INDEX gfxGetDeviceCount(void) { return (INDEX)DeviceList().size(); }
// The index is not checked and must lie between 0 and the count less one. An index is good only
// until the next removal, which can move another device into its place.
CGfxDevice *gfxGetDevice(INDEX i) { return DeviceList()[(size_t)i]; }
void gfxAddDeviceToList(CGfxDevice *pgd) { DeviceList().push_back(pgd); }

// Fills the gap with the last entry, so order is not kept: taking A from A, B, C leaves C, B. A
// loop that removes while going forward must look at the same index again. A device that is not
// listed changes nothing, which the destructor relies on.
void gfxRemoveDeviceFromList(CGfxDevice *pgd) {
  std::vector<CGfxDevice *> &apgd = DeviceList();
  for (size_t i = 0; i < apgd.size(); i++) {
    if (apgd[i] != pgd) continue;
    apgd[i] = apgd.back();
    apgd.pop_back();
    return;
  }
}

// Only shortens the list; the device itself is not deleted.
void gfxDropLastDevice(void) {
  if (!DeviceList().empty()) DeviceList().pop_back();
}

// An API or adapter number out of range falls back to 0, so the reference always lies inside the
// table.
SGfxAdapterInfo &gfxGetCurrentAdapter(void) {
  INDEX iAPI = gfx_gaCurrentAPI;
  if (iAPI < 0 || iAPI >= GFX_API_COUNT) iAPI = 0;
  INDEX iAdapter = gfx_iCurrentAdapter;
  if (iAdapter < 0 || iAdapter >= GFX_MAX_ADAPTERS) iAdapter = 0;
  return gfx_aaiAPIs[iAPI].ai_aaiAdapters[iAdapter];
}

void gfxStartDummyDevice(void) {
  if (gfx_pDummyDevice == nullptr) gfx_pDummyDevice = new CGfxDevice;
  // A device that is already current stays so; the dummy only fills an empty place.
  if (gfx_pGfxDevice == nullptr) gfx_pGfxDevice = gfx_pDummyDevice;
}

void gfxStopDummyDevice(void) {
  // Done before the delete, while the pointers can still be compared, so the current device is
  // never left pointing at freed memory. Another current device stays.
  if (gfx_pGfxDevice == gfx_pDummyDevice) gfx_pGfxDevice = nullptr;
  delete gfx_pDummyDevice;
  gfx_pDummyDevice = nullptr;
}

INDEX gfxUsageSize(GfxUsageType gut) {
  switch (gut) {
    case GFX_COLOR: case GFX_UBYTE4N: case GFX_UBYTE4: case GFX_SWORD2N: case GFX_FLOAT: case GFX_ULONG:
    case GFX_HALF2:
      return 4;
    case GFX_SWORD4N: case GFX_FLOAT2: case GFX_HALF4: return 8;
    case GFX_FLOAT3: return 12;
    case GFX_FLOAT4: return 16;
    case GFX_FLOAT4x3: return 48;
    case GFX_FLOAT4x4: return 64;
    case GFX_UWORD: return 2;
    // Types without a case count as 0 bytes, so a caller that divides by the size must test for
    // it.
    default: return 0;
  }
}

UQUAD gfxMakeVertexLayout(const GfxUsageType *agutElements, INDEX ctElements) {
  UQUAD uqLayout = 0;
  // Each element takes four bits, the first one the lowest: types 3 and 1 give 0x13. Sixteen
  // elements fill the 64 bits, and further ones are dropped.
  for (INDEX i = 0; i < ctElements && i < 16; i++) uqLayout |= (UQUAD)(agutElements[i] & 0xF) << (4 * i);
  return uqLayout;
}

INDEX gfxCountVertexLayoutElements(UQUAD uqLayout) {
  INDEX ct = 0;
  // Counts the four-bit groups that are not zero, gaps included: 0x103 gives 2. An element whose
  // type has the value 0 cannot be told from an empty place.
  for (INDEX i = 0; i < 16; i++) ct += ((uqLayout >> (4 * i)) & 0xF) != 0;
  return ct;
}
