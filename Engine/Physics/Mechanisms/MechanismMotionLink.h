#pragma once
// The motion handler that makes a mechanism's model follow its parts:
// made and added to the renderable when the mechanism is built, removed and
// deleted when it is cleared.

class CMechanism;

// A new handler for the mechanism, started now, added to its renderable's
// model and kept in mch_pmmhMotionHandler.
void phyAddMechanismMotionHandler(CMechanism &mch);
// Removes the mechanism's handler from its renderable and deletes it;
// nothing without one.
void phyRemoveMechanismMotionHandler(CMechanism &mch);
