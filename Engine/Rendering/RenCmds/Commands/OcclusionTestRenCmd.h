#pragma once
// Hardware occlusion tests. An object command that may be hidden gets a
// COcclusionTestRenCmd; the test reads the answer of the query issued for
// the same object in the same view on an earlier frame. Enough pixels: the
// object is drawn inside a new query. Too few: only its box is drawn, with
// colour writes off, inside a new query, so the next frame knows whether it
// came into view. Queries live in the device's table under a key of the
// view's draw port and the object's key; nothing else lasts across frames.
//
// The answers are read without waiting; an unanswered query counts as
// visible. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"

class CObjRenCmd;

// The kind stored with a query on the device.
#define OQK_HULL          0  // hull query
#define OQK_HULL_CLIPPED  1  // hull query of an object crossing a clip plane
#define OQK_DRAW          2  // query around the real draw
#define OQK_DRAW_CLIPPED  3  // query around the real draw of an object crossing a clip plane

// What the users of a test do this frame.
struct SOcclusionDecision {
  BOOL od_bDraw = TRUE;        // draw the object
  BOOL od_bWrapDraw = FALSE;   // wrap the draw in a query
  BOOL od_bHullQuery = FALSE;  // issue a hull query
};

// Sort keys of the tests: after the depth prepass when there is one, else
// with the translucent stage.
#define RCK_OCCLUSIONTEST_AFTERPREPASS 0x00018001UL
#define RCK_OCCLUSIONTEST              0x00080001UL

class COcclusionTestRenCmd : public CRenCmd {
public:
  CObjRenCmd *otc_porcObject = nullptr;   // the object command tested
  BOOL otc_bOccluded = TRUE;              // the last query saw fewer pixels than the threshold
  SLONG otc_slPixelCount = 0;             // pixels that passed in the last query
  SLONG otc_slQueryKind = 0;              // OQK_... the last query was issued with
  BOOL otc_bAnswerFetched = FALSE;        // the answer has been read this frame
  BOOL otc_bWorthTesting = FALSE;         // result of the screen-size test
  BOOL otc_bSizeTested = FALSE;           // the screen-size test has run this frame
  // The decision when no test is made.
  BOOL otc_bDraw = TRUE;
  BOOL otc_bWrapDraw = FALSE;
  BOOL otc_bHullQuery = FALSE;

  // The hull query, when the decision asks for one.
  void Execute(void) override;

  // What a renderable's AddOcclusionTest does for its object command: no
  // test for a renderable without ASF_OCCLUSION_CULLING or in the debug view
  // modes RSM_WIREFRAME, RSM_OVERDRAW and RSM_NONE. With tests on and a
  // device that has queries, a new test for the view being built, activated,
  // linked both ways and given its sort key (the object command submits it).
  // Otherwise any pending answer under the object's query key is read and
  // dropped, so no stale query survives; null.
  static COcclusionTestRenCmd *AddTo(CObjRenCmd *porc);
  // The key of the object's queries: the view's draw-port CRC XOR the
  // object key.
  static ULONG GetQueryKey(const CObjRenCmd *porc);

  // Draw, wrap the draw in a query, issue a hull query.
  void GetDecision(SOcclusionDecision &od);
  // Fixes this frame's decision: the screen-size test and the earlier
  // answer are not consulted (a group whose members answer for it).
  void FixDecision(BOOL bDraw, BOOL bWrapDraw, BOOL bHullQuery);
  // Begins a device query under the key with the kind the arguments give;
  // TRUE when one was begun.
  BOOL BeginQuery(BOOL bCrossesClipPlane, BOOL bRealDraw);
  // Ends the device's current query.
  void EndQuery(void);
  // The screen-size test, run at most once a frame.
  BOOL IsWorthTesting(void);
  // Reads the earlier query's answer, at most once a frame.
  void GetOcclusionResult(void);
};
