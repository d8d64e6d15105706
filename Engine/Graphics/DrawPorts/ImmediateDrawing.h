#pragma once
// Small immediate drawings with the simple shader: boxes, ring sectors and
// placed debug shapes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Vector.h"

struct SGfuShape;
class CTexture;

// A box's faces in the fill colour and its 12 edges in the line colour; a
// colour of 0 skips that part.
void gfuDrawBox(const Box3f &box, COLOR colFill, COLOR colLine);
// A ring sector between two radii and two angles, raised by a height along
// the cross product of the axes; drawn white when the start angle is greater
// than the end angle.
void gfuDrawPieSlice(const Vector3f &vOrigin, const Vector3f &vAxisA, const Vector3f &vAxisB, FLOAT fRadius1,
                     FLOAT fRadius2, FLOAT fStartAngle, FLOAT fEndAngle, FLOAT fHeight, COLOR col);
// Debug shapes with a placement, drawn only when the fill colour is opaque.
void gfuDrawPlacedBox(const SGfuShape &sh);
void gfuDrawPlacedRectangle(const SGfuShape &sh);

// A strip of the given width along the 2D segment from start to end, the
// texel span of the texture (its u running along the segment, its v across
// it; in texture coordinates 0 .. 1, mapped through the texture's UV
// mapping) stretched over it, tinted with the colour, blended translucent.
// Without a texture (or one not on the device) the strip is plain colour.
void gfxDrawTexturedStrip(CTexture *ptex, const Vector2f &vStart, const Vector2f &vEnd, FLOAT fWidth,
                          const Box2f &boxTexels, COLOR col);
// One quad of four corners with a colour each (four floats), the texture
// (null: what sampler 0 holds) read without sRGB decoding over it: its
// coordinate box (u, v and w from min to max) mapped through the texture's
// UV mapping, the corners getting (umin, vmin, wmin), (umin, vmax, wmax),
// (umax, vmax, wmin) and (umax, vmin, wmax). The blending is the caller's.
void gfuDrawTexturedQuad(CTexture *ptex, const Vector3f (&av)[4], const Box3f &boxTex, const Color4f (&acol)[4]);
// One quad of four corners with their texture coordinates and colours, over
// whatever sampler 0 holds; the blending is the caller's.
void gfuDrawQuadVertices(const Vector3f (&av)[4], const Vector3f (&avTex)[4], const COLOR (&acol)[4]);
// One textured 2D quad: the texture (null: what sampler 0 holds) over the
// four corners, its coordinate box (u, v and w from min to max) mapped
// through the texture's UV mapping, a colour per corner. The corners get
// (umin, vmin), (umin, vmax), (umax, vmax), (umax, vmin).
void gfxDrawQuad(CTexture *ptex, const Vector3f (&av)[4], const Box3f &boxTex, const COLOR (&acol)[4]);
// The screen pixels one unit of the current drawing's x and y covers on the
// current draw port (the drawing's transform with the port's size): the
// screen vectors of a step along x and along y. FALSE for a transform that
// is not affine (a perspective) or without a port.
BOOL gfxGetPixelAxes(Vector2f &vX, Vector2f &vY);
// While set, the textured 2D quads below sample without anisotropic
// filtering: for drawing whose textures are never minified (the HUD's, at
// about their texel size), where it changes nothing and costs a software
// renderer many samples a pixel; a draw whose quads show no texel smaller
// than a pixel reads the texture's top level alone (shaSetTopLevelTexture).
// Returns the setting it replaces.
BOOL gfxSetFlatSampling(BOOL bFlat);
// Whether drawing the quad with the texture now (corners and coordinate box
// as gfxDrawQuad takes them) would leave every pixel as it is: under flat
// sampling, with blending that keeps the target where a texel is fully
// transparent and no depth written, the quad shows no texel smaller than a
// pixel (only the top level is read) and the texture knows every texel its
// filtering reads there to be clear (CTexture::IsClearIn). Such a quad
// need not be drawn.
BOOL gfxQuadChangesNoPixel(CTexture *ptex, const Vector3f (&av)[4], const Box3f &boxTex);
// The texture repeated over the rectangle, one texel a unit from its top
// left corner (the coordinates running past 1 as the texture repeats), in
// one colour. Where gfxQuadChangesNoPixel's rules let clear texels change
// no pixel and the texture knows its ink, only the part of each repeat
// that its ink can reach is drawn (a dot grid: a few texels a repeat).
void gfxDrawRepeatedTexture(CTexture *ptex, const Box2f &box, COLOR col);
// Quads of one texture (null: what sampler 0 holds) in one draw, in their
// order: for each four corners, its coordinate box mapped as gfxDrawQuad
// maps it and its corners' four colours. Drawn as so many gfxDrawQuad calls
// would draw them.
void gfxDrawQuads(CTexture *ptex, INDEX ctQuads, const Vector3f *av, const Box3f *aboxTex, const COLOR *acol);
// A quad of the size (signed: a negative size mirrors the image on that
// axis in place) turned by the angle (radians) in the x-y plane about its
// centre, the texture (null: what sampler 0 holds) over it through the
// texture's UV mapping, one colour.
void gfxDrawTexturedQuad(CTexture *ptex, const Vector2f &vCentre, FLOAT fWidth, FLOAT fHeight, FLOAT fAngle,
                         COLOR col);
