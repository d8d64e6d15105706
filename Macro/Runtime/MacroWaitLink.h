#pragma once
// CMacroWaitLink: lets a macro thread wait for an operation that some other
// object (an entity, or another macro thread) runs. The waited-for side
// arms the link when its operation starts and notifies it when it ends;
// arming from a macro thread suspends that thread until the notification.
// One wait at a time: arming a link whose wait still stands changes
// nothing, so its waiter resumes when the latest operation ends. Entity
// classes embed one per waitable operation.
//
//   CString strLabel = en_mwlAnim.Arm();   // the caller waits from now on
//   ...
//   en_mwlAnim.Notify();                    // operation over: resume it

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"

class CMacroThread;

#define MWL_UNSET_LABEL "__LInvalid"

class CMacroWaitLink {
public:
  CString mwl_strLabel = MWL_UNSET_LABEL;  // "__L<n>" while armed
  Handle<CMacroThread> mwl_hmtThread;       // the waiting thread
  INDEX mwl_iSerial = -1;                   // the thread's latent serial

  CMacroWaitLink() = default;
  // A copy is unset: the waiter belongs to the original only.
  CMacroWaitLink(const CMacroWaitLink &) {}
  CMacroWaitLink &operator=(const CMacroWaitLink &) { return *this; }
  ~CMacroWaitLink() = default;

  // While the link's wait stands (IsWaitStanding) nothing changes and its
  // label is returned. Otherwise takes a new label and binds the current
  // macro thread, which is then suspended; without a current thread (a call
  // from a script) only the label is taken. Returns the label. Nothing on a
  // network client.
  CString Arm(void);
  // Posts the label's script event, then resumes the bound thread when
  // this is still its latest wait. Nothing on a network client.
  void Notify(void);
  // The thread still exists and the serial is set.
  BOOL IsArmed(void) const;
  // A label is out and its wait has not ended: it was taken without a
  // thread, or the bound thread still waits on it. A label whose thread is
  // gone, or went on some other way, stands no more.
  BOOL IsWaitStanding(void) const;
  CString GetLabel(void) const { return mwl_strLabel; }
  // Forgets thread, serial and label without notifying.
  void Unset(void);
};
