#pragma once
// The sample content's files of the built-in menu palette
// (menGetBuiltInPaletteFile): each member's picture or preset, painted by
// the writer, as the default resource of a file of that name. The pictures
// the palette file holds too (the frame, the widgets, the logo) are the same
// ones (SampleMenuArt.h); the others are the scroll bar's arrows, the
// assistant's dotted grid and clouds, the activity indicator, the
// controller and its four stick layouts, the map widgets' line and the
// dialog frame. The background dimming darkens and greys the level behind a
// menu; the menu's default post-processing changes nothing. Made the same on
// every run.
//
//   CResourceFile *prf = smpNewBuiltInPaletteFile(12);   // the controller
//   ... save it ...; obDeleteObject(prf);

#include "Engine/Base/Types.h"

class CResource;
class CResourceFile;

// The resource of the built-in palette's file iFile (the fill order), made
// with its parts into the file; null for an index outside the list.
CResource *smpNewBuiltInPaletteResource(CResourceFile *prf, INDEX iFile);
// A new file named as the built-in palette's file iFile, holding that
// resource as its default; null for an index outside the list.
CResourceFile *smpNewBuiltInPaletteFile(INDEX iFile);
