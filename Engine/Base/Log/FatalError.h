#pragma once
// Fatal errors end the program in an orderly way: the message is logged at
// fatal level, the desktop's display mode comes back, a message box titled
// "Message" shows it (standard error when there is no display), the exit
// callbacks run and the process ends with exit code 1. Never returns.
//
// The first fatal error of the process wins: one on another thread meanwhile
// blocks until the process ends, and one raised while handling a fatal error
// on the same thread ends the process at once.

#include "Engine/Base/Text/String.h"

[[noreturn]] void sysFatalErrorV(const char *strTemplate, const SFormatArgs &args);

template<class... Args> [[noreturn]] void sysFatalError(const char *strTemplate, const Args &...args) {
  sysFatalErrorV(strTemplate, SFormatArgArray<Args...>(args...).Get());
}

// Shows the fatal message in a modal box titled "Message", telling the window
// system before and after; without a display the text goes to standard error.
void dlgFatalMessageBox(const char *strText);

// The steps of a fatal error that belong to higher layers, registered by them
// at start-up: the window system gives the desktop its display mode back and
// hears of the message box; the core ends the process through its exit
// callbacks. A step whose hook is not set is skipped; without the exit hook
// the C streams are flushed and the process ends with the code at once.
typedef void (*FFatalDisplayRestore)(void);
typedef void (*FFatalModalBoxNotice)(BOOL bShowing);
typedef void (*FFatalExit)(INDEX iExitCode);
void sysSetFatalDisplayHooks(FFatalDisplayRestore pfRestore, FFatalModalBoxNotice pfModalBox);
void sysSetFatalExitHook(FFatalExit pfExit);
