#pragma once
// A question or notice to the user in a system box titled "Message". Without
// a display the text goes to the standard error and the log and the default
// button answers.

#include "Engine/Base/Types.h"

// Buttons (the first flag set wins; none: OK).
#define DLG_OK              0x01UL
#define DLG_YESNO           0x02UL
#define DLG_OKCANCEL        0x04UL
#define DLG_YESNOCANCEL     0x08UL
// Icons (the first flag set wins; none: error).
#define DLG_ICONINFORMATION 0x080UL
#define DLG_ICONERROR       0x100UL
#define DLG_ICONWARNING     0x200UL
#define DLG_ICONQUESTION    0x400UL

// Answers; also the bits of the default-answer value.
#define DLG_ANSWER_OK     1
#define DLG_ANSWER_YES    16
#define DLG_ANSWER_NO     32
#define DLG_ANSWER_CANCEL 64

enum EDlgIcon { DLGI_ERROR, DLGI_WARNING, DLGI_QUESTION, DLGI_INFORMATION };

// What a box shows: its buttons' answers, the default one and the icon.
struct SMessageBoxLayout {
  INDEX mbl_ctButtons = 1;
  INDEX mbl_aiAnswers[3] = {DLG_ANSWER_OK, 0, 0};
  INDEX mbl_iDefault = 0;  // index of the default button
  EDlgIcon mbl_eIcon = DLGI_ERROR;
};
SMessageBoxLayout dlgGetMessageBoxLayout(ULONG ulFlags, ULONG ulDefaultAnswer);

// Shows the box and gives the answer: 1 OK, 16 Yes, 32 No, 64 Cancel; any
// other outcome counts as OK. The window system knows a box is open while it
// shows.
INDEX dlgMessageBox(const char *strText, ULONG ulFlags, ULONG ulDefaultAnswer);
