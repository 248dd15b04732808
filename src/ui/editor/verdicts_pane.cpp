/*
 * Shows either the outcome of a calculation or the input faults that prevent one, on two pages of
 * a stack under a shared summary line. showCycle fills the table of checks and the footing table
 * from a CycleResult and brings page 0 forward; showFaults empties both tables, lists the faults
 * and brings page 1 forward. Each clears what the other had shown, so the calls can come in either
 * order. Cells are reused from one showCycle to the next, which is why colours and fonts are set
 * back explicitly. Picking a fault sends its key out through faultPicked.
 */
#include "ui/editor/verdicts_pane.h"

#include "ui/editor/cached_text_delegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

namespace pilestab {
namespace {

const QColor kFailing(255, 205, 205);
const QColor kFailingText(170, 0, 0);
const QColor kNotMade(110, 110, 110);

// NaN and the infinities become a dash, so a quantity without a finite value still fills its cell.
// Other values are rounded to the decimals asked for: Fixed(1.23456, 3) gives 1.235.
std::string Fixed(double x, int decimals) {
    if (!std::isfinite(x)) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
}

const char* CaseName(LoadCase c) { return c == LoadCase::Normal ? "常時" : "地震時"; }

// Returns the item of a cell and makes it on first use, because QTableWidget holds no item for a
// fresh cell and item() would give null. setItem hands the item to the table, which deletes it
// along with its row. The row and column must already exist.
QTableWidgetItem* Cell(QTableWidget* table, int row, int column) {
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, column, item);
    }
    return item;
}

void SetCell(QTableWidget* table, int row, int column, const std::string& text, bool number) {
    QTableWidgetItem* item = Cell(table, row, column);
    item->setText(QString::fromStdString(text));
    item->setTextAlignment(number ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
}

// Makes a read-only table without rows, picked by whole rows. The default row height is one line
// of text plus 6 pixels; the fixed height of the footing table is worked out from the same size.
QTableWidget* Table(QWidget* parent, const char* name, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setItemDelegate(new CachedTextDelegate(table));
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    return table;
}

// Set only when it changes: each change repaints the label.
void SetSummary(QLabel* label, const std::string& text, const QColor& color) {
    const QString now = QString::fromStdString(text);
    if (label->text() != now) label->setText(now);
    if (label->palette().color(QPalette::WindowText) != color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

}  // namespace

// The six texts stand in the order of the headers of checks_, and showCycle relies on places 2 to
// 4 being the numbers. For a check not made the numbers are dashes whatever the row holds, and the
// verdict becomes n/a with the reason.
std::vector<std::string> CheckRowTexts(const CheckRow& row) {
    const bool made = row.outcome != CheckOutcome::NotApplicable;
    return {CaseName(row.loadCase),
            std::string(row.name) + " " + row.symbol + " (" + row.unit + ")",
            made ? Fixed(row.value, 3) : "-",
            made ? Fixed(row.allowable, 3) : "-",
            made ? Fixed(row.ratio, 3) : "-",
            made ? OutcomeWord(row.outcome) : std::string("n/a: ") + row.reason};
}

VerdictsPane::VerdictsPane(QWidget* parent) : QWidget(parent) {
    summary_ = new QLabel(this);
    summary_->setObjectName("summary");
    summary_->setWordWrap(true);

    stack_ = new QStackedWidget(this);
    auto* calculated = new QWidget(stack_);
    // The verdict must stay the last column: the stretching, the row heights and the width loop in
    // showCycle all find it by its place at the end.
    checks_ = Table(calculated, "checks", {"荷重", "照査", "値", "許容値", "比", "判定"});
    checks_->verticalHeader()->hide();
    // The verdict takes the room the other columns leave.
    checks_->horizontalHeader()->setSectionResizeMode(checks_->columnCount() - 1, QHeaderView::Stretch);
    // The reason of a check not made wraps in its cell rather than being cut,
    // in rows as high as the verdict's width asks.
    checks_->setWordWrap(true);
    // Queued: the header tells of a new width before the column has it.
    connect(
        checks_->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int column, int, int) {
            if (column == checks_->columnCount() - 1) checks_->resizeRowsToContents();
        },
        Qt::QueuedConnection);
    // Column 0 is the normal case and column 1 the seismic one. The row labels below follow the
    // order of the values array in showCycle, so a row added or moved here needs the same change
    // there.
    footing_ = Table(calculated, "footing", {"常時", "地震時"});
    const QStringList quantities = {"水平変位 δx (mm)", "鉛直変位 δy (mm)", "回転角 α (rad)",  "Pn Max (kN)",
                                    "Pn Min (kN)",      "最大 |PH| (kN)",   "最大 |M| (kN·m)"};
    footing_->setRowCount(static_cast<int>(quantities.size()));
    footing_->setVerticalHeaderLabels(quantities);
    footing_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    footing_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footing_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footing_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // With both scroll bars off, the height has to hold every row. If a row is 20 pixels high, the
    // seven rows take 140, plus the header and the frame at top and bottom.
    footing_->setFixedHeight(footing_->horizontalHeader()->sizeHint().height() +
                             footing_->verticalHeader()->defaultSectionSize() * footing_->rowCount() +
                             2 * footing_->frameWidth());
    // The footing beside the checks.
    auto* calculatedLayout = new QHBoxLayout(calculated);
    calculatedLayout->setContentsMargins(0, 0, 0, 0);
    calculatedLayout->addWidget(checks_, 1);
    auto* footingColumn = new QVBoxLayout;
    footingColumn->setContentsMargins(0, 0, 0, 0);
    auto* footingTitle = new QLabel(QStringLiteral("フーチングの変位と\n杭1本当りの杭頭反力（最大）"), calculated);
    footingColumn->addWidget(footingTitle);
    footingColumn->addWidget(footing_);
    footingColumn->addStretch(1);
    calculatedLayout->addLayout(footingColumn);

    faults_ = new QListWidget(stack_);
    faults_->setObjectName("faults");
    faults_->setWordWrap(true);
    faults_->setResizeMode(QListView::Adjust);
    faults_->setTextElideMode(Qt::ElideNone);
    // Activation serves the keyboard and the click below serves the mouse. A double click can
    // raise both, so whoever receives faultPicked must accept the same key more than once.
    connect(faults_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit faultPicked(item->data(Qt::UserRole).toString()); });
    connect(faults_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit faultPicked(item->data(Qt::UserRole).toString()); });

    // The order of adding gives the page numbers: 0 for the tables, 1 for the faults. showCycle
    // and showFaults switch by these numbers.
    stack_->addWidget(calculated);
    stack_->addWidget(faults_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(summary_);
    layout->addWidget(stack_, 1);
}

void VerdictsPane::showCycle(const CycleResult& cycle) {
    stack_->setCurrentIndex(0);
    faults_->clear();
    int failing = 0;
    checks_->setRowCount(static_cast<int>(cycle.checks.size()));
    for (size_t i = 0; i < cycle.checks.size(); ++i) {
        const CheckRow& row = cycle.checks[i];
        const std::vector<std::string> texts = CheckRowTexts(row);
        const int r = static_cast<int>(i);
        // Only a No counts as failing; a check not made is greyed and left out of the count.
        const bool no = row.outcome == CheckOutcome::No;
        const bool made = row.outcome != CheckOutcome::NotApplicable;
        failing += no;
        for (int c = 0; c < static_cast<int>(texts.size()); ++c) {
            SetCell(checks_, r, c, texts[static_cast<size_t>(c)], c >= 2 && c <= 4);
            QTableWidgetItem* item = checks_->item(r, c);
            // An empty brush brings back the table's own colours. Without it, a row that failed in
            // the last cycle and passes now would stay red.
            item->setBackground(no ? QBrush(kFailing) : QBrush());
            item->setForeground(no ? QBrush(kFailingText) : made ? QBrush() : QBrush(kNotMade));
            if (item->font().bold() != no) {
                QFont font = item->font();
                font.setBold(no);
                item->setFont(font);
            }
            item->setToolTip(row.page ? QStringLiteral("計算書 (%1)").arg(row.page) : QString());
        }
    }
    // The texts keep their widths; the verdict takes what is left.
    for (int c = 0; c + 1 < checks_->columnCount(); ++c) checks_->resizeColumnToContents(c);
    // Row heights come last, since the wrapped verdict needs its final width, and that depends on
    // the other columns, which bold text can widen.
    checks_->resizeRowsToContents();

    // Index k is both the case and the footing column: 0 normal, 1 seismic. The Pn limits come
    // from the record, the other quantities from the results of the case.
    const CaseResults* cases[2] = {&cycle.results.footing.normal, &cycle.results.footing.seismic};
    const double pnMax[2] = {cycle.record.PN1, cycle.record.PN2}, pnMin[2] = {cycle.record.PN3, cycle.record.PN4};
    for (int k = 0; k < 2; ++k) {
        const CaseResults& res = *cases[k];
        const bool solved = res.status == SolveStatus::Solved;
        const CaseHeadMaxima heads = HeadMaxima(res);
        // The displacements are multiplied by 1000 to match the mm of the row labels: a DX of
        // 0.0125 shows as 12.500. The rotation stays in radians and gets six decimals.
        const double values[] = {res.DX * 1000, res.DY * 1000, res.DM, pnMax[k], pnMin[k], heads.S, heads.M};
        const int decimals[] = {3, 3, 6, 3, 3, 3, 3};
        // A case that was not solved says so in all seven rows, so none of its numbers can be
        // taken for results.
        for (int q = 0; q < 7; ++q) SetCell(footing_, q, k, solved ? Fixed(values[q], decimals[q]) : "解けない", true);
    }

    std::string summary;
    if (cycle.allPass()) {
        summary = "判定: すべての照査を満たしています。";
    } else {
        summary = "判定: 満たしていない照査があります";
        // The count is left out when it is 0, which happens if the cycle does not pass though no
        // row says No. Two failing rows and an unsolved seismic case give the count 2 followed by
        // the sentence on 地震時.
        if (failing > 0) summary += "（" + std::to_string(failing) + " 件）";
        summary += "。";
        for (LoadCase c : {LoadCase::Normal, LoadCase::Seismic})
            if (!cycle.solved(c)) summary += std::string(CaseName(c)) + "は解けません。";
    }
    SetSummary(summary_, summary, cycle.allPass() ? QColor(0, 110, 0) : kFailingText);
}

void VerdictsPane::showFaults(const std::vector<DesignFault>& faults) {
    // Verdicts of another design have no place beside these values.
    stack_->setCurrentIndex(1);
    // Dropping the rows deletes their items. The footing table keeps its rows and labels, so its
    // cells are blanked one by one instead.
    checks_->setRowCount(0);
    for (int q = 0; q < footing_->rowCount(); ++q)
        for (int k = 0; k < footing_->columnCount(); ++k) SetCell(footing_, q, k, "", true);
    faults_->clear();
    for (const DesignFault& f : faults) {
        auto* item = new QListWidgetItem(QString::fromStdString(f.message), faults_);
        // The key travels with the item and is what faultPicked later sends; the message is only
        // for reading.
        item->setData(Qt::UserRole, QString::fromStdString(f.key));
    }
    SetSummary(summary_, "入力に誤りがあります（" + std::to_string(faults.size()) + " 件）。直すまで計算しません。",
               kFailingText);
}

}  // namespace pilestab
