// Font resolution: families are requested by their exact names, blanks
// included, and resolved here before Qt sees them (Qt would trim them).
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "ui/canvas.h"

namespace pilestab {

// The installed family that draws a requested name: a Mincho face for
// exactly "MS 明朝", a proportional Gothic UI face for exactly
// "MS UI Gothic", the family itself when it is installed, otherwise the
// program's default face (a Japanese Gothic).
// Each name is looked up once per run and remembered.
QString ResolveFamily(const std::string& requested);

// How many times a requested name has been looked up in the font database.
int FontDatabaseLookups();

// A regular font of the resolved family with the physical size of `requested`.
QFont MakeFont(const FontSpec& requested);

// Sets the application's default face; call once after QApplication exists.
void InstallFontResolution();

}  // namespace pilestab
