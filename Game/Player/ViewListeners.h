#pragma once
// The local player hears the world from where it views: every rendered
// frame without a camera the player's puppet adds itself as a listener of
// the current world's sound sync list, as the listener's owner, so that the
// sounds local to it are heard. A camera's render registers its own
// listener.

class CPlayerPuppetEntity;
class CCameraEntity;

// Adds the frame's listener; nothing with a camera, without a world's list
// or without a puppet.
void plrAddViewListener(CPlayerPuppetEntity *ppup, CCameraEntity *pcam);
