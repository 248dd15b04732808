/*
 * Shows a list of report pages and draws the one picked, with a button that asks for the whole
 * report. showPages and showNothing replace the content, and a change of row or a new set of pages
 * leads to build, which creates the page's window without showing it and lends it to PageView for
 * painting. The view holds a plain pointer to that window, and the window refers to a record in
 * pages_. They are therefore let go in that order: view, window, pages.
 */
#include "ui/editor/sheet_pane.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"
#include "ui/sequence_window.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

const char* PageName(WindowId id) {
    switch (id) {
        case WindowId::VrinForm2: return "表題と注意事項";
        case WindowId::VrinDraw: return "断面参考図";
        case WindowId::VrinDraw1: return "杭先端設計Ｎ値の求め方";
        case WindowId::VrinForm8: return "設計条件";
        case WindowId::VrinForm9: return "1本当りの許容支持力";
        case WindowId::VrinForm10: return "許容引抜き力と安定定数";
        case WindowId::VrinForm11: return "杭列の数え方（参考図）";
        case WindowId::VrinForm14: return "杭配置図";
        case WindowId::VrinForm15: return "変位法による杭頭変位と杭頭反力";
        case WindowId::VrinForm16: return "地中部断面力（常時）";
        case WindowId::VrinForm17: return "曲げモーメント図（常時）";
        case WindowId::VrinForm18: return "地中部断面力（地震時）";
        case WindowId::VrinForm19: return "曲げモーメント図（地震時）";
        case WindowId::VrinForm21: return "許容値との照査";
        case WindowId::VrinForm22: return "鋼管杭本体の応力度";
        case WindowId::VrinForm23: return "PHC杭本体の応力度";
        default: break;
    }
    // Ids without a name above take the title of their report look, and failing that the window's
    // own name.
    const ReportLook* look = FindReportLook(id);
    return look ? look->title : WindowName(id);
}

// Compares just what the list's text is made from. Records and results may differ between lists
// that count as the same.
bool SameList(const std::vector<ShownPage>& a, const std::vector<ShownPage>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].number != b[i].number) return false;
    return true;
}

}  // namespace

std::string PageListName(const ShownPage& page) {
    std::string name;
    // A number of 0 or less leaves the name bare; number 3 puts "(3) " before it.
    if (page.number > 0) name.append("(").append(std::to_string(page.number)).append(") ");
    return name.append(PageName(page.id));
}

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setObjectName("pageView");
    // This tells Qt that the widget paints its whole area, so paintEvent must fill it even when
    // there is no page.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The page is borrowed: whoever destroys it must first set null here. With null the view keeps its
// last size and paints plain white.
void PageView::setPage(ReportWindow* page) {
    page_ = page;
    if (page_) setFixedSize(page_->clientArea()->size());
    update();
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!page_) return;
    {
        QtCanvas canvas(painter, Medium::Screen);
        page_->PaintPage(canvas);
    }
    // A page longer than its window grows as it draws; the view follows.
    const QSize drawn = page_->clientArea()->size();
    if (onGrown && drawn.height() > height()) onGrown(drawn.height());
    if (drawn != size()) {
        // Resizing inside a paint event would ask for another paint in the middle of this one, so
        // it waits for the event loop. By then the page may have been taken away, hence the second
        // test.
        QTimer::singleShot(0, this, [this, drawn] {
            if (page_) setFixedSize(drawn);
        });
    }
}

SheetPane::SheetPane(QWidget* parent) : QWidget(parent) {
    auto* title = new QLabel(QStringLiteral("計算書のページ\n（印刷の順）"), this);
    list_ = new QListWidget(this);
    list_->setObjectName("pages");
    // Wide enough for the longest name, with the scroll bar beside it.
    int widest = 0;
    ShownPage probe;
    // A two-digit number makes the measured names as wide as numbered entries up to 99 need.
    probe.number = 10;
    for (const WindowId id : kAllWindowIds) {
        probe.id = id;
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance(QString::fromStdString(PageListName(probe))));
    }
    list_->setFixedWidth(widest + 2 * list_->frameWidth() + list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note_ = new QLabel(this);
    note_->setObjectName("sheetNote");
    note_->setWordWrap(true);
    note_->hide();
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("pageScroll");
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    view_->onGrown = [this](int height) {
        if (pages_.empty() || list_->currentRow() < 0) return;
        // Heights are kept by page id, so they outlast the window, which build creates anew each
        // time.
        grownHeights_[pages_[static_cast<size_t>(list_->currentRow())].id] = height;
    };
    view_->setFixedSize(800, 1000);
    scroll_->setWidget(view_);
    write_ = new QPushButton(QStringLiteral("計算書全体をPDFに出力(&P)..."), this);
    write_->setObjectName("writeSheet");
    write_->setAutoDefault(false);
    connect(write_, &QPushButton::clicked, this, &SheetPane::writeSheetRequested);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= static_cast<int>(pages_.size())) return;
        // The choice is remembered by id and not by row, because the same page can stand in
        // another row of the next list.
        picked_ = pages_[static_cast<size_t>(row)].id;
        build(row);
    });

    // The list of pages and the button at the left, the page beside them.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(title);
    column->addWidget(list_, 1);
    column->addWidget(note_);
    column->addWidget(write_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(column);
    layout->addWidget(scroll_, 1);
}

SheetPane::~SheetPane() {
    // The page window refers to a record of pages_.
    view_->setPage(nullptr);
    window_.reset();
}

// Null both when there is no window and when the window isn't a report page.
ReportWindow* SheetPane::page() const { return dynamic_cast<ReportWindow*>(window_.get()); }

void SheetPane::showPages(std::vector<ShownPage> pages) {
    view_->setPage(nullptr);
    window_.reset();
    const bool same = SameList(pages_, pages);
    pages_ = std::move(pages);
    // If the remembered page isn't in the new list, the first one is shown. picked_ stays as it
    // is, so the remembered page comes back once a later list has it again.
    int row = 0;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].id == picked_) row = static_cast<int>(i);
    {
        // Clearing the list and setting the row would otherwise run the row handler, which would
        // overwrite picked_ and build a page that is built again below.
        const QSignalBlocker quiet(list_);
        if (!same) {
            list_->clear();
            for (const ShownPage& p : pages_) list_->addItem(QString::fromStdString(PageListName(p)));
        }
        list_->setCurrentRow(row);
    }
    note_->hide();
    write_->setEnabled(true);
    build(row);
}

void SheetPane::showNothing(const std::string& why) {
    view_->setPage(nullptr);
    window_.reset();
    // picked_ and the grown heights are kept, so the next showPages can return to the same page.
    pages_.clear();
    {
        const QSignalBlocker quiet(list_);
        list_->clear();
    }
    note_->setText(QString::fromStdString(why));
    note_->show();
    write_->setEnabled(false);
}

void SheetPane::build(int row) {
    view_->setPage(nullptr);
    window_.reset();
    if (row < 0 || row >= static_cast<int>(pages_.size())) return;
    ShownPage& shown = pages_[static_cast<size_t>(row)];
    // The page is drawn, never shown: its lists need no look.
    const SequenceWindow::UnseenLists unseen;
    window_.reset(CreateWindow(shown.id, shown.record, quiet_.services));
    if (ReportWindow* page = this->page()) {
        page->UseResults(shown.results);
        // A page longer than its window grows as it draws; taking the height
        // it grew to last time spares drawing it twice after each edit.
        const auto grown = grownHeights_.find(shown.id);
        // The height is only ever raised: a page of 1000 that once grew to 1400 starts at 1400. It
        // must be set before setPage, which takes the view's size from the client area.
        if (grown != grownHeights_.end() && grown->second > page->clientArea()->height())
            page->clientArea()->setFixedHeight(grown->second);
        view_->setPage(page);
    }
}

}  // namespace pilestab
