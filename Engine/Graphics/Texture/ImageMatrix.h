#pragma once
// How a texture is cut into a 3 x 3 grid for frames and panels of any size:
// corners kept, edges and centre stretched. Four horizontal and four
// vertical lines in texture pixels; menus and the HUD draw with them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Files/Resources/Resource.h"

class CDrawPort;
class CTexture;

class CImageMatrix : public CResource {
public:
  Ptr<CTexture> wim_ptexTexture;
  SLONG wim_slHSize = 0;      // width in pixels the lines refer to
  SLONG wim_slVSize = 0;      // height in pixels the lines refer to
  SLONG wim_slHLine1 = 0, wim_slHLine2 = 0, wim_slHLine3 = 0, wim_slHLine4 = 0;  // rows, top to bottom
  SLONG wim_slVLine1 = 0, wim_slVLine2 = 0, wim_slVLine3 = 0, wim_slVLine4 = 0;  // columns, left to right

  CImageMatrix() = default;
  explicit CImageMatrix(CTexture *ptx);
  CDataType *mdGetDataType(void) const override;
  // Takes the texture; the whole of it becomes the centre cell with empty
  // borders (size 0 and all lines 0 for null).
  void SetTexture(CTexture *ptx);
  // Draws the nine cells over the screen rectangle in one colour, top row
  // first, each row from the left. The borders keep their texel size; a
  // rectangle narrower (lower) than both borders pushes the right (bottom)
  // one outward. Nothing without a texture or with sizes that are not
  // positive; an empty cell is left out.
  void Render(const Box2f &boxScreen, COLOR col) const;
  // Draws the matrix over the whole draw port in the colour, with the port
  // made current for the while. A replaced texture is followed to its
  // successor first (the matrix keeps it); nothing without a texture.
  void RenderToDrawPort(CDrawPort *pdp, COLOR col);
};

// A new image matrix of the texture in the file (a proxy resolved) into the
// out pointer.
void imgCreateImageMatrix(Ptr<CImageMatrix> &pimOut, const CString &strTextureFile);
