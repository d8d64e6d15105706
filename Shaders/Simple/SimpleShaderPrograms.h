#pragma once
// The GPU programs of the simple shader of immediate drawing, made from
// "Engine/Graphics/Shader/SimpleShaders.sh": the pair "simpleVS" and
// "simplePS" that every layout draws with (its pixel program replaced by
// "simpleRGBEPS" where the texture is RGBE, "simpleTexturedPS" where it is
// not, or "simpleFlatPS" where there is none), and the naked pair that
// places positions and paints them white.

class CGfxDevice;

// The programs are made by gfuLoadSimpleShaders (SimpleDrawing.h) into
// gfu_aiSimpleVertexPrograms and gfu_aiSimplePixelPrograms; programs already
// made are kept, and one that does not compile stays 0. This deletes them.
void shaDeleteSimplePrograms(CGfxDevice *pgd);

// Start and stop of the service "SimpleShaders": the programs made and
// released with the shader group, so a shader reload reads them afresh.
void svcStartSimpleShaders(void);
void svcStopSimpleShaders(void);
