#pragma once
// Releasing what screens hand each other as raw arrays, and starting a demo
// recording from a menu.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"

// Releases every reference of an array made with new[], last first, and
// frees the array; null is ignored.
template <typename T> void menReleasePtrArray(Ptr<T> *apObjects) {
  // delete[] destroys the elements from the last to the first.
  delete[] apObjects;
}

// Frees texts: with a count of 0 or more an array made with new CString[],
// with a negative count a single CString made with new. Null is ignored.
void menDeleteTextObject(void *pvTexts, INDEX ctTexts);

// Starts the current network interface's demo recording; without an
// interface that can record one (none, a demo playing, a recording already
// running) the code guard trips and nothing starts.
void menBeginDemoRecording(void);
