#pragma once
// The help box beside the in-game console's choice popup: the help of the
// selected choice's console variable or function (a secret variable never
// shows its value), wrapped to the box, near the selected row and kept
// inside the view.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CConsoleChoicePopup;

// The box that would be drawn for a popup whose rows start at y, fRowHeight
// apart: its top, its height and its wrapped text; FALSE when nothing is
// drawn (popup closed, nothing selected, no help for the name).
BOOL conLayoutHelpBox(const CConsoleChoicePopup &ccp, FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT fRowHeight,
                      FLOAT &fTop, FLOAT &fHeight, CString &strText);
// Draws it: a dark box w wide whose left edge is x, a grey frame and the text
// inset by 5 pixels.
void conDrawHelpBox(const CConsoleChoicePopup &ccp, FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT fRowHeight);
