#pragma once
// The area-task target editor: opened from the statistics page's "Move Pts",
// it shows the map north-up centred on one intermediate point's target; a
// drag or the arrow keys move that target within its area, the page's "OK"
// goes on to the next point and closes the editor after the last one.
#include "platform/CanvasTypes.h"

struct Shell;

// The point being edited (1 to pointCount - 2, below 8); 0 when closed.
int AreaEditorPoint();

// Opens the editor on the first intermediate point; false when the task has none.
bool OpenAreaEditor(Shell& shell);
// The next intermediate point, or the editor closes after the last one (the
// configured orientation and an unpanned map come back).
void NextAreaTarget(Shell& shell);
// Moves the edited target by (dx, dy) pixels on the north-up map; a move that
// would leave the point's area stops at the last position inside it.
void MoveAreaTarget(Shell& shell, int dx, int dy);
