#pragma once
// Keeping an animated mechanism in step with its model's pose. Each entity
// step, before the physics step: every part is driven toward the bone of its
// name (the renderable itself where there is none). Kinematic bodies get the
// velocities that take them there in one simulation step, jointed parts get
// the animated placement as their joint's target, and parts that have only a
// hull are placed there directly.

class CMechanism;

// Nothing for a mechanism without parts or motion handler. Without a running
// simulation (a time step of 0) kinematic parts get no velocities; joint
// targets and direct placements still apply.
void phyMatchPhysicsToAnim(CMechanism *pmch);
