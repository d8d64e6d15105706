#pragma once
// The sample content's menu palette: the colours of the menus (green texts
// on dark blue-grey panels, as the HUD), the font sizes and the painted
// pictures of the frame and the widgets (SampleMenuArt.h) and the
// controller's pictures and the map widgets' line of the built-in palette's
// files (SampleMenuPaletteFiles.h), all in one file stored where the menus
// look for their palette.
//
//   CResourceFile *prf = smpNewMenuPaletteFile();   // default: the palette
//   ... save it ...; obDeleteObject(prf);

class CResourceFile;

// A new file, named as the palette's stored file, holding the palette as its
// default resource and every picture it refers to.
CResourceFile *smpNewMenuPaletteFile(void);
