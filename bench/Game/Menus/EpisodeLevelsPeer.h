#pragma once
// Dear ImGui (Debian's libimgui-dev, with its OpenGL 3 renderer) building
// and drawing the episode-levels screen of bench/Game/Menus/EpisodeLevelsScene.h
// into a 1280 x 720 framebuffer of its own, in the GL context that is
// current: 200 selectable rows in a scrolled child window and a text
// panel. Only the benchmark's peer: nothing else uses it.

// False when the renderer could not start.
bool benchImGuiLevelsStart(void);
// One frame with the frame's row focused: cleared, built, drawn and
// finished. Returns the triangles drawn.
long benchImGuiLevelsFrame(int iFrame);
void benchImGuiLevelsEnd(void);
