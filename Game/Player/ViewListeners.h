#pragma once
// The local player hears the world from where it views: every rendered
// frame the viewer (the running camera sequence, else the player's puppet)
// adds itself as a listener of the current world's sound sync list, as the
// listener's owner, so that the sounds local to it are heard.

class CPlayerPuppetEntity;
class CCameraEntity;

// Adds the frame's listener; nothing without a world's list or a viewer.
void plrAddViewListener(CPlayerPuppetEntity *ppup, CCameraEntity *pcam);
