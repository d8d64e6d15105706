#pragma once
// Dear ImGui (Debian's libimgui-dev, with its OpenGL 3 renderer) drawing
// the credits of bench/Game/Menus/CreditsScrollScene.h into a 1280 x 720
// framebuffer of its own, in the GL context that is current: the lines in
// a child window of the credits' box, scrolled by the roll, its list
// clipper giving the lines in view, each centred, its 16-pixel font scaled
// to the credits' line height so both sides draw text of one size. Only
// the benchmark's peer: nothing else uses it.

// False when the renderer could not start.
bool benchImGuiCreditsStart(void);
// One frame of the roll: cleared, built, drawn and finished. Returns the
// triangles drawn.
long benchImGuiCreditsFrame(int iFrame);
void benchImGuiCreditsEnd(void);
