// Turning TColor values into Qt colours, with the classic system colours.
#pragma once

#include "Types.h"

#include <QColor>

// An explicit colour as it is; a system colour from the classic grey desktop scheme.
QColor ColorToQColor(TColor color);
