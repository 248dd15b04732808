// From a key press in the editor to the repainted verdicts and page, on the
// largest design: the key goes to the field as a user's would, the whole
// cycle is calculated, the panel and the page picked are built afresh, and
// the window paints what changed, as its next frame. One iteration is one
// edit; the goal is one frame, 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>

#include "ui/editor/design_editor.h"
#include "ui/editor/sheet_pane.h"
#include "ui/editor/verdicts_pane.h"
#include "ui/fonts.h"
#include "ui/messages.h"

namespace {

using namespace pilestab;

class SilentMessages : public Messages {
public:
    void show(const std::string&, const std::string&) override {}
};

// Counts the paints of the widgets that show the verdicts and the page, so
// that an iteration that did not repaint them fails instead of looking fast.
class PaintCount : public QObject {
public:
    explicit PaintCount(DesignEditor& editor)
        : checks_(editor.verdicts()->checks()->viewport()), page_(editor.sheet()->view()) {
        checks_->installEventFilter(this);
        page_->installEventFilter(this);
    }
    int checks = 0, page = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++(watched == checks_ ? checks : page);
        return false;
    }

private:
    QObject* checks_;
    QObject* page_;
};

void EditToRepaintedPanels(benchmark::State& state, DesignEditor& editor, WindowId page) {
    SheetPane* sheet = editor.sheet();
    for (size_t i = 0; i < sheet->pages().size(); ++i)
        if (sheet->pages()[i].id == page) sheet->list()->setCurrentRow(static_cast<int>(i));
    QApplication::processEvents();
    auto* field = qobject_cast<QLineEdit*>(editor.field("Ho2"));
    field->setFocus();
    field->end(false);
    const int calculations = editor.calculations();
    PaintCount paints(editor);
    for (auto _ : state) {
        // 12000 kN and 1200 kN in turn: every key press is a new design.
        if (field->text() == QStringLiteral("12000")) QTest::keyClick(field, Qt::Key_Backspace);
        else QTest::keyClick(field, Qt::Key_0);
        // The next frame: everything the edit changed is painted.
        QApplication::processEvents();
    }
    const int edits = static_cast<int>(state.iterations());
    if (editor.calculations() - calculations != edits || !editor.cycle())
        state.SkipWithError("an edit was not calculated");
    else if (paints.checks < edits || paints.page < edits)
        state.SkipWithError("an edit did not repaint the verdicts and the page");
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallFontResolution();
    benchmark::Initialize(&argc, argv);

    // The recent files of this run go to a folder of its own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    SilentMessages messages;
    DesignEditor editor(messages);
    if (!editor.openFile(PILESTAB_EXAMPLES "/largest.json")) return 1;
    editor.resize(1366, 768);
    editor.show();
    QApplication::processEvents();

    // The page the editor opens on, and the heaviest ones to draw.
    for (const WindowId page : {WindowId::VrinForm21, WindowId::VrinForm14, WindowId::VrinForm15,
                                WindowId::VrinForm16, WindowId::VrinForm17, WindowId::VrinForm22}) {
        benchmark::RegisterBenchmark(("BM_EditToRepaintedPanels/" + std::string(WindowName(page))).c_str(),
                                     [page, &editor](benchmark::State& state) {
                                         EditToRepaintedPanels(state, editor, page);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
