// File helpers of the platform's run-time library that the programs call directly.
#pragma once

#include <QString>

// Whether a file of that name exists; a directory of that name does not count. Anything else the name
// may stand for (a FIFO, a device) counts as a file here: loading it is what fails then.
bool FileExists(const QString& fileName);
