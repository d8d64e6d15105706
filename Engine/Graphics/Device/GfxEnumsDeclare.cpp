// The graphics vocabulary as reflected enumerations, with display texts.

#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"

// Plain tables give each graphics enumerator its number, its identifier and a display text. The
// record array near the end binds each table to its C++ enum type, and the closing block declares
// that array to the reflection system as one group. The numbers are written out as literals, so an
// enumerator renumbered in the enum header has to be renumbered here too. The two tables whose
// values combine as bits are wrapped as flag sets, the others as plain enumerations.
static constexpr SDeclEnumEntry _adeeAPI[] = {
  {0, "GFX_API_NULL", "none"}, {1, "GFX_API_OGL", "OpenGL"}, {2, "GFX_API_D3D", "Direct3D"},
  {3, "GFX_API_SWR", "Software"}, {-2, "GFX_API_DEFAULT", ""}, {-1, "GFX_API_CURRENT", ""},
};
// These numbers are also stored in the one-byte format field of texture records, and
// gfxConvertPixels tests them as a range (1 to 23), so inserting a format in the middle shifts
// what that test accepts.
static constexpr SDeclEnumEntry _adeeColorFormat[] = {
  {0, "GFX_FORMAT_NONE", ""}, {1, "GFX_RGB8", "RGB8"}, {2, "GFX_RGBA8", "RGBA8"}, {3, "GFX_RGBA10", "RGBA10"},
  {4, "GFX_RGB5", "RGB5"}, {5, "GFX_RGBA4", "RGBA4"}, {6, "GFX_RGBA16", "RGBA16"}, {7, "GFX_RGBA16F", "RGBA16F"},
  {8, "GFX_RGBA32F", "RGBA32F"}, {9, "GFX_RGBE8", "RGBE8"}, {10, "GFX_RGBE16", "RGBE16"}, {11, "GFX_RG32F", "RG32F"},
  {12, "GFX_RG16F", "RG16F"}, {13, "GFX_RG16", "RG16"}, {14, "GFX_LA8", "LA8"}, {15, "GFX_R32F", "R32F"},
  {16, "GFX_R16F", "R16F"}, {17, "GFX_L16", "L16"}, {18, "GFX_L8", "L8"}, {19, "GFX_A8", "A8"},
  {20, "GFX_RGBc", "RGBc"}, {21, "GFX_RGBcA", "RGBcA"}, {22, "GFX_RGBAc", "RGBAc"}, {23, "GFX_YUV", "YUV"},
  {24, "GFX_D16", "D16"}, {25, "GFX_D24", "D24"}, {26, "GFX_D24S8", "D24S8"}, {27, "GFX_DMAIN", ""},
  {28, "GFX_YV12", "YV12"},
};
// Blend factors (0 to 7) and blend operations (8 to 12) share one enumeration without overlapping,
// so a value alone tells which of the two it is.
static constexpr SDeclEnumEntry _adeeBlend[] = {
  {0, "GFX_ZERO", "zero"}, {1, "GFX_ONE", "one"}, {2, "GFX_SRC_COLOR", "source color"},
  {3, "GFX_INV_SRC_COLOR", "inverse source color"}, {4, "GFX_DST_COLOR", "destination color"},
  {5, "GFX_INV_DST_COLOR", "inverse destination color"}, {6, "GFX_SRC_ALPHA", "source alpha"},
  {7, "GFX_INV_SRC_ALPHA", "inverse source alpha"}, {8, "GFX_ADD", ""}, {9, "GFX_SUB", ""},
  {10, "GFX_INV_SUB", ""}, {11, "GFX_MIN", ""}, {12, "GFX_MAX", ""},
};
static constexpr SDeclEnumEntry _adeeComp[] = {
  {40, "GFX_NEVER", ""}, {41, "GFX_LESS", "less"}, {42, "GFX_LESS_EQUAL", "less or equal"},
  {43, "GFX_EQUAL", "equal"}, {44, "GFX_NOT_EQUAL", ""}, {45, "GFX_GREATER_EQUAL", ""},
  {46, "GFX_GREATER", ""}, {47, "GFX_ALWAYS", "always"},
};
// Sides, winding orders and the flip request share this one enumeration, so a function taking it
// may accept only some of the values.
static constexpr SDeclEnumEntry _adeePolyFace[] = {
  {0, "GFX_NONE", "none"}, {1, "GFX_FRONT", "front"}, {2, "GFX_BACK", "back"}, {3, "GFX_CW", "clockwise"},
  {4, "GFX_CCW", "counter clockwise"}, {5, "GFX_FLIP", "flip"},
};
static constexpr SDeclEnumEntry _adeePolyMode[] = {{0, "GFX_FILL", "fill"}, {1, "GFX_LINE", "line"}, {2, "GFX_POINT", "point"}};
static constexpr SDeclEnumEntry _adeeMatrixType[] = {
  {0, "GFX_MODELVIEW", "model-view"}, {1, "GFX_MODELVIEWPROJ", "inverse model-view-projection"},
  {2, "GFX_MODEL", "model"}, {3, "GFX_VIEW", "view"}, {4, "GFX_PROJECTION", "projection"},
};
// Zero is not a wrap mode here, yet gfxGetTextureWrapping answers 0 for an invalid handle. The
// values must stay within a byte, as texture records keep them in UBYTE fields.
static constexpr SDeclEnumEntry _adeeTexWrap[] = {
  {80, "GFX_REPEAT", "repeat"}, {81, "GFX_CLAMP", "clamp to edge"}, {82, "GFX_BORDER", "clamp to border"},
};
// The six faces count from 1 because 0 is taken by "no face"; an array of six faces would be
// indexed by the value less one.
static constexpr SDeclEnumEntry _adeeCubeFace[] = {
  {0, "GFX_FACE_NONE", ""}, {1, "GFX_EAST", "east"}, {2, "GFX_WEST", "west"}, {3, "GFX_CEIL", "ceil"},
  {4, "GFX_FLOOR", "floor"}, {5, "GFX_NORTH", "north"}, {6, "GFX_SOUTH", "south"},
};
static constexpr SDeclEnumEntry _adeeBufferType[] = {{0, "GFX_SYSTEM", "system"}, {1, "GFX_STATIC", "static"}, {2, "GFX_DYNAMIC", "dynamic"}};
// The entries are not in numeric order: the HALF types (14 and 15) stand before GFX_UWORD (12) and
// GFX_ULONG (13). An entry's position therefore must not be taken for its value.
static constexpr SDeclEnumEntry _adeeUsage[] = {
  {0, "GFX_UNDEFINED", ""}, {1, "GFX_COLOR", "COLOR"}, {2, "GFX_UBYTE4N", "UBYTE4N"}, {3, "GFX_UBYTE4", "UBYTE4"},
  {4, "GFX_SWORD2N", "SWORD2N"}, {5, "GFX_SWORD4N", "SWORD4N"}, {6, "GFX_FLOAT4x3", "FLOAT4x3"},
  {7, "GFX_FLOAT4x4", "FLOAT4x4"}, {8, "GFX_FLOAT", "FLOAT"}, {9, "GFX_FLOAT2", "FLOAT2"}, {10, "GFX_FLOAT3", "FLOAT3"},
  {11, "GFX_FLOAT4", "FLOAT4"}, {14, "GFX_HALF2", "HALF2"}, {15, "GFX_HALF4", "HALF4"}, {12, "GFX_UWORD", "UWORD"},
  {13, "GFX_ULONG", "ULONG"},
};
// Single bits that can be combined: reading and writing together is 1 | 2 = 3, which has no entry
// of its own. That is why this table is declared as a flag set.
static constexpr SDeclEnumEntry _adeeAccess[] = {{1, "GFX_READ", ""}, {2, "GFX_WRITE", ""}, {4, "GFX_SAFEWRITE", ""}};
static constexpr SDeclEnumEntry _adeePrimitive[] = {
  {0, "GFX_POINTS", "points"}, {1, "GFX_LINES", "lines"}, {2, "GFX_LINESTRIP", "line strip"},
  {3, "GFX_TRIANGLES", "triangles"}, {4, "GFX_TRISTRIP", "triangle strip"}, {5, "GFX_TRIFAN", "triangle fan"},
  {6, "GFX_QUADS", "quads"},
};
// A program record keeps this number as its kind and treats 0 as a free record, so GFX_PROG_NONE
// must stay 0.
static constexpr SDeclEnumEntry _adeeProgram[] = {
  {0, "GFX_PROG_NONE", ""}, {1, "GFX_VERTEX_PROG", ""}, {2, "GFX_GEOMETRY_PROG", ""}, {3, "GFX_PIXEL_PROG", ""},
};
static constexpr SDeclEnumEntry _adeeStatus[] = {
  {0, "GFX_DEPTH_WRITE", ""}, {1, "GFX_DEPTH_TEST", ""}, {2, "GFX_ALPHA_TEST", ""}, {3, "GFX_ALPHA_BLEND", ""},
  {4, "GFX_CLIP_PLANE_TEST", ""}, {5, "GFX_BLEND_FUNC", ""}, {6, "GFX_DEPTH_FUNC", ""}, {7, "GFX_ALPHA_FUNC", ""},
  {8, "GFX_ALPHA_REF", ""}, {9, "GFX_COLOR_WRITE", ""}, {10, "GFX_COLOR_MASK", ""}, {11, "GFX_CULL_FACE", ""},
  {12, "GFX_FRONT_FACE", ""}, {13, "GFX_CLIP_PLANE", ""}, {14, "GFX_POLYGON_MODE", ""}, {15, "GFX_POLYGON_OFFSET", ""},
  {16, "GFX_DEPTH_RANGE", ""}, {17, "GFX_POINT_SIZE", ""}, {18, "GFX_LINE_WIDTH", ""},
};
// The first twelve values are composed: 1 if the first part of the name is bilinear, plus 2 if the
// second part is, plus 4 for nearest or 8 for linear in the third part.
// GFX_BILINEAR_BILINEAR_LINEAR is thus 1 + 2 + 8 = 11. The last seven entries are shorter aliases
// that repeat some of these values (11 is also GFX_TRILINEAR) and carry the readable texts, so a
// value can match two entries. New texture records start with 9, GFX_TRILINEAR_SHARP.
static constexpr SDeclEnumEntry _adeeTexFilter[] = {
  {0, "GFX_NEAREST_NEAREST_NONE", ""}, {1, "GFX_BILINEAR_NEAREST_NONE", ""}, {2, "GFX_NEAREST_BILINEAR_NONE", ""},
  {3, "GFX_BILINEAR_BILINEAR_NONE", ""}, {4, "GFX_NEAREST_NEAREST_NEAREST", ""}, {5, "GFX_BILINEAR_NEAREST_NEAREST", ""},
  {6, "GFX_NEAREST_BILINEAR_NEAREST", ""}, {7, "GFX_BILINEAR_BILINEAR_NEAREST", ""}, {8, "GFX_NEAREST_NEAREST_LINEAR", ""},
  {9, "GFX_BILINEAR_NEAREST_LINEAR", ""}, {10, "GFX_NEAREST_BILINEAR_LINEAR", ""}, {11, "GFX_BILINEAR_BILINEAR_LINEAR", ""},
  {0, "GFX_NEAREST", "Point-sampling"}, {3, "GFX_BILINEAR", "Bilinear"}, {4, "GFX_NEAREST_NEAREST", "Mipmap point-sampling"},
  {7, "GFX_BILINEAR_MIPMAP", "Mipmap bilinear"}, {8, "GFX_NEAREST_LINEAR", "Linear mipmap point-sampling"},
  {11, "GFX_TRILINEAR", "Trilinear"}, {9, "GFX_TRILINEAR_SHARP", "Sharpen trilinear"},
};
// Colour, depth and stencil are single bits; the last two entries are ready-made unions, 2 | 4 = 6
// and 1 | 2 | 4 = 7. A new buffer bit would have to be added to GFX_ALL_BUFFERS as well.
static constexpr SDeclEnumEntry _adeeTarget[] = {
  {1, "GFX_COLOR_BUFFER", ""}, {2, "GFX_DEPTH_BUFFER", ""}, {4, "GFX_STENCIL_BUFFER", ""},
  {6, "GFX_DEPTH_STENCIL", ""}, {7, "GFX_ALL_BUFFERS", ""},
};
// 501 appears twice, since GFU_BT_TRANSLUCENT and GFU_BT_BLEND are two names for one value. Code
// that goes from number to name cannot tell them apart.
static constexpr SDeclEnumEntry _adeeBlendType[] = {
  {500, "GFU_BT_OPAQUE", ""}, {501, "GFU_BT_TRANSLUCENT", ""}, {501, "GFU_BT_BLEND", ""}, {502, "GFU_BT_SHADE", ""},
  {503, "GFU_BT_ADD", ""}, {504, "GFU_BT_ADDALPHA", ""}, {505, "GFU_BT_MULTIPLY", ""}, {506, "GFU_BT_INVMULTIPLY", ""},
  {507, "GFU_BT_PREMULALPHA", ""},
};
static constexpr SDeclEnumEntry _adeeSimpleShader[] = {
  {0, "GFU_SHD_POS", ""}, {1, "GFU_SHD_POS_COL", ""}, {2, "GFU_SHD_POS_TEX", ""}, {3, "GFU_SHD_POS_TEX_COL", ""},
};
static constexpr SDeclEnumEntry _adeeSimpleShaderInput[] = {
  {0, "GFU_SSI_POS", ""}, {1, "GFU_SSI_NOR", ""}, {2, "GFU_SSI_TEX", ""}, {3, "GFU_SSI_COL", ""},
};

// The template argument ties a table to its enum type and the string gives the reflected name.
// mdFlagSet is used for GfxAccessType and GfxTarget because their values are bits to be combined;
// a new enumeration needs both its table above and a record here.
static constexpr SDeclRecord _adrGfxEnums[] = {
  mdEnum<GfxAPI>("GfxAPI", _adeeAPI),
  mdEnum<GfxColorFormat>("GfxColorFormat", _adeeColorFormat),
  mdEnum<GfxBlend>("GfxBlend", _adeeBlend),
  mdEnum<GfxComp>("GfxComp", _adeeComp),
  mdEnum<GfxPolyFace>("GfxPolyFace", _adeePolyFace),
  mdEnum<GfxPolyMode>("GfxPolyMode", _adeePolyMode),
  mdEnum<GfxMatrixType>("GfxMatrixType", _adeeMatrixType),
  mdEnum<GfxTexWrap>("GfxTexWrap", _adeeTexWrap),
  mdEnum<GfxCubeFace>("GfxCubeFace", _adeeCubeFace),
  mdEnum<GfxBufferType>("GfxBufferType", _adeeBufferType),
  mdEnum<GfxUsageType>("GfxUsageType", _adeeUsage),
  mdFlagSet<GfxAccessType>("GfxAccessType", _adeeAccess),
  mdEnum<GfxPrimitive>("GfxPrimitive", _adeePrimitive),
  mdEnum<GfxProgram>("GfxProgram", _adeeProgram),
  mdEnum<GfxStatus>("GfxStatus", _adeeStatus),
  mdEnum<GfxTexFilter>("GfxTexFilter", _adeeTexFilter),
  mdFlagSet<GfxTarget>("GfxTarget", _adeeTarget),
  mdEnum<GfuBlendType>("GfuBlendType", _adeeBlendType),
  mdEnum<GfuSimpleShader>("GfuSimpleShader", _adeeSimpleShader),
  mdEnum<GfuSimpleShaderInput>("GfuSimpleShaderInput", _adeeSimpleShaderInput),
};
// The record array and the entry tables have static storage, so pointers to them stay valid for
// the whole run of the program.
MD_DECLARE_BLOCK("Engine", "Graphics/GfxEnums", _adrGfxEnums);
