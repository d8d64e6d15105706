#pragma once
// A second client of a test X server, standing for the user at the desktop:
// it finds the window that holds the keyboard focus, presses keys into it,
// clicks it, closes it as a window manager's close button does, and reads
// what it shows. Each object has its own connection, so a thread of the
// test may use it while the program under test runs its own.
//
//   CTestXClient::FilterErrors();  // once, before anything connects
//   CTestXClient xc(":5");
//   const unsigned long ulBox = xc.WaitForFocus("Message", 5.0);
//   xc.PressKey(ulBox, "Return");
//
// A window may go while the client asks about it (the box it answered
// closes): the errors of the clients' own requests are then dropped, while
// every other connection's go to the handler there was before.

#include "Engine/Base/Types.h"
#include <string>
#include <vector>

class CTestXClient {
public:
  explicit CTestXClient(const std::string &strDisplay);
  ~CTestXClient();
  CTestXClient(const CTestXClient &) = delete;
  CTestXClient &operator=(const CTestXClient &) = delete;
  BOOL IsOpen(void) const { return txc_pvDisplay != nullptr; }
  // Installs the error handler that drops the clients' own errors.
  static void FilterErrors(void);

  // The window with the keyboard focus once it is titled so, within the
  // seconds; 0 when none came.
  unsigned long WaitForFocus(const char *strTitle, DOUBLE dSeconds);
  // Waits, within the seconds, until no window of that title holds the focus
  // (one that closed may hold it until the server has seen its client go);
  // whether none does.
  BOOL WaitForFocusToLeave(const char *strTitle, DOUBLE dSeconds);
  // A key press and release (by its key name, e.g. "Return", "KP_Enter",
  // "space", "Escape", "Tab") in the window, with Shift held when asked.
  void PressKey(unsigned long ulWindow, const char *strKey, BOOL bShift = FALSE);
  // Only the press, or only the release, of the key.
  void SendKey(unsigned long ulWindow, const char *strKey, BOOL bDown, BOOL bShift = FALSE);
  // A click of the left button at the point of the window.
  void Click(unsigned long ulWindow, int iX, int iY);
  // The close a window manager asks for (WM_DELETE_WINDOW).
  void AskToClose(unsigned long ulWindow);
  // The window's size and pixels (0xRRGGBB, row by row); empty when it
  // cannot be read.
  void ReadPixels(unsigned long ulWindow, int &iWidth, int &iHeight, std::vector<ULONG> &aulPixels);

private:
  void *txc_pvDisplay = nullptr;
};
