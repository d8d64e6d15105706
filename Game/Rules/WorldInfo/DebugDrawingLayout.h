#pragma once
// Where the rules' debug views go on the draw port: the text box at the
// top right and the hostility graph at the bottom right.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CPuppetEntity;

// The text box for a text of that size on a draw port of that width: as
// wide as the text rounded up to the next multiple of 32 (a whole multiple
// gets 32 more), its left edge 4 pixels from the right border but never
// left of 4.
struct SDebugTextBox {
  FLOAT dtb_fWidth;
  FLOAT dtb_fLeft;
  FLOAT dtb_fRight;
  FLOAT dtb_fBottom;
};
SDebugTextBox wieDebugTextBox(const Vector2f &vTextSize, PIX pixPortWidth);

// The hostility graph's top value for a war measure: the measure's tens
// rounded down, plus 10 (23 gives 30, 0 gives 10).
INDEX wieHostilityGraphMax(INDEX iWarMeasure);
// The graph's height of a sample in pixels from the bottom of a port of
// that height, on the pixel centre.
FLOAT wieHostilityGraphY(INDEX iValue, FLOAT fScale, PIX pixPortHeight);

// The view cone of a character that looks for a foe: its brain has a foe
// manager without a foe, and it can see. As long as the brain's range (at
// most 10000), as wide as its field of view, in the colour of its side at
// a quarter opacity. False when no cone is drawn.
struct SCharacterFOVCone {
  QuatVect fc_qvView;
  FLOAT fc_fLength;
  FLOAT fc_fRadius;
  COLOR fc_col;
};
BOOL wieGetCharacterFOVCone(CPuppetEntity *penPuppet, SCharacterFOVCone &fc);
