#pragma once
// The service "VegetationShader" of the group "Group.Shaders": declares the
// vegetation shader's programs on the GL device (each compiles on first use)
// and deletes them when the device goes.

// Deletes the programs held, then declares the render, bake and depth
// programs from "BrovikJorr3/Project/Shaders/VegetationShader.vsh" and
// ".psh"; an unreadable text is logged as an error and leaves the rest
// undeclared.
void svcStartVegetationShader(void);
// Deletes every declared program and empties the slots.
void svcStopVegetationShader(void);
