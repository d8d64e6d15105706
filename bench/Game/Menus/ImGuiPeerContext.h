#pragma once
// The Dear ImGui side of the menu benchmarks (Debian's libimgui-dev, with its
// OpenGL 3 renderer): a context with the default font at 16 pixels, frames
// padded so that one row is the height asked for, the renderer's objects
// and a framebuffer of its own in the GL context that is current. Only the
// benchmarks' peers use it.

// Makes the context, the renderer and the framebuffer; false when the
// renderer or the framebuffer could not start.
bool benchImGuiStart(int iWidth, int iHeight, int iRowPixels);
// Starts a frame of the context (its clock one 60th of a second on).
void benchImGuiNewFrame(void);
// Ends the frame: built, the framebuffer cleared to the colour
// (0xAARRGGBB), drawn and finished. Returns the triangles drawn.
long benchImGuiRenderFrame(unsigned int ulBackground);
// Deletes what the start made.
void benchImGuiEnd(void);
