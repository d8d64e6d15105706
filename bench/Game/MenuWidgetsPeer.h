#pragma once
// Dear ImGui (Debian's libimgui-dev, with its OpenGL 3 renderer) building
// and drawing the rows of bench/Game/MenuWidgetsScene.h into a 1280 x 720
// framebuffer of its own, in the GL context that is current. Only the
// benchmark's peer: nothing else uses it.

// Makes the context, the renderer's objects and the framebuffer; false
// when the renderer could not start.
bool benchImGuiMenuStart(void);
// One frame with the lists' first rows at the frame's place: cleared,
// built, drawn and finished. Returns the triangles drawn.
long benchImGuiMenuFrame(int iFrame);
// Deletes what the start made.
void benchImGuiMenuEnd(void);
