#pragma once
// The colliders the engine brings for its own hull kinds (primitives against
// primitives, models, fluids, force fields, winds and dummies), registered
// once per run by the start of the service "BuiltinColliders". Collision
// detection registers nothing itself: without the service no pair of those
// kinds has a collider.

// The service's start: the built-in colliders, once; a later start does
// nothing until the registry is cleared.
void svcStartBuiltinColliders(void);
// Lets the next start register again (the registry was cleared).
void phyForgetBuiltinColliders(void);
