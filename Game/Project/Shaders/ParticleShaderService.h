#pragma once
// The service "ParticleShader" of the group "Group.Shaders": declares the
// particle shader's soft and sharp programs on the GL device and deletes
// them when the device goes.

// Deletes the programs it holds, then declares them again from
// "BrovikJorr3/Project/Shaders/ParticleShader.vsh" and ".psh"; an unreadable
// text is logged as an error and leaves the programs after it empty.
void svcStartParticleShader(void);
void svcStopParticleShader(void);
