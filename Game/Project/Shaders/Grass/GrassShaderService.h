#pragma once
// The service "GrassShader" of the group "Group.Shaders": declares the
// grass shader's programs on the GL device (each compiles on first use) and
// deletes them when the device goes.

// Declares the vertex programs (plain, fast shadows, depth) and a pixel
// program per valid light variation code and without dynamic lights, from
// "BrovikJorr3/Project/Shaders/GrassShader.vsh" and ".psh"; an unreadable
// text is logged as an error and leaves the rest undeclared.
void svcStartGrassShader(void);
// Deletes every declared program and empties the slots.
void svcStopGrassShader(void);
