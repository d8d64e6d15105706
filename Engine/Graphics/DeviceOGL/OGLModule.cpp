// The module "GfxOGL": its console variables, the four device events, the
// start-up entry and the device factory; the format and enumeration tables
// that the device's files share; the driver-time counter.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Core/System/GenericCallbackEvent.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Graphics/DeviceOGL/OGLEvents.h"
#include "Engine/Graphics/Startup/GfxOGLModule.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <x86intrin.h>

// Publishes the renderer's settings through the reflection system and supplies the glue the device
// code calls: start-up, device creation, event sending, timing and translation of engine
// enumerations to GL ones. The console variables are plain globals, and one declaration table
// exposes them together with the event types. The event senders build an event on the stack and
// pass it to the generic callbacks. Format lookups read a table that oglChooseFormats fills, so
// that function has to run before the first oglGetFormat.
BOOL d3d_bReferenceRasterizer = FALSE;
INDEX d3d_iRenderingDevice = 0;
BOOL d3d_bNoHardwareVertexProcessing = FALSE;
BOOL d3d_bMultiThreadedDevice = TRUE;
BOOL d3d_bAutoResetInstancing = TRUE;
INDEX d3d_ctCommonVertexBuffers = 3;
INDEX d3d_iCommonVertexBuffersSize = 4096;
INDEX d3d_iMaxOccQueryIterations = 0;
INDEX d3d_iDebugShaders = 1;
BOOL d3d_bOptimizeShaders = TRUE;
INDEX d3d_iShaderFlowControl = 0;
BOOL d3d_bForcePixelProgramPartialPrecision = FALSE;
BOOL gfx_bHDRRendering = TRUE;
INDEX sha_bPrecacheShaders = 1;

// Ties each event to the type record that the table below declares, so code holding only the base
// event can find its actual type.
CDataType *CGfxD3DEvent_DeviceCreated::mdGetDataType(void) const { return mdTypeOf<CGfxD3DEvent_DeviceCreated>(); }
CDataType *CGfxD3DEvent_DeviceReset::mdGetDataType(void) const { return mdTypeOf<CGfxD3DEvent_DeviceReset>(); }
CDataType *CGfxD3DEvent_PreDeviceDestroy::mdGetDataType(void) const {
  return mdTypeOf<CGfxD3DEvent_PreDeviceDestroy>();
}
CDataType *CGfxD3DEvent_PreEndScene::mdGetDataType(void) const { return mdTypeOf<CGfxD3DEvent_PreEndScene>(); }

// Both sets make a variable visible to the console; ulSaved only adds MDGF_SAVED.
static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr ULONG ulSaved = ulCvar | MDGF_SAVED;
static constexpr SDeclRecord _adrGfxOGL[] = {
  MD_GLOBAL(d3d_bReferenceRasterizer, "BOOL").Flags(ulCvar),
  MD_GLOBAL(d3d_iRenderingDevice, "INDEX").Flags(ulSaved),
  MD_GLOBAL(d3d_bNoHardwareVertexProcessing, "BOOL").Flags(ulCvar),
  MD_GLOBAL(d3d_bMultiThreadedDevice, "BOOL").Flags(ulCvar),
  MD_GLOBAL(d3d_bAutoResetInstancing, "BOOL").Flags(ulCvar),
  MD_GLOBAL(d3d_ctCommonVertexBuffers, "INDEX").Flags(ulSaved),
  MD_GLOBAL(d3d_iCommonVertexBuffersSize, "INDEX").Flags(ulSaved),
  MD_GLOBAL(d3d_iMaxOccQueryIterations, "INDEX").Flags(ulCvar),
  MD_GLOBAL(d3d_iDebugShaders, "INDEX").Flags(ulSaved),
  MD_GLOBAL(d3d_bOptimizeShaders, "BOOL").Flags(ulSaved),
  MD_GLOBAL(d3d_iShaderFlowControl, "INDEX").Flags(ulSaved),
  MD_GLOBAL(d3d_bForcePixelProgramPartialPrecision, "BOOL").Flags(ulSaved),
  MD_GLOBAL(gfx_bHDRRendering, "INDEX").Flags(ulSaved),
  MD_GLOBAL(sha_bPrecacheShaders, "INDEX").Flags(ulSaved),
  mdStruct<CGfxD3DEvent_DeviceCreated>("CGfxD3DEvent_DeviceCreated").Base("CGenericCallbackEvent"),
  mdStruct<CGfxD3DEvent_DeviceReset>("CGfxD3DEvent_DeviceReset").Base("CGenericCallbackEvent"),
  mdStruct<CGfxD3DEvent_PreDeviceDestroy>("CGfxD3DEvent_PreDeviceDestroy").Base("CGenericCallbackEvent"),
  mdStruct<CGfxD3DEvent_PreEndScene>("CGfxD3DEvent_PreEndScene").Base("CGenericCallbackEvent"),
};
MD_DECLARE_BLOCK("GfxOGL", "Graphics/DeviceOGL", _adrGfxOGL);

void GfxOGL_Startup_t(CExceptionContext &, CResourceFile *) {
  // The module is declared once per process; a later load of it (a graphics
  // restart) only applies what the command line or console assigned since.
  if (modFindModule("GfxOGL") == nullptr) {
    // The name has to match the one given to MD_DECLARE_BLOCK above and the one looked up by
    // modFindModule.
    mdDeclareModule("GfxOGL");
  } else {
    cvarApplyPendingAssignments();
  }
}

// Each call allocates a new device and keeps no pointer to it, so the receiver takes over its
// lifetime.
CGfxDevice *oglCreateDeviceObject(void) { return new CGfxDeviceOGL; }

// ---- events ----

static void FillWindowRecord(CGfxDeviceOGL *pgd, SOGLWindowRecord &wr) {
  // Without a main canvas the record still gets defined values: size 0 by 0 and one sample. The
  // swap interval comes from the device in either case.
  CWindowCanvas *pwc = gfx_pwcMainCanvas;
  wr.wr_pixWidth = pwc != nullptr ? pwc->cv_pixWidth : 0;
  wr.wr_pixHeight = pwc != nullptr ? pwc->cv_pixHeight : 0;
  wr.wr_ctSamples = pwc != nullptr ? pwc->GetSampleCount() : 1;
  wr.wr_iSwapInterval = pgd->ogl_iSwapInterval;
}

// The event lives on this stack frame, so a callback must copy what it needs and not keep the
// event's address.
void oglSendDeviceCreated(CGfxDeviceOGL *pgd) {
  CGfxD3DEvent_DeviceCreated ev;
  ev.dc_pgdDevice = pgd;
  FillWindowRecord(pgd, ev.dc_wrWindow);
  corExecuteGenericCallbacks(&ev);
}

// Unlike the creation event, this one is given no device pointer here, only the window record.
void oglSendDeviceReset(CGfxDeviceOGL *pgd) {
  CGfxD3DEvent_DeviceReset ev;
  FillWindowRecord(pgd, ev.dr_wrWindow);
  corExecuteGenericCallbacks(&ev);
}

void oglSendPreDeviceDestroy(void) {
  CGfxD3DEvent_PreDeviceDestroy ev;
  corExecuteGenericCallbacks(&ev);
}

void oglSendPreEndScene(void) {
  CGfxD3DEvent_PreEndScene ev;
  corExecuteGenericCallbacks(&ev);
}

// ---- driver time ----

COGLTimer::COGLTimer(CGfxDeviceOGL *pgd) : ot_pgd(pgd), ot_uqStart(__rdtsc()) {}
// Adds the time-stamp ticks of the whole scope, so nested timers on one device count the inner
// span twice. The call counter rises by one per timer, not per GL function: a scope with three GL
// calls adds 1.
COGLTimer::~COGLTimer() {
  ot_pgd->ogl_uqDriverCycles += __rdtsc() - ot_uqStart;
  ot_pgd->ogl_ctGLCalls++;
}

// ---- enumerations ----

GLenum oglBlend(GfxBlend gb) {
  // Blend factors and blend equations share this enumeration. The values from GFX_ADD to GFX_MAX
  // give equations, the others factors, and an unlisted value gives the factor GL_ONE.
  switch (gb) {
    case GFX_ZERO: return GL_ZERO;
    case GFX_ONE: return GL_ONE;
    case GFX_SRC_COLOR: return GL_SRC_COLOR;
    case GFX_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    case GFX_DST_COLOR: return GL_DST_COLOR;
    case GFX_INV_DST_COLOR: return GL_ONE_MINUS_DST_COLOR;
    case GFX_SRC_ALPHA: return GL_SRC_ALPHA;
    case GFX_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case GFX_ADD: return GL_FUNC_ADD;
    case GFX_SUB: return GL_FUNC_SUBTRACT;
    case GFX_INV_SUB: return GL_FUNC_REVERSE_SUBTRACT;
    case GFX_MIN: return GL_MIN;
    case GFX_MAX: return GL_MAX;
    default: return GL_ONE;
  }
}

GLenum oglCompare(GfxComp gc) {
  // The order follows GfxComp counted from GFX_NEVER, not GL's own numbering: GFX_NEVER + 2 picks
  // GL_LEQUAL. Reordering either side alone changes depth or alpha tests silently.
  static const GLenum ae[8] = {GL_NEVER, GL_LESS, GL_LEQUAL, GL_EQUAL, GL_NOTEQUAL, GL_GEQUAL, GL_GREATER, GL_ALWAYS};
  const INDEX i = gc - GFX_NEVER;
  // A value outside the eight entries becomes a test that lets everything pass.
  return i >= 0 && i < 8 ? ae[i] : GL_ALWAYS;
}

// ---- formats ----

static SOGLFormat ogl_afFormats[GFX_FORMAT_MAX + 1];

static SOGLFormat Fmt(GLenum eInternal, GLenum eFormat, GLenum eType) {
  SOGLFormat f;
  f.of_eInternal = eInternal;
  f.of_eFormat = eFormat;
  f.of_eType = eType;
  return f;
}
// The format arrives by value, so swizzling fBGRA for one entry leaves the original unchanged for
// the others.
static SOGLFormat Swizzled(SOGLFormat f, GLint r, GLint g, GLint b, GLint a) {
  f.of_aiSwizzle[0] = r;
  f.of_aiSwizzle[1] = g;
  f.of_aiSwizzle[2] = b;
  f.of_aiSwizzle[3] = a;
  return f;
}
// Compressed uploads in GL take an internal format and a byte count, with no pixel format or type,
// hence the two zeros.
static SOGLFormat Compressed(GLenum eInternal) {
  SOGLFormat f = Fmt(eInternal, 0, 0);
  f.of_bCompressed = TRUE;
  return f;
}

// Needs a current GL context for the extension query. Order matters, because several entries copy
// ones filled earlier.
void oglChooseFormats(void) {
  SOGLFormat *af = ogl_afFormats;
  // One pixel is a 32-bit word with alpha on top and blue at the bottom: 0xFF804020 reads as alpha
  // FF, red 80, green 40, blue 20.
  const SOGLFormat fBGRA = Fmt(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV);
  // Sampling returns alpha one whatever the fourth byte holds.
  af[GFX_RGB8] = Swizzled(fBGRA, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
  af[GFX_RGBA8] = fBGRA;
  af[GFX_RGBA10] = Fmt(GL_RGB10_A2, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV);
  af[GFX_RGB5] = Fmt(GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
  // The reversed type puts alpha in the top four bits: 0xF800 is alpha 15, red 8, green 0, blue 0.
  af[GFX_RGBA4] = Fmt(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV);
  af[GFX_RGBA16] = Fmt(GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT);
  af[GFX_RGBA16F] = Fmt(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT);
  af[GFX_RGBA32F] = Fmt(GL_RGBA32F, GL_RGBA, GL_FLOAT);
  af[GFX_RGBE8] = fBGRA;
  af[GFX_RGBE16] = af[GFX_RGBA16];
  af[GFX_RG32F] = Fmt(GL_RG32F, GL_RG, GL_FLOAT);
  af[GFX_RG16F] = Fmt(GL_RG16F, GL_RG, GL_HALF_FLOAT);
  af[GFX_RG16] = Fmt(GL_RG16, GL_RG, GL_UNSIGNED_SHORT);
  // The first byte is spread over red, green and blue and the second becomes alpha: bytes 40 FF
  // (hex) sample as about 0.25 grey, fully opaque.
  af[GFX_LA8] = Swizzled(Fmt(GL_RG8, GL_RG, GL_UNSIGNED_BYTE), GL_RED, GL_RED, GL_RED, GL_GREEN);
  af[GFX_R32F] = Fmt(GL_R32F, GL_RED, GL_FLOAT);
  af[GFX_R16F] = Fmt(GL_R16F, GL_RED, GL_HALF_FLOAT);
  af[GFX_L16] = Swizzled(Fmt(GL_R16, GL_RED, GL_UNSIGNED_SHORT), GL_RED, GL_RED, GL_RED, GL_ONE);
  af[GFX_L8] = Swizzled(Fmt(GL_R8, GL_RED, GL_UNSIGNED_BYTE), GL_RED, GL_RED, GL_RED, GL_ONE);
  // Alpha-only textures (fonts, masks) sample as white with their alpha, so
  // that the colour they are drawn with shows through.
  af[GFX_A8] = Swizzled(Fmt(GL_R8, GL_RED, GL_UNSIGNED_BYTE), GL_ONE, GL_ONE, GL_ONE, GL_RED);
  // Compressed formats where GL offers them, else their next candidate (the
  // upload then has nothing it can write and leaves the texture as made).
  const BOOL bS3TC = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
  af[GFX_RGBc] = bS3TC ? Compressed(GL_COMPRESSED_RGB_S3TC_DXT1_EXT) : af[GFX_RGB5];
  // DXT3 stores four bits of alpha per texel, and the fallback RGBA4 keeps the same alpha depth.
  af[GFX_RGBcA] = bS3TC ? Compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT) : af[GFX_RGBA4];
  af[GFX_RGBAc] = bS3TC ? Compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT) : af[GFX_RGBA8];
  // Packed YUV has no GL counterpart: it is converted to 32-bit colour on upload.
  af[GFX_YUV] = af[GFX_RGB8];
  af[GFX_D16] = Fmt(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT);
  af[GFX_D24] = Fmt(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
  // Each 32-bit value holds depth in the upper 24 bits and stencil in the lower 8.
  af[GFX_D24S8] = Fmt(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8);
  af[GFX_DMAIN] = af[GFX_D24S8];
}

const SOGLFormat &oglGetFormat(GfxColorFormat gcf) {
  static const SOGLFormat fNone;
  // Values below 1 or above GFX_DMAIN get the shared default record, so a caller always receives a
  // valid reference. It points into static storage, and a later oglChooseFormats changes what it
  // shows.
  return gcf >= 1 && gcf <= GFX_DMAIN ? ogl_afFormats[gcf] : fNone;
}
