#pragma once
// The GPU programs of the simple shader: one vertex and one pixel program per
// layout (position; with colour; with texture; with texture and colour), in
// the GLSL of the hardware device's prelude.

class CGfxDevice;

// Makes the eight programs on the device (gfu_aiSimpleVertexPrograms and
// gfu_aiSimplePixelPrograms); a program that does not compile stays 0.
void shaCreateSimplePrograms(CGfxDevice *pgd);
// Deletes them.
void shaDeleteSimplePrograms(CGfxDevice *pgd);
