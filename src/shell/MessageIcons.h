#pragma once

#include "shell/Dialogs.h"

#include <QPixmap>

namespace shell {

// The pictures of the message dialogs, drawn rather than loaded so that they
// are sharp at any scale: a green tick (positive), an amber triangle
// (attention), a red disc with an exclamation mark (warning), a blue question
// mark (confirmation), and the copy symbol of the message dialog.
QPixmap messagePicture(MessageKind kind, int size = 48);
QPixmap questionPicture(int size = 48);
QPixmap copyPicture(int size = 16);
// The program's picture for the about box.
QPixmap programPicture(int size = 96);

}  // namespace shell
