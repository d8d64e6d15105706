#pragma once
// The simple shader and the small 2D drawing calls built on it: quads, lines,
// rectangles and flat shapes, drawn immediately with the current device from
// vertices in memory.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CDrawPort;

// Layouts of the simple shader, GFU_SIMPSHAD_MIN to GFU_SIMPSHAD_MAX.
enum GfuSimpleShader : INDEX {
  GFU_SHD_POS = 0,
  GFU_SHD_POS_COL = 1,
  GFU_SHD_POS_TEX = 2,
  GFU_SHD_POS_TEX_COL = 3,
  GFU_SIMPSHAD_MIN = GFU_SHD_POS,
  GFU_SIMPSHAD_MAX = GFU_SHD_POS_TEX_COL,
};
// Its streams.
enum GfuSimpleShaderInput : INDEX {
  GFU_SSI_POS = 0,
  GFU_SSI_NOR = 1,
  GFU_SSI_TEX = 2,
  GFU_SSI_COL = 3,
};

// The GPU programs of the simple shader (0 while none are made): the simple
// pair, whose pixel program decodes RGBE textures; the naked pair; and three
// pixel programs for the simple vertex program (their vertex entries hold
// the simple one): textured without RGBE, flat for the layouts without
// texture, and RGBE alone (a software rasterizer runs the plain texture read
// of the simple one on every pixel too).
enum GfuSimpleProgram : INDEX {
  GFU_PRG_SIMPLE = 0,
  GFU_PRG_NAKED = 1,
  GFU_PRG_TEXTURED = 2,
  GFU_PRG_FLAT = 3,
  GFU_PRG_RGBE = 4,
  GFU_PRG_COUNT = 5,
};
extern INDEX gfu_aiSimpleVertexPrograms[GFU_PRG_COUNT];
extern INDEX gfu_aiSimplePixelPrograms[GFU_PRG_COUNT];
// The state the software device's pixel routine reads.
extern GfuSimpleShader gfu_gssCurrentLayout;
extern COLOR gfu_colCurrent;

// Makes the programs from "Engine/Graphics/Shader/SimpleShaders.sh" on
// the GL device (nothing on the others, which draw with their own routine);
// a source that cannot be read is logged as an error and leaves them 0.
void gfuLoadSimpleShaders(void);
// Binds the simple shader for the layout: vertex registers 0-3 the
// object-to-clip matrix, 4 the output gamma and exposure, boolean 0 whether
// colours come from the colour stream (layouts 1 and 3). Layouts 0 and 1
// bind the default texture to sampler 0; 2 and 3 keep the texture bound
// there, unpacked from RGBE by the program when its format is RGBE (pixel
// register 0). Bind the texture first. A value outside the layouts trips the
// code guard and draws positions only.
void gfuSetSimpleShader(GfuSimpleShader gss);
// The state key (CRenCmd::rc_ulStateKey) of a command that draws with the
// simple shader's layouts without texture only (0 and 1): they bind the same
// programs and the default texture, whatever their colours.
ULONG gfuUntexturedSimpleStateKey(void);
// The colour constant (vertex register 5, channels / 255).
void gfuSetSimpleColor(COLOR col);
// The colour constant from four floats (red, green, blue, alpha), which may
// pass 1 (over-bright sprites on high-precision canvases).
void gfuSetSimpleColor4f(const FLOAT (&afColor)[4]);
// Binds the device's 32-texel stipple texture (point sampled, repeating) to
// sampler 0, refilled from the pattern only when the pattern changed: texel i
// opaque white where bit 31 - i is set, transparent black elsewhere.
void gfuSetLineStipple(ULONG ulPattern);
// Uploads of the stipple texture so far.
INDEX gfuGetStippleUploadCount(void);

// Solid lines and outlines take the pattern -1.
#define GFU_STIPPLE_SOLID 0xFFFFFFFFUL

// A quad over the box with a colour per corner: (x0, y0), (x1, y0), (x0, y1)
// and (x1, y1). The corners at x0 lie at z0 and those at x1 at z1.
void gfuDrawSimpleQuad(const Box3f &box, COLOR col00, COLOR col10, COLOR col01, COLOR col11);
// A quad of four corners in drawing order, each with its colour (a shape
// that is no rectangle: a slanted bar, a wedge).
void gfuDrawSimpleQuad(const Vector3f (&av)[4], const COLOR (&acol)[4]);
// A 2D rectangle filled in one colour (gfuDrawSimpleQuad at z 0).
void gfuDrawFilledRectangle(const Box2f &box, COLOR col);
// One line; a pattern other than -1 stipples it with one pattern bit per
// pixel along its longer axis.
void gfuDrawLine(const Vector3f &v0, const Vector3f &v1, COLOR col, ULONG ulPattern);
// Solid lines in one draw: each two positions make a line, each position
// with its colour. Nothing for fewer than two positions.
void gfuDrawLineList(const Vector3f *av, const COLOR *acol, INDEX ctVertices);
// The outline of the box as one strip of four segments, (x0, y0, z0),
// (x1, y0, z0), (x1, y1, z1), (x0, y1, z1) and back; stippled as lines are.
void gfxDrawRectangle(const Box3f &box, COLOR col, ULONG ulPattern);
// One point of the size in pixels; nothing at 0.0001 or below.
void gfxDrawThickLine(const Vector3f &v, COLOR col, FLOAT fSize);

// A solid line from A to B with an arrow head at B whose half width and
// length are pixels of the current view. The head is left out when B lies
// behind the near plane or A and B (almost) meet.
void gfuDrawArrow(const Vector3f &vA, const Vector3f &vB, FLOAT fHeadWidth, FLOAT fHeadLength, COLOR col);

// The render states of editor gizmos: depth written and tested, blending
// and alpha testing off (in this order; the last call with 0).
void gfuSetGizmoRenderStates(void);
// One filled triangle in the colour: one immediate draw of three positions
// with the simple shader. With bDoubleSided face culling is off for the draw
// and restored after it.
void gfuDrawTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, COLOR col, BOOL bDoubleSided);
// The viewer's position and its up (Y) axis in world space, as the
// device's current view placement gives them.
Vector3f gfuGetViewerPosition(void);
Vector3f gfuGetViewerUpAxis(void);

// A debug shape with a placement: a flat rectangle of size x by y in its
// local XY plane, or a box of the three sizes, centred at the position.
struct SGfuShape {
  Quaternion sh_qRotation;
  Vector3f sh_vPosition;
  Vector3f sh_vSize;
  COLOR sh_colFill;
  COLOR sh_colLine;
};
// Draws the flat rectangle (4 positions, 6 indices) in the colour.
void gfuDrawRectangleShape(const SGfuShape &sh, COLOR col, INDEX iFlag);

// Drawing into a draw port for a scope: gfxBeginDrawingToDrawPort pushes the
// draw port and the scope's end pops it (gfxPopViewTransform with the
// scope's hint). Flag bits: GFX_DRAW_2D also sets the 2D projection over the
// draw port; GFX_DRAW_PUSHHINT travels with the push, GFX_DRAW_POPHINT with
// the pop (the devices ignore both hints).
#define GFX_DRAW_2D 1
#define GFX_DRAW_PUSHHINT 2
#define GFX_DRAW_POPHINT 4
class CDrawPortScope {
public:
  ULONG dps_ulHint = 0;
  BOOL dps_bPushed = FALSE;
  CDrawPortScope() = default;
  CDrawPortScope(const CDrawPortScope &) = delete;
  CDrawPortScope &operator=(const CDrawPortScope &) = delete;
  ~CDrawPortScope();
};
typedef CDrawPortScope CDrawingScope;
void gfxBeginDrawingToDrawPort(CDrawPortScope &dps, CDrawPort *pdp, ULONG ulFlags);
// The same in 2D over a 640 x 480 screen stretched across the draw port, for
// layouts made for that screen whatever the port's size.
void gfxBeginDrawing640x480(CDrawPortScope &dps, CDrawPort *pdp);
