/*
 * Fixes the design's path as absolute when it is opened, so the names derived from it later do not
 * depend on the working directory.
 */
#include "ui/services.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace pilestab {

// Drops the last suffix only: "pile.v2.json" gives "pile.v2".
std::string OpenedDesign::stem() const { return QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString(); }

std::string OpenedDesign::folder() const { return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString(); }

std::string OpenedDesign::beside(const std::string& ending) const {
    return QDir(QString::fromStdString(folder())).filePath(QString::fromStdString(stem() + ending)).toStdString();
}

OpenedDesign OpenedDesignOf(const std::string& path, const Design& design) {
    return {QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString(), design.project};
}

}  // namespace pilestab
