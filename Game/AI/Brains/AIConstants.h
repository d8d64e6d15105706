/*
 * Defines the switches by which AI and navigation debug output is turned on piece by piece. Each
 * line ties an identifier, which code tests before it produces output, to a readable label. A unit
 * that reports on one of these subjects includes the header and asks whether its category is
 * active.
 */
#pragma once
// Debug categories of artificial intelligence and navigation.

#include "Engine/Core/Startup/StaticRegistration.h"

// CBrainEntity::OnGenericBehaviorFinished tests this one, after dbgIsDebuggingAllowed, before it
// formats the finish time; 12.5 seconds become "(12.50)".
DEBUG_CATEGORY(dbg_idBehaviorStartStop, "Behavior start/stop (log)");
DEBUG_CATEGORY(dbg_idBrainMomentHandling, "Brain AI moment handling");
DEBUG_CATEGORY(dbg_idCharacterMovers, "Character movers");
DEBUG_CATEGORY(dbg_idFoeLinks, "Foe links");
DEBUG_CATEGORY(dbg_idFoeLostAndFound, "Foe lost and found");
DEBUG_CATEGORY(dbg_idFoeManagerLOS, "Foe manager LOS (log)");
DEBUG_CATEGORY(dbg_idGenChaActionSelecting, "GenCha action selecting");
DEBUG_CATEGORY(dbg_idGenChaActionSelectionVisualize, "GenCha action selection (visualize)");
DEBUG_CATEGORY(dbg_idGenChaActionSelectionData, "GenCha action selection data");
DEBUG_CATEGORY(dbg_idGenChaNotHandledActions, "GenCha not handled actions");
DEBUG_CATEGORY(dbg_idGenChaThinkData, "GenCha think data");
DEBUG_CATEGORY(dbg_idHostilityGraph, "Hostility graph");
DEBUG_CATEGORY(dbg_idNavCharacterMovingPath, "Navigation character moving path");
// The mesh has separate categories for static and dynamic triangles, vertices and neighbors, so
// one layer can be switched on without the others.
DEBUG_CATEGORY(dbg_idNavMeshAdjustedPoint, "Navigation mesh - adjusted navigation point");
DEBUG_CATEGORY(dbg_idNavMeshDynamicNeighbors, "Navigation mesh - dynamic neighbors");
DEBUG_CATEGORY(dbg_idNavMeshDynamicTriangles, "Navigation mesh - dynamic triangles");
DEBUG_CATEGORY(dbg_idNavMeshDynamicVertices, "Navigation mesh - dynamic vertices");
DEBUG_CATEGORY(dbg_idNavMeshObstacleIslands, "Navigation mesh - obstacle islands");
DEBUG_CATEGORY(dbg_idNavMeshStaticNeighbors, "Navigation mesh - static neighbors");
DEBUG_CATEGORY(dbg_idNavMeshStaticTriangles, "Navigation mesh - static triangles");
DEBUG_CATEGORY(dbg_idNavMeshStaticVertices, "Navigation mesh - static vertices");
DEBUG_CATEGORY(dbg_idThreatSounds, "Threat sounds");
DEBUG_CATEGORY(dbg_idVQ1EventReceivers, "VQ1 event receivers");
DEBUG_CATEGORY(dbg_idVQ1EventSenders, "VQ1 event senders");
