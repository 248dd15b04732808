// The verdicts of the editor: every check of the sheet with the compared and
// the allowable value, their ratio and Ok/No (n/a with the reason), a failing
// one standing out; beside them the footing displacements and the largest
// pile-head forces of both cases. A design the reader refuses is not
// calculated: the pane then lists what is wrong instead.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "calc/cycle.h"
#include "core/design_faults.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTableWidget;

namespace pilestab {

class VerdictsPane : public QWidget {
    Q_OBJECT
public:
    explicit VerdictsPane(QWidget* parent = nullptr);

    void showCycle(const CycleResult& cycle);
    void showFaults(const std::vector<DesignFault>& faults);

    QTableWidget* checks() const { return checks_; }
    QTableWidget* footing() const { return footing_; }
    QListWidget* faults() const { return faults_; }
    QLabel* summary() const { return summary_; }

signals:
    // A fault of the list was picked: its field is to get the focus.
    void faultPicked(const QString& key);

private:
    QLabel* summary_;
    QStackedWidget* stack_;
    QTableWidget* checks_;
    QTableWidget* footing_;
    QListWidget* faults_;
};

// The texts of one check row as the pane shows them: the case, the check,
// value, allowable value, ratio, verdict (what `pilestab check` prints).
std::vector<std::string> CheckRowTexts(const CheckRow& row);

}  // namespace pilestab
