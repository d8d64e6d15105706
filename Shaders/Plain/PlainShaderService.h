#pragma once
// The service "PlainShader" of the group "Group.Shaders": declares the
// plain shader's 2 vertex and up to 64 pixel programs on the GL device (each
// compiles on first use) and deletes them when the device goes.

// Declares the programs from "Shaders/PlainShader.vsh" and ".psh"; an
// unreadable text is logged as an error and leaves the rest undeclared.
void svcStartPlainShader(void);
// Deletes every declared program and empties the slots.
void svcStopPlainShader(void);
