#pragma once
// The message box for an error number raised by the multimedia control.
#include <QString>

namespace shell {

// The text shown for the error number.
QString MciErrorText(int number);

// Shows the text with the exclamation icon, an OK button and an empty title; returns
// when the user closes it.
void ShowMciError(int number);

}  // namespace shell
