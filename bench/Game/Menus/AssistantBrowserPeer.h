#pragma once
// Dear ImGui (Debian's libimgui-dev, with its OpenGL 3 renderer) building
// and drawing the assistant browser of bench/Game/Menus/AssistantBrowserScene.h
// into a 1280 x 720 framebuffer of its own, in the GL context that is
// current: the tabs, the scrolled message rows, the title and the wrapped
// text in their framed panels over the two turned cloud quads. Only the
// benchmark's peer: nothing else uses it.

// False when the renderer could not start.
bool benchImGuiBrowserStart(void);
// The frame's browser: cleared, built, drawn and finished. Returns the
// triangles drawn.
long benchImGuiBrowserFrame(int iFrame);
void benchImGuiBrowserEnd(void);
