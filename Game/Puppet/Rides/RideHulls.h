#pragma once
// A rider whose mechanism's root has no joint hangs its root hull from the
// ride's part. Each mechanism deletes the hulls below its own aspects, so
// such a hull goes back to its rider's root before either mechanism is
// cleared: neither deletes the other's hull nor keeps a freed one.

class CHull;
class CMechanism;

// The main hull of the mechanism's root part: the part's own hull, else the
// first hull below the root body; null without either.
CHull *rideRootHull(const CMechanism &mch);
// Hulls of other mechanisms hanging below this one's parts go back to
// their own mechanisms' roots.
void rideReturnForeignHulls(CMechanism &mchHost);
// This rider's root hull, hung from the mechanism it is attached to, comes
// back under its own root.
void rideReturnOwnHull(CMechanism &mchRider);
