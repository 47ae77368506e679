// Placing top-level windows on the screen.
#pragma once

class QWidget;

// Centres a top-level window on the primary screen's available area, its frame and title bar
// included. Until the window manager has framed a newly shown window, Qt knows only its inside (on X
// the frame extents come once the window is mapped): the window is centred by what is known now and
// centred again as soon as its frame becomes known, so that it sits centred from its first showing
// on.
void CentreOnScreen(QWidget* window);
