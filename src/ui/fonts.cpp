#include "ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <unordered_map>

namespace pilestab {
namespace {

const QString kMincho = QStringLiteral("IPAMincho");
const QString kUiGothic = QStringLiteral("IPAPGothic");
const QString kDefaultFace = QStringLiteral("IPAPGothic");

int lookups = 0;

QString LookUpFamily(const std::string& requested) {
    if (requested == "MS 明朝") return kMincho;
    if (requested == "MS UI Gothic") return kUiGothic;
    const QString name = QString::fromStdString(requested);
    ++lookups;
    // Qt compares trimmed names; a name with its own blanks must not match a trimmed family.
    if (name == name.trimmed() && QFontDatabase::hasFamily(name)) return name;
    return kDefaultFace;
}

}  // namespace

QString ResolveFamily(const std::string& requested) {
    // A family that is not installed costs a search of the whole font
    // database, and pages ask for their few names on every text they draw.
    static std::unordered_map<std::string, QString> resolved;
    auto it = resolved.find(requested);
    if (it == resolved.end()) it = resolved.emplace(requested, LookUpFamily(requested)).first;
    return it->second;
}

int FontDatabaseLookups() { return lookups; }

QFont MakeFont(const FontSpec& requested) {
    QFont font(ResolveFamily(requested.family));
    font.setStyleName(QString());
    font.setWeight(requested.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setPointSizeF(requested.points());
    // The faces have no positioning (GPOS) and no kerning, and their
    // substitutions only compose marks and turn glyphs for vertical text:
    // shaping a text only gives back its characters' own glyphs and advances,
    // so Qt is asked to skip it (it still shapes the scripts that need it).
    // It was a tenth of laying out a page.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
    return font;
}

void InstallFontResolution() {
    QFont base(kDefaultFace);
    base.setPointSizeF(9.0);
    QApplication::setFont(base);
}

}  // namespace pilestab
