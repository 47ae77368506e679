/*
 * Reports whether a name exists and is not a directory, through QFileInfo.
 */
#include "SysUtils.h"

#include <QFileInfo>

bool FileExists(const QString& fileName) {
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}
