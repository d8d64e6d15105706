#pragma once
// Render commands: everything the scene renderer draws in a frame is first
// recorded as a small command with a sort key and an Execute operation. The
// commands live in the frame arena, enter a view's list or one of the frame's
// lists, and are destroyed together at the end of the frame.
//
// Creating a command is always: allocate from the frame arena, construct,
// Activate, set the sort key (and the distance), optionally change the list
// kind, Submit. renNewRenCmd does the first two.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include <new>
#include <utility>

class CViewRenCmd;

// Sort keys of the fixed commands (lower runs first within a view). Bits
// 16-23 are the stage, bits 0-15 the order within it; bits 24-31 take no
// part in ordering.
#define RCK_ORDERMASK        0x00FFFFFFUL
#define RCK_BEGINSCENE       0x0000E000UL
#define RCK_CLEARDEPTH       0x00010000UL
#define RCK_DEPTHPREPASS     0x00018000UL
#define RCK_FASTLIGHTS       0x0001A000UL
#define RCK_CLEARCOLOR       0x00020000UL
#define RCK_OPAQUE           0x00030000UL
#define RCK_LATEOPAQUE       0x00034000UL
#define RCK_BACKGROUNDVIEW   0x00060000UL
#define RCK_DOMAINDEBUG      0x00070000UL
#define RCK_BATCHEDPARTICLES 0x00078000UL
#define RCK_TRANSLUCENT      0x00080000UL
#define RCK_DEPTHPREPASS2    0x0008C000UL
#define RCK_LENSFLARES       0x00090000UL
#define RCK_FINISHSCENE      0x000D0000UL
#define RCK_DEBUGTEXTPANEL   0x000E03E8UL

// List kinds (bits 0-23 of the state word): where Submit puts a command.
#define RCL_VIEWMAIN      1UL  // the parent view's main list (sorted, run by the view)
#define RCL_GLOBAL        2UL  // the frame's global list (run last to first)
#define RCL_SHADOWBUFFERS 3UL  // the frame's shadow-buffer list (run first, in order)
#define RCL_NONE          4UL  // no list: the owner executes the command
#define RCL_VIEWSECOND    5UL  // the parent view's second list
#define RCL_VIEWTHIRD     6UL  // the parent view's third list
#define RCS_KINDMASK      0x00FFFFFFUL
#define RCS_SUBMITTED     0x80000000UL

// The distance that sorts a command first within its stage.
#define RC_DISTANCE_FIRST (-3e38f)

class CRenCmd {
public:
  ULONG rc_ulSortKey = 0;
  ULONG rc_ulKind = 0;            // free for derived commands (the instancing key of object commands)
  FLOAT rc_fKindValue = 0.0f;     // free for derived commands
  FLOAT rc_afFactors[2] = {1.0f, 1.0f};  // free for derived commands
  FLOAT rc_fDistance = 0.0f;      // second sort criterion, ascending
  ULONG rc_ulReserved = 0;
  // What the command's drawing binds (programs, textures and buffers) as one
  // word, 0 when not known: commands with the same word bind the same, so
  // the opaque stage draws them one after the other (renSortRenCmds).
  ULONG rc_ulStateKey = 0;
  ULONG rc_ulState = 0;           // list kind | RCS_SUBMITTED
  CViewRenCmd *rc_pvrcParent = nullptr;  // the view current at activation
  void *rc_pvObject = nullptr;    // what the command draws (object commands)

  // Sets the defaults and, for a command that sits in the frame arena's
  // newest allocation, enters it into the frame's list of all commands; a
  // command made elsewhere (on the stack of a test) is not the frame's.
  CRenCmd();
  CRenCmd(const CRenCmd &) = delete;
  CRenCmd &operator=(const CRenCmd &) = delete;

  // Virtual operations, in slot order. The destructor runs at the end of the
  // frame without freeing memory (the arena is reset as a whole).
  virtual ~CRenCmd();
  virtual void Execute(void);
  // Sets the submitted bit and appends the command to the list its kind
  // names (nothing for view lists without a parent view, or kind 4).
  virtual void Submit(void);
  // Sets the submitted bit only.
  virtual void MarkSubmitted(void);
  // Removes the command from the list its kind names, keeping the others'
  // order; the submitted bit stays.
  virtual void Withdraw(void);

  // List kind 1 and the current view as the parent.
  void Activate(void);
  // List kind 2 (the frame's global list) and no parent view: child views
  // are activated so, and the frame runs them before the views that use
  // them (the global list runs last to first, before the root view).
  void ActivateGlobal(void);
  // Sets the submitted bit, takes the command out of the frame's commands,
  // destroys it and gives its memory back when it was the last allocation.
  void Discard(void);

  ULONG GetListKind(void) const { return rc_ulState & RCS_KINDMASK; }
  void SetListKind(ULONG ulKind) { rc_ulState = (rc_ulState & ~RCS_KINDMASK) | (ulKind & RCS_KINDMASK); }
  BOOL IsSubmitted(void) const { return (rc_ulState & RCS_SUBMITTED) != 0; }
};

// A command of type T made in the frame arena (not yet activated).
template<class T, class... Args> T *renNewRenCmd(Args &&...args) {
  void *pv = renAllocFrameMemory((SLONG)sizeof(T));
  return pv != nullptr ? new (pv) T(std::forward<Args>(args)...) : nullptr;
}

// TRUE when a runs before b in a view: low 24 bits of the key, then distance.
BOOL renRenCmdRunsBefore(const CRenCmd *prcA, const CRenCmd *prcB);
// Sorts a list into execution order (not stable): by renRenCmdRunsBefore,
// then, where the opaque stage (whose depth test makes its order free) has
// commands of known state one after another, those by state key, near to
// far within a state by distance bands of a quarter octave, and in the
// order they came within a band. Every other stage keeps the order its
// distances give, as blending and order-dependent passes need, and so does
// a command of unknown state within the opaque stage.
void renSortRenCmds(CRenCmdList &lrc);
// Sorts a range of commands into execution order (not stable).
void renSortRenCmds(CRenCmd **pprcFirst, INDEX ctCommands);
