#pragma once
// Scratch arrays without a heap allocation per use. Every thread has one
// growing buffer; its global stack arrays take room from it strictly last in,
// first out, like a second call stack. Declare the array as a local, set its
// count, use the elements and let the destructor give the room back.
//
// Elements move when the buffer grows, so an element address is valid only
// until the next growth. An array must be used only by the thread that made
// it. Out-of-order use is reported once per site and changes nothing.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/ContainerGuard.h"
#include <new>
#include <type_traits>
#include <utility>

class CGlobalStackBase;

// The buffer grows in whole multiples of this many bytes and never shrinks.
#define GSA_BUFFERSTEP 2048

// One per thread, made on its first use and kept for the life of the process.
struct SGlobalStackThread {
  UBYTE *gst_pubBuffer = nullptr;  // null until the first growth
  SLONG gst_slUsedBytes = 0;       // end of the top array's elements
  SLONG gst_slBufferSize = 0;
  CStaticStackArray<CGlobalStackBase *> gst_apgsbActive;  // arrays holding room, bottom first
};

// Giving back room of an array that is not on top.
extern SContainerGuard gsa_cgGiveBackNotOnTop;
// Growing an array that is not on top.
extern SContainerGuard gsa_cgGrowNotOnTop;
// Appending elements the buffer cannot hold.
extern SContainerGuard gsa_cgPushCannotHold;
// Elements of an array found outside the used part of the buffer.
extern SContainerGuard gsa_cgOutsideUsed;

class CGlobalStackBase {
public:
  SLONG gsb_slOffset = -1;  // of the elements in the buffer; -1 while holding no room
  INDEX gsb_ctCount = 0;
  INDEX gsb_ctElementSize;
  SGlobalStackThread *gsb_pgstThread;  // of the thread that made the array

  // Binds the array to the calling thread.
  explicit CGlobalStackBase(INDEX ctElementSize);
  virtual ~CGlobalStackBase() = default;
  CGlobalStackBase(const CGlobalStackBase &) = delete;
  CGlobalStackBase &operator=(const CGlobalStackBase &) = delete;

  // Element operations, used when the buffer grows and elements move.
  virtual void Construct(void *pvElements, INDEX ct) = 0;
  virtual void Destroy(void *pvElements, INDEX ct) = 0;
  virtual void Copy(void *pvDestination, const void *pvSource, INDEX ct) = 0;

  // The calling thread's record, made on first use.
  static SGlobalStackThread *GetThreadRecord(void);

  // Takes room for ct elements, or gives it all back for 0; a smaller count
  // above 0 keeps the room. The count itself is not stored. False when the
  // array is not on top of its thread's stack: reported, nothing changed.
  BOOL SetCount(INDEX ct);

  // Whether the array holds room below another array of its thread (then
  // it cannot grow).
  BOOL IsBuried(void) const { return gsb_slOffset >= 0 && !IsOnTop(); }

  // Grows the array by ct constructed elements and returns the first of
  // them; null (reported once) when the buffer cannot hold them, and the
  // array is left as it was.
  void *Push(INDEX ct);

  // The elements; null when the array holds no room, or (reported once) when
  // its elements are no longer inside the used part of the buffer.
  void *GetElements(void) const {
    if (gsb_slOffset < 0) return nullptr;
    const SGlobalStackThread &gst = *gsb_pgstThread;
    if (gst.gst_slUsedBytes < (SQUAD)gsb_slOffset + (SQUAD)gsb_ctElementSize * gsb_ctCount) {
      return ctrGuard(gsa_cgOutsideUsed, (void *)nullptr);
    }
    return gst.gst_pubBuffer + gsb_slOffset;
  }

protected:
  // Gives the room back as the array goes away. Out of order it is reported
  // like SetCount(0), but the array still leaves the stack, since nothing may
  // point to it afterwards; its room is reclaimed with the arrays above it.
  void ReleaseRoom(void);

private:
  BOOL IsOnTop(void) const;
  void PopFromStack(void);
  void GrowBuffer(SQUAD sqNeeded);
};

template<class T> class CGlobalStackArray : public CGlobalStackBase {
public:
  CGlobalStackArray() : CGlobalStackBase((INDEX)sizeof(T)) {}
  ~CGlobalStackArray() override {
    T *at = (T *)GetElements();
    if (at != nullptr) Destroy(at, gsb_ctCount);
    ReleaseRoom();
    gsb_ctCount = 0;
  }

  INDEX Count(void) const { return gsb_ctCount; }

  // The first of ct new elements appended; null when they do not fit.
  T *Push(INDEX ct) { return (T *)CGlobalStackBase::Push(ct); }

  // New elements are constructed (plain types stay uninitialised), dropped
  // ones destroyed. Refused out-of-order changes leave the array as it was.
  void SetCount(INDEX ct) {
    if (ct < 0) ct = 0;
    const INDEX ctOld = gsb_ctCount;
    if (ct == ctOld) return;
    if (ct > ctOld) {
      if (!CGlobalStackBase::SetCount(ct)) return;
      T *at = (T *)GetElements();
      if (at != nullptr) Construct(at + ctOld, ct - ctOld);
    } else {
      T *at = (T *)GetElements();
      if (!CGlobalStackBase::SetCount(ct)) return;
      // the bytes given back stay in the buffer until the next taker
      if (at != nullptr) Destroy(at + ct, ctOld - ct);
    }
    gsb_ctCount = ct;
  }

  // No range check on i. An array without valid elements gives a scratch
  // element that belongs to no array.
  T &operator[](INDEX i) {
    T *at = (T *)GetElements();
    return at != nullptr ? at[i] : Scratch();
  }

  void Construct(void *pvElements, INDEX ct) override {
    T *at = (T *)pvElements;
    for (INDEX i = 0; i < ct; i++) new (&at[i]) T;
  }
  void Destroy(void *pvElements, INDEX ct) override {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      T *at = (T *)pvElements;
      for (INDEX i = ct - 1; i >= 0; i--) at[i].~T();
    }
  }
  void Copy(void *pvDestination, const void *pvSource, INDEX ct) override {
    T *atDestination = (T *)pvDestination;
    T *atSource = (T *)const_cast<void *>(pvSource);
    for (INDEX i = 0; i < ct; i++) atDestination[i] = std::move(atSource[i]);
  }

private:
  static T &Scratch(void) {
    static thread_local T tScratch{};
    return tScratch;
  }
};
