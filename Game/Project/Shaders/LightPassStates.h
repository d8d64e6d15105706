#pragma once
// The states of the additive light passes that follow a lit surface's
// first pass: each further light adds its light onto what the first pass
// drew, exactly where it drew.

// Depth compare equal where the first pass wrote depth, depth writes off,
// (one, one) blending on.
void prjBeginAdditiveLightPasses(void);
