#include "ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace pilestab {
namespace {

const QString kMincho = QStringLiteral("IPAMincho");
const QString kUiGothic = QStringLiteral("IPAPGothic");
const QString kDefaultFace = QStringLiteral("IPAPGothic");

}  // namespace

QString ResolveFamily(const std::string& requested) {
    if (requested == "MS 明朝") return kMincho;
    if (requested == "MS UI Gothic") return kUiGothic;
    const QString name = QString::fromStdString(requested);
    // Qt compares trimmed names; a name with its own blanks must not match a trimmed family.
    if (name == name.trimmed() && QFontDatabase::hasFamily(name)) return name;
    return kDefaultFace;
}

QFont MakeFont(const FontSpec& requested) {
    QFont font(ResolveFamily(requested.family));
    font.setStyleName(QString());
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setPointSizeF(requested.points());
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void InstallFontResolution() {
    QFont base(kDefaultFace);
    base.setPointSizeF(9.0);
    QApplication::setFont(base);
}

}  // namespace pilestab
