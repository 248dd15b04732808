/*
 * Lets the user pick ranges around a design, runs a search over them and hands back the candidate
 * picked. The constructor fills the fields from the design, searchText turns them into JSON, and
 * search has that parsed and calculated on a second thread while a local event loop keeps the
 * window alive. The result rows hold candidate indexes that mean something only together with
 * space_, so the two are replaced together. showRows and openPicked rebuild a candidate from its
 * index when they need its values.
 */
#include "ui/editor/search_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <thread>

namespace pilestab {
namespace {

using Json = nlohmann::ordered_json;

// What names the ranges in the search reader's messages, where a search file
// has its file name.
constexpr const char* kSearchName = "探索の範囲";

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

QSpinBox* Spin(QWidget* parent, const char* name, int least, int most, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(least, most);
    // The callers pass values next to the current one, which can fall outside the range: an H1 of
    // 3 gives 3 - 4 = -1 as the start, and the field shows 1.
    spin->setValue(std::clamp(value, least, most));
    return spin;
}

}  // namespace

SearchDialog::SearchDialog(const Design& design, QWidget* parent) : QDialog(parent), design_(design) {
    setObjectName("searchDialog");
    setWindowTitle(QStringLiteral("探索 - 設計データの編集 - pilestab"));
    auto* layout = new QVBoxLayout(this);

    auto* ranges = new QGroupBox(QStringLiteral("探索する範囲（ほかの値は今の設計データのまま）"), this);
    auto* grid = new QGridLayout(ranges);
    grid->setVerticalSpacing(4);

    // The method's diameters, the current one and its neighbours picked.
    grid->addWidget(new QLabel(QStringLiteral("杭径 (mm)"), ranges), 0, 0, Qt::AlignTop);
    diameters_ = new QListWidget(ranges);
    diameters_->setObjectName("diameters");
    const std::vector<double>& list = DiameterList(design.KUI);
    // The position counts from one, and the test before scrolling treats anything below one as no
    // position. With current at 4, the items at positions 3, 4 and 5 start checked; at the first
    // position there are just two.
    const int current = DiameterPosition(design.KUI, design.Kei);
    for (size_t i = 0; i < list.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        auto* item = new QListWidgetItem(Fixed(list[i], UsesSteelPipe(design.KUI) ? 1 : 0), diameters_);
        // The exact diameter is kept beside the label, which is rounded to one decimal or none, so
        // searchText never has to read a number back from rounded text.
        item->setData(Qt::UserRole, list[i]);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(std::abs(position - current) <= 1 ? Qt::Checked : Qt::Unchecked);
    }
    diameters_->setMaximumHeight(diameters_->fontMetrics().height() * 6 + 12);
    if (current > 0) diameters_->scrollToItem(diameters_->item(current - 1), QAbstractItemView::PositionAtCenter);
    grid->addWidget(diameters_, 0, 1, 1, 5);
    allThicknesses_ = new QCheckBox(QStringLiteral("鋼管の厚さは各径の表のすべて（しないときは今の厚さ）"), ranges);
    allThicknesses_->setObjectName("allThicknesses");
    allThicknesses_->setEnabled(UsesSteelPipe(design.KUI));
    grid->addWidget(allThicknesses_, 1, 1, 1, 5);

    grid->addWidget(new QLabel(QStringLiteral("杭長 H1 (m)"), ranges), 2, 0);
    h1From_ = Spin(ranges, "h1From", 1, 50, design.H1 - 4);
    h1To_ = Spin(ranges, "h1To", 1, 50, design.H1 + 4);
    h1Step_ = Spin(ranges, "h1Step", 1, 49, 2);
    grid->addWidget(h1From_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("から"), ranges), 2, 2);
    grid->addWidget(h1To_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("まで、刻み"), ranges), 2, 4);
    grid->addWidget(h1Step_, 2, 5);

    const int columns = static_cast<int>(design.columns.size());
    varyColumns_ = new QCheckBox(QStringLiteral("杭列を変える（重心に対称、等間隔）"), ranges);
    varyColumns_->setObjectName("varyColumns");
    grid->addWidget(varyColumns_, 3, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("列数"), ranges), 4, 0);
    columnsFrom_ = Spin(ranges, "columnsFrom", 1, 20, columns - 1);
    columnsTo_ = Spin(ranges, "columnsTo", 1, 20, columns + 1);
    grid->addWidget(columnsFrom_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("から"), ranges), 4, 2);
    grid->addWidget(columnsTo_, 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("まで、間隔 (m)"), ranges), 4, 4);
    spacing_ = new QDoubleSpinBox(ranges);
    spacing_->setObjectName("spacing");
    // The decimals must be set before the range: a spin box rounds its limits to the decimals it
    // has, and with the default of two the lower limit 0.001 would become 0.
    spacing_->setDecimals(3);
    spacing_->setRange(0.001, 199.998);
    spacing_->setSingleStep(0.5);
    // The distance between the first two columns stands for the present spacing: X2 of 3.0 and 0.5
    // give 2.5. With fewer than two columns there is no distance to take, so a fixed 2.5 is
    // offered.
    spacing_->setValue(columns >= 2 ? std::fabs(design.columns[0].X2 - design.columns[1].X2) : 2.5);
    grid->addWidget(spacing_, 4, 5);
    auto columnsUsed = [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{columnsFrom_, columnsTo_, spacing_})
            w->setEnabled(varyColumns_->isChecked());
    };
    connect(varyColumns_, &QCheckBox::toggled, this, columnsUsed);
    // The toggled signal comes only on a change, so the first state has to be set by hand.
    columnsUsed();

    const int hon = design.columns.empty() ? 1 : design.columns[0].Hon;
    grid->addWidget(new QLabel(QStringLiteral("1列の杭本数"), ranges), 5, 0);
    honFrom_ = Spin(ranges, "honFrom", 1, 9, hon - 1);
    honTo_ = Spin(ranges, "honTo", 1, 9, hon + 1);
    grid->addWidget(honFrom_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("から"), ranges), 5, 2);
    grid->addWidget(honTo_, 5, 3);
    grid->addWidget(new QLabel(QStringLiteral("まで"), ranges), 5, 4);
    layout->addWidget(ranges);

    auto* actions = new QHBoxLayout;
    searchButton_ = new QPushButton(QStringLiteral("探索(&S)"), this);
    searchButton_->setObjectName("search");
    // Push buttons in a dialog are auto-default, and Return pressed in the dialog could otherwise
    // start a search.
    searchButton_->setAutoDefault(false);
    connect(searchButton_, &QPushButton::clicked, this, [this] { search(); });
    actions->addWidget(searchButton_);
    status_ = new QLabel(this);
    status_->setObjectName("searchStatus");
    status_->setWordWrap(true);
    actions->addWidget(status_, 1);
    layout->addLayout(actions);

    // The ten columns here, the header labels, and the cell array and loop in showRows must agree
    // in number and order.
    table_ = new QTableWidget(0, 10, this);
    table_->setObjectName("candidates");
    table_->setHorizontalHeaderLabels({QStringLiteral("杭径\n(mm)"), QStringLiteral("厚さ t\n(mm)"),
                                       QStringLiteral("杭長 H1\n(m)"), QStringLiteral("列数"),
                                       QStringLiteral("間隔\n(m)"), QStringLiteral("本数\n/列"),
                                       QStringLiteral("杭本数"), QStringLiteral("総杭長\n(m)"),
                                       QStringLiteral("杭体積\n(m³)"), QStringLiteral("最大の\n比率")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setMinimumHeight(220);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { openPicked(); });
    layout->addWidget(table_, 1);

    auto* buttons = new QDialogButtonBox(this);
    openButton_ = buttons->addButton(QStringLiteral("この案を開く(&O)"), QDialogButtonBox::AcceptRole);
    openButton_->setObjectName("openCandidate");
    openButton_->setEnabled(false);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    // The button box's own accepted signal isn't connected, so the dialog is accepted only through
    // openPicked, after the candidate has been stored.
    connect(openButton_, &QPushButton::clicked, this, [this] { openPicked(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { openButton_->setEnabled(!table_->selectedItems().isEmpty()); });
    layout->addWidget(buttons);
    resize(640, 640);
}

SearchDialog::~SearchDialog() = default;

// The fields aren't checked against each other here. No checked diameter, or a column or pile
// count whose start lies above its end, gives an empty list, and an H1 range is written as it
// stands; ParseSearch then decides.
std::string SearchDialog::searchText() const {
    Json file;
    file["format"] = kSearchFormat;
    // The design is parsed again so that it is nested as an object and not as a quoted string.
    file["base"] = Json::parse(DesignToJson(design_));
    Json kei = Json::array();
    for (int i = 0; i < diameters_->count(); ++i)
        if (diameters_->item(i)->checkState() == Qt::Checked) kei.push_back(diameters_->item(i)->data(Qt::UserRole).toDouble());
    // The explicit array keeps the single entry a list holding one object.
    file["piles"] = Json::array({Json{{"KUI", design_.KUI}, {"Kei", kei}}});
    if (UsesSteelPipe(design_.KUI) && allThicknesses_->isChecked()) file["t5"] = "all";
    file["H1"] = Json{{"from", h1From_->value()}, {"to", h1To_->value()}, {"step", h1Step_->value()}};
    if (varyColumns_->isChecked()) {
        // The counts are written out one by one: from 2 to 4 gives [2, 3, 4]. The whole entry is
        // left out when the box isn't checked.
        Json counts = Json::array();
        for (int n = columnsFrom_->value(); n <= columnsTo_->value(); ++n) counts.push_back(n);
        // As the box shows it: whole millimetres.
        const double spacing = std::round(spacing_->value() * 1000) / 1000;
        file["columns"] = Json{{"count", counts}, {"spacing", Json::array({spacing})}};
    }
    Json hon = Json::array();
    for (int n = honFrom_->value(); n <= honTo_->value(); ++n) hon.push_back(n);
    file["Hon"] = hon;
    return file.dump();
}

bool SearchDialog::search() {
    // The rows go before the space they index, and showRows then empties the table. A refused,
    // failed or stopped search thus leaves no earlier candidates to open.
    rows_.clear();
    space_.reset();
    showRows();
    SearchReadResult read = ParseSearch(searchText(), kSearchName, ".");
    if (!read.space) {
        status_->setText(Q(read.error));
        return false;
    }
    space_ = std::move(read.space);

    // These three are shared while both threads run, hence atomic. The outcome and failure below
    // are plain because this thread reads them only after the join.
    std::atomic<bool> stop{false}, finished{false};
    std::atomic<std::uint64_t> done{0};
    SearchOutcome outcome;
    std::string failure;
    SearchRun run;
    run.range = {0, space_->candidates};
    // hardware_concurrency may return 0 when the count is unknown, and the search is then given
    // one thread.
    run.threads = std::max(1u, std::thread::hardware_concurrency());
    run.keep = kRowsOffered;
    run.onProgress = [&done](std::uint64_t n) { done = n; };
    run.stop = &stop;

    // Progress runs in thousandths, so the dialog's int range doesn't depend on the number of
    // candidates.
    QProgressDialog progress(QStringLiteral("%1 件の候補を計算しています…").arg(space_->candidates),
                             QStringLiteral("中止"), 0, 1000, this);
    progress.setObjectName("searchProgress");
    progress.setWindowTitle(QStringLiteral("探索"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // Reaching the maximum would otherwise reset and hide the dialog while the worker may still be
    // finishing. It is closed explicitly after the join.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const QMetaObject::Connection cancel =
        connect(&progress, &QProgressDialog::canceled, this, [&stop] { stop = true; });

    // The calculation leaves this thread free to draw the progress and take
    // the stop; the search keeps its own workers.
    std::thread worker([&] {
        // An exception leaving a thread's function ends the program, so its text is carried over
        // to this thread and shown there.
        try {
            outcome = RunSearch(*space_, run);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // This comes last and also after a failure, since the event loop below ends on nothing
        // else.
        finished = true;
    });
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(30);
    // The worker touches no widgets; this timer reads its counters on the dialog's thread. A stop
    // request doesn't end the loop by itself: the loop runs on until the worker has returned, so
    // the locals it refers to stay alive.
    connect(&poll, &QTimer::timeout, &loop, [&] {
        // No candidates counts as complete, which avoids 0 / 0. With 250 of 2000 done the share is
        // 0.125 and the bar stands at 125.
        const double share = space_->candidates ? static_cast<double>(done) / static_cast<double>(space_->candidates) : 1;
        progress.setValue(static_cast<int>(std::min(1.0, share) * 1000));
        if (finished) loop.quit();
    });
    poll.start();
    loop.exec();
    worker.join();
    // Closing the dialog says it was cancelled.
    disconnect(cancel);
    progress.close();

    if (!failure.empty()) {
        status_->setText(QStringLiteral("探索できませんでした。") + Q(failure));
        return false;
    }
    if (outcome.stopped) {
        status_->setText(QStringLiteral("探索を中止しました。"));
        return false;
    }
    rows_ = std::move(outcome.rows);
    const SearchCounts& c = outcome.counts;
    QString text = QStringLiteral("候補 %1、有効 %2（無効 %3）、合格 %4。")
                       .arg(c.candidates)
                       .arg(c.valid)
                       .arg(c.candidates - c.valid)
                       .arg(c.passing);
    // With 350 passing and 200 rows kept, the text says that 200 are shown. Finding none that pass
    // is still a completed search, and the method returns true.
    if (c.passing > rows_.size()) text += QStringLiteral("軽い順に %1 件を示します。").arg(rows_.size());
    else if (c.passing > 0) text += QStringLiteral("軽い順に示します。");
    else text += QStringLiteral("すべての照査を満たす候補はありません。");
    status_->setText(text);
    showRows();
    return true;
}

void SearchDialog::showRows() {
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (size_t r = 0; r < rows_.size(); ++r) {
        const CandidateResult& row = rows_[r];
        CandidateValues v;
        // The row holds an index and results but not the dimensions, so those are worked out again
        // from space_, which must be set whenever rows_ isn't empty.
        CandidateDesign(*space_, row.index, &v);
        const bool steel = UsesSteelPipe(v.KUI);
        const QString cells[] = {
            Fixed(v.Kei, steel ? 1 : 0),
            steel ? Fixed(v.t5, 1) : QStringLiteral("—"),
            QString::number(v.H1),
            QString::number(v.X2.size()),
            v.spacing > 0 ? Fixed(v.spacing, 3) : QStringLiteral("—"),
            QString::number(v.Hon),
            QString::number(row.piles),
            QString::number(row.length, 'f', 0),
            Fixed(row.volume, 3),
            std::isfinite(row.maxRatio) ? Fixed(row.maxRatio, 3) : QStringLiteral("—"),
        };
        for (int c = 0; c < 10; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r), c, item);
        }
    }
    // No new row has been picked yet; the selection handler enables the button again.
    openButton_->setEnabled(false);
}

void SearchDialog::openPicked() {
    // There is no current row (-1) until one is picked. Both the button and a double click arrive
    // here.
    const int row = table_->currentRow();
    if (!space_ || row < 0 || row >= static_cast<int>(rows_.size())) return;
    // The design is stored before accept, so that chosen() already has it when the dialog ends.
    chosen_ = CandidateDesign(*space_, rows_[static_cast<size_t>(row)].index);
    accept();
}

}  // namespace pilestab
