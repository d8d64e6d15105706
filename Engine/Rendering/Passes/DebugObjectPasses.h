#pragma once
// The three debug-object passes of every frame while debugging is allowed:
// an opaque pass with the opaque models, a translucent pass with the
// particle flushing and a text panel in the top right corner of the draw
// port after the scene is finished. The debug objects themselves belong to
// the debugging layer above rendering, which hands the passes what they
// need through a source it registers at start-up.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CFontInstance;

// The debug objects as the passes see them: a list in its order, a display
// filter, a panel line and a drawer per object and pass.
class IDebugObjectSource {
public:
  virtual ~IDebugObjectSource() = default;
  virtual BOOL IsDebuggingAllowed(void) const = 0;
  virtual INDEX Count(void) const = 0;
  virtual BOOL IsShown(INDEX iObject) const = 0;
  virtual CString GetPanelLine(INDEX iObject) const = 0;
  // Draws the object's panel line at (x, y); the size it took.
  virtual Vector2f DrawPanelLine(INDEX iObject, FLOAT fX, FLOAT fY) const = 0;
  virtual void DrawOpaque(INDEX iObject) const = 0;
  virtual void DrawTranslucent(INDEX iObject) const = 0;
  // Drawn by the opaque pass after the objects; nothing by default.
  virtual void DrawOpaqueExtras(void) const {}
  // The debug font, or null to keep the default font.
  virtual CFontInstance *GetDebugFont(void) const = 0;
};
// Registers the source (null: none, and debugging counts as not allowed).
// The caller keeps it alive while it is registered.
void renSetDebugObjectSource(const IDebugObjectSource *pdos);
const IDebugObjectSource *renGetDebugObjectSource(void);

// The passes.
void renDrawDebugObjectsOpaque(void);
void renDrawDebugObjectsTranslucent(void);
void renDrawDebugObjectPanel(void);
// Adds the three callback commands to the frame being prepared, only while
// debugging is allowed.
void renAddDebugObjectPasses(void);

// The panel's rectangle for a text measuring fW x fH in a draw port fWidth
// pixels wide: its width rounded up past a multiple of 32 plus 8, flush with
// the right edge, from 4 pixels below the top.
struct SDebugPanelRect {
  PIX dpr_pixLeft, dpr_pixTop, dpr_pixRight, dpr_pixBottom;
};
SDebugPanelRect renGetDebugPanelRect(FLOAT fTextWidth, FLOAT fTextHeight, FLOAT fDrawPortWidth);
