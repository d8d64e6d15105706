#pragma once
// The vocabulary of the graphics device: APIs, formats, blend factors,
// comparisons, faces, buffers, usages, primitives and texture filters. The
// values are stable; they are stored in settings and passed through scripts.

#include "Engine/Base/Types.h"

enum GfxAPI : INDEX {
  GFX_API_DEFAULT = -2,
  GFX_API_CURRENT = -1,
  GFX_API_NULL = 0,
  GFX_API_OGL = 1,
  GFX_API_D3D = 2,
  GFX_API_SWR = 3,
};

enum GfxColorFormat : INDEX {
  GFX_FORMAT_NONE = 0,
  GFX_RGB8 = 1, GFX_RGBA8 = 2, GFX_RGBA10 = 3, GFX_RGB5 = 4, GFX_RGBA4 = 5, GFX_RGBA16 = 6,
  GFX_RGBA16F = 7, GFX_RGBA32F = 8, GFX_RGBE8 = 9, GFX_RGBE16 = 10, GFX_RG32F = 11, GFX_RG16F = 12,
  GFX_RG16 = 13, GFX_LA8 = 14, GFX_R32F = 15, GFX_R16F = 16, GFX_L16 = 17, GFX_L8 = 18, GFX_A8 = 19,
  GFX_RGBc = 20, GFX_RGBcA = 21, GFX_RGBAc = 22, GFX_YUV = 23,
  GFX_D16 = 24, GFX_D24 = 25, GFX_D24S8 = 26, GFX_DMAIN = 27, GFX_YV12 = 28,
  GFX_COLFORMAT_MIN = 1, GFX_COLFORMAT_MAX = 19,
  GFX_TEXFORMAT_MIN = 1, GFX_TEXFORMAT_MAX = 23,
  GFX_DEPFORMAT_MIN = 24, GFX_DEPFORMAT_MAX = 27,
  GFX_FORMAT_MIN = 1, GFX_FORMAT_MAX = 28,
};

enum GfxBlend : INDEX {
  GFX_ZERO = 0, GFX_ONE = 1, GFX_SRC_COLOR = 2, GFX_INV_SRC_COLOR = 3, GFX_DST_COLOR = 4,
  GFX_INV_DST_COLOR = 5, GFX_SRC_ALPHA = 6, GFX_INV_SRC_ALPHA = 7,
  GFX_ADD = 8, GFX_SUB = 9, GFX_INV_SUB = 10, GFX_MIN = 11, GFX_MAX = 12,
  GFX_BFUNC_MIN = 0, GFX_BFUNC_MAX = 7, GFX_BOP_MIN = 8, GFX_BOP_MAX = 12,
};

enum GfxComp : INDEX {
  GFX_NEVER = 40, GFX_LESS = 41, GFX_LESS_EQUAL = 42, GFX_EQUAL = 43, GFX_NOT_EQUAL = 44,
  GFX_GREATER_EQUAL = 45, GFX_GREATER = 46, GFX_ALWAYS = 47,
  GFX_COMP_MIN = 40, GFX_COMP_MAX = 47,
};

enum GfxPolyFace : INDEX {
  GFX_NONE = 0, GFX_FRONT = 1, GFX_BACK = 2, GFX_CW = 3, GFX_CCW = 4, GFX_FLIP = 5,
};

enum GfxPolyMode : INDEX { GFX_FILL = 0, GFX_LINE = 1, GFX_POINT = 2 };

enum GfxMatrixType : INDEX {
  GFX_MODELVIEW = 0, GFX_MODELVIEWPROJ = 1, GFX_MODEL = 2, GFX_VIEW = 3, GFX_PROJECTION = 4,
  GFX_MATRIX_MIN = 0, GFX_MATRIX_MAX = 4,
};

enum GfxTexWrap : INDEX {
  GFX_REPEAT = 80, GFX_CLAMP = 81, GFX_BORDER = 82, GFX_TEXWRAP_MIN = 80, GFX_TEXWRAP_MAX = 82,
};

enum GfxCubeFace : INDEX {
  GFX_FACE_NONE = 0, GFX_EAST = 1, GFX_WEST = 2, GFX_CEIL = 3, GFX_FLOOR = 4, GFX_NORTH = 5, GFX_SOUTH = 6,
  GFX_FACE_MIN = 1, GFX_FACE_MAX = 6,
};

enum GfxBufferType : INDEX { GFX_SYSTEM = 0, GFX_STATIC = 1, GFX_DYNAMIC = 2 };

enum GfxUsageType : INDEX {
  GFX_UNDEFINED = 0, GFX_COLOR = 1, GFX_UBYTE4N = 2, GFX_UBYTE4 = 3, GFX_SWORD2N = 4, GFX_SWORD4N = 5,
  GFX_FLOAT4x3 = 6, GFX_FLOAT4x4 = 7, GFX_FLOAT = 8, GFX_FLOAT2 = 9, GFX_FLOAT3 = 10, GFX_FLOAT4 = 11,
  GFX_UWORD = 12, GFX_ULONG = 13, GFX_HALF2 = 14, GFX_HALF4 = 15,
  GFX_USAGE_MIN = 1, GFX_USAGE_MAX = 15,
};

enum GfxAccessType : INDEX { GFX_READ = 1, GFX_WRITE = 2, GFX_SAFEWRITE = 4 };

enum GfxPrimitive : INDEX {
  GFX_POINTS = 0, GFX_LINES = 1, GFX_LINESTRIP = 2, GFX_TRIANGLES = 3, GFX_TRISTRIP = 4, GFX_TRIFAN = 5,
  GFX_QUADS = 6, GFX_PRIM_MIN = 0, GFX_PRIM_MAX = 6,
};

enum GfxProgram : INDEX { GFX_PROG_NONE = 0, GFX_VERTEX_PROG = 1, GFX_GEOMETRY_PROG = 2, GFX_PIXEL_PROG = 3 };

enum GfxStatus : INDEX {
  GFX_DEPTH_WRITE = 0, GFX_DEPTH_TEST = 1, GFX_ALPHA_TEST = 2, GFX_ALPHA_BLEND = 3, GFX_CLIP_PLANE_TEST = 4,
  GFX_BLEND_FUNC = 5, GFX_DEPTH_FUNC = 6, GFX_ALPHA_FUNC = 7, GFX_ALPHA_REF = 8, GFX_COLOR_WRITE = 9,
  GFX_COLOR_MASK = 10, GFX_CULL_FACE = 11, GFX_FRONT_FACE = 12, GFX_CLIP_PLANE = 13, GFX_POLYGON_MODE = 14,
  GFX_POLYGON_OFFSET = 15, GFX_DEPTH_RANGE = 16, GFX_POINT_SIZE = 17, GFX_LINE_WIDTH = 18,
  GFX_STATUS_MIN = 0, GFX_STATUS_MAX = 18,
};

// Magnification, minification, mip selection.
enum GfxTexFilter : INDEX {
  GFX_NEAREST_NEAREST_NONE = 0, GFX_BILINEAR_NEAREST_NONE = 1, GFX_NEAREST_BILINEAR_NONE = 2,
  GFX_BILINEAR_BILINEAR_NONE = 3, GFX_NEAREST_NEAREST_NEAREST = 4, GFX_BILINEAR_NEAREST_NEAREST = 5,
  GFX_NEAREST_BILINEAR_NEAREST = 6, GFX_BILINEAR_BILINEAR_NEAREST = 7, GFX_NEAREST_NEAREST_LINEAR = 8,
  GFX_BILINEAR_NEAREST_LINEAR = 9, GFX_NEAREST_BILINEAR_LINEAR = 10, GFX_BILINEAR_BILINEAR_LINEAR = 11,
  GFX_TEXFILTER_MIN = 0, GFX_TEXFILTER_MAX = 11,
  GFX_NEAREST = 0, GFX_BILINEAR = 3, GFX_NEAREST_NEAREST = 4, GFX_BILINEAR_MIPMAP = 7,
  GFX_NEAREST_LINEAR = 8, GFX_TRILINEAR = 11, GFX_TRILINEAR_SHARP = 9,
};

enum GfxTarget : INDEX {
  GFX_COLOR_BUFFER = 1, GFX_DEPTH_BUFFER = 2, GFX_STENCIL_BUFFER = 4, GFX_DEPTH_STENCIL = 6, GFX_ALL_BUFFERS = 7,
};

// Blend types of 2D drawing (CGfxDevice::SetBlendType).
enum GfuBlendType : INDEX {
  GFU_BT_OPAQUE = 500, GFU_BT_TRANSLUCENT = 501, GFU_BT_BLEND = 501, GFU_BT_SHADE = 502, GFU_BT_ADD = 503,
  GFU_BT_ADDALPHA = 504, GFU_BT_MULTIPLY = 505, GFU_BT_INVMULTIPLY = 506, GFU_BT_PREMULALPHA = 507,
};

// Capability flags (gfx_ulCapabilities).
#define GFXF_FULLSCREEN        (1UL << 0)
#define GFXF_GAMMARAMP         (1UL << 1)
#define GFXF_NONPOW2           (1UL << 2)
#define GFXF_OCCLUSIONQUERY    (1UL << 3)
#define GFXF_EVENTQUERY        (1UL << 4)
// Float render targets: 64-bit (RGBA16F) and 128-bit (RGBA32F).
#define GFXF_HDR64             (1UL << 5)
#define GFXF_HDR128            (1UL << 6)
#define GFXF_OLDDRIVER         (1UL << 11)
#define GFXF_FP16BLEND         (1UL << 12)
#define GFXF_FP16FILTER        (1UL << 13)
#define GFXF_FP32BLEND         (1UL << 14)
#define GFXF_FP32FILTER        (1UL << 15)
#define GFXF_HWTNL             (1UL << 16)
#define GFXF_HWVERTEXPROC      (1UL << 17)
#define GFXF_CLIPPLANES        (1UL << 18)
#define GFXF_POLYGONOFFSET     (1UL << 20)
#define GFXF_S3TC              (1UL << 21)
#define GFXF_CUBEMIPMAPS       (1UL << 22)
#define GFXF_VOLUMEMIPMAPS     (1UL << 23)
#define GFXF_RAWDEPTH          (1UL << 24)
#define GFXF_OLDRUNTIME        (1UL << 25)
#define GFXF_HALFVERTEX        (1UL << 26)
// 32-bit RGBE textures filter well enough here; 64-bit ones gain nothing.
#define GFXF_RGBE8ENOUGH       (1UL << 27)

// The size of one element of a usage type in bytes (0 for GFX_UNDEFINED).
INDEX gfxUsageSize(GfxUsageType gut);
// A vertex layout as the devices keep it: the usage type of each stream in
// four bits, stream 0 lowest; GFX_UNDEFINED leaves a stream out. At most 16
// elements, one per stream from stream 0.
UQUAD gfxMakeVertexLayout(const GfxUsageType *agutElements, INDEX ctElements);
// The streams a layout uses.
INDEX gfxCountVertexLayoutElements(UQUAD uqLayout);
