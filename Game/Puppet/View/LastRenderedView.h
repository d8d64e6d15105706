#pragma once
// The placement the last puppet view was rendered from: the sound listener
// hears from there, and a broken view placement falls back to it.

#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

const QuatVect &pupGetLastRenderedView(void);
void pupSetLastRenderedView(const QuatVect &qv);
// The placement to render from and its view matrix: the given one when it
// and its matrix are finite (it becomes the last rendered view), else the
// last rendered view, with an error in the log.
QuatVect pupCheckViewPlacement(const QuatVect &qvView, Matrix34f &mView);
