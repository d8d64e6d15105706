#pragma once
// The six face textures of a cube named by convention from one
// of them: the base name ends in a face letter (N, W, S, E, C, F) or in a
// digit that counts the faces north, east, south, west, ceiling, floor from
// 0 or from 1. The faces lie in the same folder with the same extension.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"

class CTexture;

// The face names of the set that strName belongs to; all stay empty when
// its last character names no face, or, for a digit, when neither the file
// of "0" nor that of "1" is there. Only content paths are looked up.
void GetCubeFaceFileNames(const CString &strName, CString &strNorth, CString &strEast, CString &strSouth,
                          CString &strWest, CString &strCeiling, CString &strFloor);
// The texture of the file; none, silently, for an empty name, a name that is
// no content path or a file that is not there; a failing load is logged.
Ptr<CTexture> LoadCubeFaceTexture(const CString &strName);
